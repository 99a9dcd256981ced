#pragma once
// The match ground: the oval of grass with its mowing stripes, the inner circle and the boundary
// rope, drawn at a quarter of the ground's size (one pixel is four ground units).
#include <string>

namespace FieldPictures {
// Ground size in ground units that the picture covers (the rope's ellipse fills it).
inline constexpr int kGroundWidth = 4298, kGroundHeight = 3368;
// How far the middle of the pitch lies up the field from the rope's centre, in ground units:
// the inner circle is drawn round the pitch.
inline constexpr int kPitchAboveCentre = 292;
inline constexpr int kUnitsPerPixel = 4;
bool DrawAll(const std::string& outDir);
}  // namespace FieldPictures
