#pragma once
// The menu screens' pictures: the stadium backdrop, the wide buttons, the round icon buttons,
// the tabs, the selection glow, the strength bars and the win and lose headlines. Paths are
// under the resources root; artgen writes them under OUT_DIR/Sprites/UI/Menu/.
#include <string>

namespace MenuPictures {
inline constexpr const char* kBackground = "Sprites/UI/Menu/Background";
inline constexpr const char* kButtonGold = "Sprites/UI/Menu/ButtonGold";
inline constexpr const char* kButtonBlue = "Sprites/UI/Menu/ButtonBlue";
inline constexpr const char* kButtonGreen = "Sprites/UI/Menu/ButtonGreen";
inline constexpr const char* kButtonRed = "Sprites/UI/Menu/ButtonRed";
inline constexpr const char* kTabOn = "Sprites/UI/Menu/TabOn";
inline constexpr const char* kTabOff = "Sprites/UI/Menu/TabOff";
inline constexpr const char* kGlow = "Sprites/UI/Menu/Glow";
inline constexpr const char* kBarBack = "Sprites/UI/Menu/BarBack";
inline constexpr const char* kBarFill = "Sprites/UI/Menu/BarFill";
inline constexpr const char* kWinHead = "Sprites/UI/Menu/WinHead";
inline constexpr const char* kLoseHead = "Sprites/UI/Menu/LoseHead";
inline constexpr const char* kIconInfo = "Sprites/UI/Menu/IconInfo";
inline constexpr const char* kIconRate = "Sprites/UI/Menu/IconRate";
inline constexpr const char* kIconExit = "Sprites/UI/Menu/IconExit";
inline constexpr const char* kIconBack = "Sprites/UI/Menu/IconBack";
inline constexpr const char* kIconVideo = "Sprites/UI/Menu/IconVideo";
inline constexpr const char* kTrophy = "Sprites/UI/Menu/Trophy";
// The career figures' round button: a bar chart.
inline constexpr const char* kIconStats = "Sprites/UI/Menu/IconStats";
// The ground of a wagon wheel: the outfield inside the rope's ellipse (its edge is the rope),
// mown rings, the inner circle and the pitch, 328 x 266, the rope's centre in the middle.
inline constexpr const char* kWheelGround = "Sprites/UI/Menu/WheelGround";

bool DrawAll(const std::string& outDir);
}  // namespace MenuPictures
