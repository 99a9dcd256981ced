#pragma once
// The match ground: the oval of grass with its mowing stripes, the inner circle and the boundary
// rope, drawn at a quarter of the ground's size (one pixel is four ground units).
#include <string>

namespace FieldPictures {
// Ground size in ground units that the picture covers (the rope's ellipse fills it).
inline constexpr int kGroundWidth = 3448, kGroundHeight = 3348;
inline constexpr int kUnitsPerPixel = 4;
bool DrawAll(const std::string& outDir);
}  // namespace FieldPictures
