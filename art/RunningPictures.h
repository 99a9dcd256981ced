#pragma once
// The running panel's pictures: the strip the two markers cross, the two markers (their discs are
// kit, so the batting team's colours show through), the run button and the turn-back button.
// Paths are under the resources root; artgen writes them under OUT_DIR/Sprites/UI/Running/.
#include <string>

namespace RunningPictures {
inline constexpr const char* kRunStrip = "Sprites/UI/Running/RunStrip";
inline constexpr const char* kStrikerMarker = "Sprites/UI/Running/StrikerMarker";
inline constexpr const char* kRunnerMarker = "Sprites/UI/Running/RunnerMarker";
inline constexpr const char* kTakeRun = "Sprites/UI/Running/TakeRun";
inline constexpr const char* kCancelRun = "Sprites/UI/Running/CancelRun";

// The strip picture's size in pixels, and where on it the two creases stand (pixels from its
// left edge): the markers' homes line up with them when the strip is drawn at native size
// for a strip length of kStripCreaseRight - kStripCreaseLeft.
inline constexpr int kStripWidth = 320;
inline constexpr int kStripHeight = 56;
inline constexpr int kStripCreaseLeft = 30;
inline constexpr int kStripCreaseRight = 290;

bool DrawStrip(const std::string& outDir);
bool DrawMarkers(const std::string& outDir);
bool DrawButtons(const std::string& outDir);
// All of the above.
bool DrawAll(const std::string& outDir);
}  // namespace RunningPictures
