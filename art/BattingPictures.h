#pragma once
// The batting controls' pictures: the shot-type button's three faces, the swipe arrows (ground
// arrow, lofted arrow's shadow and its three drawings) and the sideways knob with its track.
// Paths are under the resources root; artgen writes them under OUT_DIR/Sprites/UI/Batting/.
#include <string>

namespace BattingPictures {
inline constexpr const char* kShotLofted = "Sprites/UI/Batting/ShotLofted";
inline constexpr const char* kShotGrounded = "Sprites/UI/Batting/ShotGrounded";
inline constexpr const char* kShotDefense = "Sprites/UI/Batting/ShotDefense";
inline constexpr const char* kNormalArrow = "Sprites/UI/Batting/NormalArrow";
inline constexpr const char* kLoftedArrowShadow = "Sprites/UI/Batting/LoftedArrowShadow";
inline constexpr const char* kLoftedArrowD0 = "Sprites/UI/Batting/LoftedArrow_d0";
inline constexpr const char* kLoftedArrowD45 = "Sprites/UI/Batting/LoftedArrow_d45";
inline constexpr const char* kLoftedArrowD90 = "Sprites/UI/Batting/LoftedArrow_d90";
inline constexpr const char* kMoveKnob = "Sprites/UI/Batting/MoveKnob";
inline constexpr const char* kMoveTrack = "Sprites/UI/Batting/MoveTrack";

// Arrow pictures are this long (pixels) from tail to tip; the swipe scales them by length / width.
inline constexpr int kArrowLength = 256;

bool DrawShotButtons(const std::string& outDir);
bool DrawArrows(const std::string& outDir);
bool DrawMoveKnob(const std::string& outDir);
// All of the above.
bool DrawAll(const std::string& outDir);
}  // namespace BattingPictures
