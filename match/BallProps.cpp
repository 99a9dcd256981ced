/*
 * Builds small image objects under a given parent for the ball and its props, and catalogue
 * figures as animations. Nearly everything goes through MakeImage, so size, colour and touch
 * behaviour are settled in one place. The ball and its shadow also try a drawn picture and keep
 * the plain colour when none loads. Nothing is stored here: each call adds new children, and the
 * caller keeps the pointer it gets back.
 */
#include "match/BallProps.h"

#include "animation/AnimationManager.h"
#include "art/FigureCatalogue.h"
#include "core/GameObject.h"
#include "match/TrailNode.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace BallProps {

Image* MakeImage(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour) {
    Image* img = ui::AddImage(parent, name, pos, size, colour);
    // Props lie over the field, so they must not catch touches meant for the controls.
    img->raycastTarget = false;
    return img;
}

namespace {
// A drawn picture when there is one (at SIZE), else the plain colour.
GameObject* PictureOr(GameObject* parent, const std::string& name, const char* sprite, Vec2 size, Color colour) {
    Image* img = MakeImage(parent, name, {0, 0}, size, colour);
    // The plain image exists first, so a picture that fails to load still leaves something
    // visible. White replaces the fallback colour, which would otherwise tint the picture.
    if (auto pic = Resources::LoadSprite(sprite)) {
        img->SetSprite(pic, false);
        img->color = Color::White();
    }
    return img->gameObject();
}
}  // namespace

// Sized to read on a phone: the ball is 10 px or more across at 540 x 960 from the bowler's
// hand on, and its shadow marks where it is over the ground.
GameObject* MakeBall(GameObject* parent, const std::string& name) {
    return PictureOr(parent, name, "Sprites/Field/Ball", {16, 16}, kBallColour);
}

GameObject* MakeShadow(GameObject* parent, const std::string& name) {
    return PictureOr(parent, name, "Sprites/Field/BallShadow", {18, 8}, kShadowColour);
}

GameObject* MakeFlash(GameObject* parent, const std::string& name) {
    GameObject* flash = MakeImage(parent, name, {0, 0}, {28, 28}, kFlashColour)->gameObject();
    flash->localRotation = 45;
    // It starts hidden; whoever owns the flash shows it at contact.
    flash->SetShown(false);
    return flash;
}

GameObject* MakePitchMarker(GameObject* parent, const std::string& name) {
    // The edge is the parent, so moving or hiding it takes the fill along. The fill leaves a rim
    // of 3 units at the sides, (34 - 28) / 2, and 2.5 above and below.
    GameObject* marker = MakeImage(parent, name, {0, 0}, {34, 15}, kMarkerEdgeColour)->gameObject();
    MakeImage(marker, "Fill", {0, 0}, {28, 10}, kMarkerColour);
    return marker;
}

Image* MakeIndicator(GameObject* marker, const std::string& name, int index, bool spin) {
    // Index 0 sits at x = 14, 2 at the centre and 4 at -14.
    float x = (2 - index) * 7.0f;
    Vec2 size = spin ? Vec2{6, 12} : Vec2{8, 6};
    Image* img = MakeImage(marker, name, {x, 0}, size, Color::White());
    img->gameObject()->SetShown(false);
    return img;
}

GameObject* MakeTrailMark(GameObject* parent, const std::string& name) {
    Image* img = MakeImage(parent, name, {0, 0}, {6, 6}, kTrailColour);
    auto* node = img->gameObject()->AddComponent<TrailNode>();
    node->effectImage = img;
    return img->gameObject();
}

GameObject* MakeStumps(GameObject* parent, const std::string& name, bool broken) {
    GameObject* set = parent->CreateChild(name);
    for (int s = -1; s <= 1; s++) {
        // A 34 unit stump centred at height 17 has its foot at 0, the set's own origin.
        Image* stump = MakeImage(set, "Stump" + std::to_string(s + 1), {s * 7.0f, 17}, {3, 34}, kStumpColour);
        stump->pivot = {0.5f, 0.5f};
        if (broken) {
            // The outer stumps turn 25 degrees in opposite directions and spread from 7 to 11
            // units; the middle one stays upright and only drops by 3.
            stump->gameObject()->localRotation = s * -25.0f;
            stump->gameObject()->localPosition = {s * 11.0f, 14};
        }
    }
    if (!broken) {
        MakeImage(set, "BailL", {-3.5f, 35}, {8, 2}, kStumpColour);
        MakeImage(set, "BailR", {3.5f, 35}, {8, 2}, kStumpColour);
    } else {
        MakeImage(set, "BailL", {-14, 46}, {8, 2}, kStumpColour)->gameObject()->localRotation = 30;
        MakeImage(set, "BailR", {16, 50}, {8, 2}, kStumpColour)->gameObject()->localRotation = -40;
    }
    return set;
}

AnimationManager* MakeFigure(GameObject* parent, const FigureCatalogue::Animation& anim, Vec2 pos) {
    std::vector<AnimationManager::FrameSpec> frames;
    frames.reserve(anim.frames);
    for (int i = 0; i < anim.frames; i++) frames.push_back({FigureCatalogue::FramePath(anim, i), anim.stayTime, {}});
    AnimationManager* a = AnimationManager::Create(parent, anim.name, frames);
    if (!a) return nullptr;
    a->gameObject()->localPosition = pos;
    // The comma keeps both assignments under the null test, so a frame without an image is
    // skipped.
    for (FrameManager* f : a->FrameList)
        if (Image* img = f->ResolveFrame()) img->pivot = {anim.pivotX, anim.pivotY}, img->raycastTarget = false;
    return a;
}

}  // namespace BallProps
