#pragma once
// The match HUD's pictures: the timing and result badges, the result backgrounds, the six's
// distance panel, the footer and panel plates, the pause and power-up buttons, the sound and
// commentary switches and the celebration ribbons. Paths are under the resources root; artgen
// writes them under OUT_DIR/Sprites/UI/Hud/.
#include <array>
#include <string>

namespace HudPictures {
// Indexed like BallResult::_HIT_TIMING.
inline constexpr std::array<const char*, 7> kTiming = {
    "Sprites/UI/Hud/Timing_TooEarly", "Sprites/UI/Hud/Timing_Early",   "Sprites/UI/Hud/Timing_JustEarly",
    "Sprites/UI/Hud/Timing_Perfect",  "Sprites/UI/Hud/Timing_JustLate", "Sprites/UI/Hud/Timing_Late",
    "Sprites/UI/Hud/Timing_TooLate"};
// No run, 1, 2, 3 runs, four, six.
inline constexpr std::array<const char*, 6> kResult = {
    "Sprites/UI/Hud/Result_NoRun", "Sprites/UI/Hud/Result_1", "Sprites/UI/Hud/Result_2",
    "Sprites/UI/Hud/Result_3",     "Sprites/UI/Hud/Result_Four", "Sprites/UI/Hud/Result_Six"};
// Bowled, caught, run out.
inline constexpr std::array<const char*, 3> kOut = {"Sprites/UI/Hud/Out_Bowled", "Sprites/UI/Hud/Out_Caught",
                                                    "Sprites/UI/Hud/Out_RunOut"};
inline constexpr const char* kBoundaryBg = "Sprites/UI/Hud/BoundaryBg";
inline constexpr const char* kNormalBg = "Sprites/UI/Hud/NormalBg";
inline constexpr const char* kDistPanel = "Sprites/UI/Hud/DistPanel";
inline constexpr const char* kFooter = "Sprites/UI/Hud/Footer";
inline constexpr const char* kLogoBadge = "Sprites/UI/Hud/LogoBadge";
// A ball's token of the "this over" strip: a white disc with a light rim, tinted by its kind.
inline constexpr const char* kOverToken = "Sprites/UI/Hud/OverToken";
inline constexpr const char* kPanel = "Sprites/UI/Hud/Panel";
inline constexpr const char* kButton = "Sprites/UI/Hud/Button";
inline constexpr const char* kButtonRed = "Sprites/UI/Hud/ButtonRed";
inline constexpr const char* kPauseButton = "Sprites/UI/Hud/PauseButton";
inline constexpr const char* kReverseBall = "Sprites/UI/Hud/ReverseBall";
inline constexpr const char* kTick = "Sprites/UI/Hud/Tick";
inline constexpr const char* kSoundOn = "Sprites/UI/Hud/SoundOn";
inline constexpr const char* kSoundOff = "Sprites/UI/Hud/SoundOff";
inline constexpr const char* kCommentryOn = "Sprites/UI/Hud/CommentryOn";
inline constexpr const char* kCommentryOff = "Sprites/UI/Hud/CommentryOff";
inline constexpr std::array<const char*, 3> kRibbons = {"Sprites/UI/Hud/Ribbon0", "Sprites/UI/Hud/Ribbon1",
                                                        "Sprites/UI/Hud/Ribbon2"};
inline constexpr const char* kRing = "Sprites/UI/Hud/Ring";

bool DrawTimingBadges(const std::string& outDir);
bool DrawResultBadges(const std::string& outDir);
bool DrawPlates(const std::string& outDir);
bool DrawButtons(const std::string& outDir);
bool DrawRibbons(const std::string& outDir);
// All of the above.
bool DrawAll(const std::string& outDir);
}  // namespace HudPictures
