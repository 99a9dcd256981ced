#pragma once
// Plain pictures for the ball and its props (the ball, its shadow, the contact flash, the pitch
// marker with its ten symbols, a trail mark, stumps), used where the scene gives none.
#include <string>

#include "core/Color.h"
#include "core/Math.h"

class AnimationManager;
class GameObject;
class Image;
namespace FigureCatalogue {
struct Animation;
}

namespace BallProps {
inline constexpr Color kBallColour{0.98f, 0.97f, 0.92f, 1};
inline constexpr Color kShadowColour{0, 0, 0, 0.45f};
inline constexpr Color kFlashColour{1, 0.95f, 0.6f, 0.85f};
// The landing marker: yellow, and a dark edge round it, so it stands out on the pitch's straw and
// on the grass alike.
inline constexpr Color kMarkerColour{1.0f, 0.86f, 0.10f, 1};
inline constexpr Color kMarkerEdgeColour{0.12f, 0.10f, 0.05f, 0.9f};
inline constexpr Color kTrailColour{1, 1, 1, 1};
inline constexpr Color kStumpColour{0.95f, 0.90f, 0.75f, 1};

// A child NAME of PARENT carrying one plain image of SIZE and COLOUR.
Image* MakeImage(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour);
GameObject* MakeBall(GameObject* parent, const std::string& name);
GameObject* MakeShadow(GameObject* parent, const std::string& name);
GameObject* MakeFlash(GameObject* parent, const std::string& name);
GameObject* MakePitchMarker(GameObject* parent, const std::string& name);
// One symbol of the marker: INDEX 0 moves most towards +x, 4 most towards -x; spin ones are taller.
Image* MakeIndicator(GameObject* marker, const std::string& name, int index, bool spin);
// A trail mark with its TrailNode.
GameObject* MakeTrailMark(GameObject* parent, const std::string& name);
// Three stumps (and bails unless BROKEN; broken ones lean apart) under a new child NAME.
GameObject* MakeStumps(GameObject* parent, const std::string& name, bool broken);
// A figure's animation from the catalogue under PARENT at POS, its frames pivoted at the feet.
AnimationManager* MakeFigure(GameObject* parent, const FigureCatalogue::Animation& anim, Vec2 pos);
}  // namespace BallProps
