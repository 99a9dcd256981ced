#include "match/BattingControl.h"

#include <string>

#include "art/BattingPictures.h"
#include "art/FigureCatalogue.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "match/RBTWControl.h"
#include "match/BatsmanManager.h"
#include "match/GamePlayController.h"
#include "match/MovementControl.h"
#include "match/SwipeControl.h"
#include "ui/Widgets.h"


namespace {
// Canvas layout of the panel (540 x 960, origin at the centre): the shot-type button in the
// bottom-right corner within the thumb's reach, the knob's track across the bottom.
constexpr Vec2 kShotButtonPos{200, -360};
constexpr Vec2 kShotButtonSize{120, 120};
// The movement slider above the batsman (who stands at the foot of the screen between balls) and
// clear of the shot-type button, so the player sees whom he places.
constexpr Vec2 kMoveTrackPos{-45, -282};

Image* AddImage(GameObject* obj, const std::string& sprite, Vec2 pivot, bool touchable) {
    auto* img = obj->AddComponent<Image>();
    img->SetSprite(Resources::LoadSprite(sprite), true);
    img->pivot = pivot;
    img->raycastTarget = touchable;
    return img;
}

Image* AddArrow(GameObject* parent, const std::string& name, const std::string& sprite) {
    GameObject* obj = parent->CreateChild(name);
    // Drawn pointing along +x from the tail, so scaling stretches it away from the batsman.
    Image* img = AddImage(obj, sprite, {0.0f, 0.5f}, false);
    obj->SetShown(false);
    return img;
}
}  // namespace

BattingControl* BattingControl::Of(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (auto* bc = o->GetComponent<BattingControl>()) return bc;
    return nullptr;
}

const char* BattingControl::ShotTypeName(SHOT_TYPE t) {
    switch (t) {
        case LOFTED: return "LOFTED";
        case GROUNDED: return "GROUNDED";
        case DEFENSIVE: return "DEFENSIVE";
    }
    return "?";
}

BattingControl* BattingControl::Create(GameObject* canvas, GameObject* arrowParent, GameObject* rbtw) {
    if (!canvas) return nullptr;
    GameObject* root = canvas->CreateChild("BattingUI");
    auto* bc = root->AddComponent<BattingControl>();
    bc->LoftSprite = Resources::LoadSprite(kLoftSpritePath);
    bc->GroundSprite = Resources::LoadSprite(kGroundSpritePath);
    bc->DefenseSprite = Resources::LoadSprite(kDefenseSpritePath);

    // The swipe listens to the whole screen, so it needs no picture of its own.
    GameObject* swipeObj = root->CreateChild("SwipeControl");
    auto* swipe = swipeObj->AddComponent<SwipeControl>();
    GameObject* arrows = (arrowParent ? arrowParent : root)->CreateChild("SwipeArrows");
    if (arrowParent) arrows->SetDrawLayer(DrawLayer::Effects);  // over the play, not among the controls
    swipe->normalArrow = AddArrow(arrows, "NormalArrow", BattingPictures::kNormalArrow);
    swipe->loftedArrowShadow = AddArrow(arrows, "LoftedArrowShadow", BattingPictures::kLoftedArrowShadow);
    swipe->arrow_d0 = AddArrow(arrows, "LoftedArrow_d0", BattingPictures::kLoftedArrowD0);
    swipe->arrow_d45 = AddArrow(arrows, "LoftedArrow_d45", BattingPictures::kLoftedArrowD45);
    swipe->arrow_d90 = AddArrow(arrows, "LoftedArrow_d90", BattingPictures::kLoftedArrowD90);
    bc->SwipwBatting = swipe;

    GameObject* moveObj = root->CreateChild("MovementControl");
    moveObj->localPosition = kMoveTrackPos;
    auto* move = moveObj->AddComponent<MovementControl>();
    GameObject* track = moveObj->CreateChild("MoveTrack");
    AddImage(track, BattingPictures::kMoveTrack, {0.5f, 0.5f}, false);
    // The track's middle is the knob's rest; it reaches further to the off side.
    track->localPosition = {(MovementControl::MIN_OFFSET + MovementControl::MAX_OFFSET) / 2, 0};
    GameObject* knob = moveObj->CreateChild("MoveKnob");
    move->MoveIndecator = AddImage(knob, BattingPictures::kMoveKnob, {0.5f, 0.5f}, true);
    auto* drag = knob->AddComponent<DragHandler>();
    // The press itself is the drag's first call, so the knob follows the finger from where it
    // was put down rather than from its first movement.
    drag->onBeginDrag = [move](Vec2 p) { move->OnDragBatsman(p); };
    drag->onDrag = [move](Vec2 p) { move->OnDragBatsman(p); };
    drag->onEndDrag = [move](Vec2) { move->OnDragEnd(); };
    // Shown by the next-ball panel while the player places the batsman.
    moveObj->SetShown(false);
    bc->MoveBatsman = move;

    GameObject* button = root->CreateChild("ShotTypeButton");
    button->localPosition = kShotButtonPos;
    Image* buttonImage = AddImage(button, kLoftSpritePath, {0.5f, 0.5f}, true);
    buttonImage->size = kShotButtonSize;
    button->AddComponent<Button>()->AddListener([bc] { bc->SetShotButtonStateSwitch(); });
    // The picture alone does not tell a new player which shots he is choosing.
    GameObject* label = button->CreateChild("Label");
    label->localPosition = {0, -kShotButtonSize.y / 2 - 14};
    auto* text = label->AddComponent<Text>();
    text->size = {160, 26};
    text->fontSize = 18;
    text->bold = true;
    text->color = Color::White();
    bc->ShotTypeButton = button;

    bc->Rbtw = rbtw;
    bc->ApplyCreatedState();
    return bc;
}

void BattingControl::Created() { curShotType = LOFTED; }

void BattingControl::ApplyCreatedState() {
    curShotType = LOFTED;
    if (SwipwBatting) SwipwBatting->Reset();
    ShowShotTypePicture();
    SetUIControlState(false);
}

void BattingControl::Started() {
    if (Rbtw) Rbtw->SetShown(false);
}

void BattingControl::SetShotButtonStateSwitch() {
    switch (curShotType) {
        case LOFTED: curShotType = DEFENSIVE; break;
        case DEFENSIVE: curShotType = GROUNDED; break;
        case GROUNDED: curShotType = LOFTED; break;
    }
    ShowShotTypePicture();
    EventLog::GetInstance().Emit("shot_type_changed", {{"type", static_cast<int>(curShotType)},
                                                       {"typeName", ShotTypeName(curShotType)}});
}

void BattingControl::ShowShotTypePicture() {
    if (!ShotTypeButton) return;
    Image* img = ShotTypeButton->GetComponent<Image>();
    const auto& sprite = curShotType == LOFTED ? LoftSprite : curShotType == GROUNDED ? GroundSprite : DefenseSprite;
    // The button keeps its size whatever picture it shows.
    if (img && sprite) img->SetSprite(sprite, false);
    if (GameObject* label = ShotTypeButton->Find("Label"))
        if (auto* text = label->GetComponent<Text>()) text->text = ShotTypeName(curShotType);
}

void BattingControl::SetUIControlState(bool visible) {
    if (ShotTypeButton) ShotTypeButton->SetShown(visible);
}

void BattingControl::PlayShot(float degree, double liftedAt) {
    BatsmanManager* batsman = Batsman.Get();
    if (!batsman) {
        Log::Warn("a shot was swiped but there is no batsman to play it");
        return;
    }
    batsman->PlayShotAnim(curShotType, degree, liftedAt);
    const int shot = batsman->CurrentAnimId;
    EventLog::GetInstance().Emit("shot_played", {{"shot", shot},
                                                 {"shotName", shot >= 0 && shot < 19 ? FigureCatalogue::kBatsman[static_cast<size_t>(shot)].name : "?"},
                                                 {"type", static_cast<int>(curShotType)},
                                                 {"typeName", ShotTypeName(curShotType)},
                                                 {"angle", degree},
                                                 {"length", SwipwBatting ? SwipwBatting->SwipeDistance : 0.0f},
                                                 {"offset", MoveBatsman ? MoveBatsman->MoveOffset() : 0.0f}});
    ShotSwiped.Emit(shot, degree, liftedAt < 0 ? Time::GameTime() : liftedAt);
}

void BattingControl::Reset() {
    SetUIControlState(true);
    if (Rbtw)
        if (auto* running = Rbtw->GetComponent<RBTWControl>()) running->Reset();
    if (MoveBatsman) MoveBatsman->Reset();
}
