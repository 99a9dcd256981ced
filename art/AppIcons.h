#pragma once
// The game's app icon for a phone's home screen and the page's install: a bat and ball on a
// navy ground with a green field. The plain icon is a rounded square on a clear ground; the
// maskable one fills its whole square and keeps the drawing inside the middle 80 % circle, which
// launchers may cut to any shape.
#include <string>

#include "art/Painter.h"

namespace AppIcons {
inline constexpr Rgba kGround{20, 30, 70, 255};  // the page's theme and background colour (#141e46)
Painter Draw(int size, bool maskable);
// Writes icon-192.png, icon-512.png, icon-maskable-512.png and apple-touch-icon.png (180, full
// square: the phone rounds it itself) into OUT_DIR.
bool WriteAll(const std::string& outDir);
}  // namespace AppIcons
