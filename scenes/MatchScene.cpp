// The match scene ("Game"): the field ground with the pitch and every actor on it, the batting
// controls, the running panel, the HUD and the intro card, wired to the one GamePlayController.
// Every scene value of the match is set here, in ground units (25 to the metre) unless stated.
#include <optional>
#include <string>
#include <vector>

#include "ads/AdMediationManager.h"
#include "automation/EventLog.h"
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Handle.h"
#include "core/Scene.h"
#include "fielding/BowlerManager.h"
#include "fielding/FieldMiniGround.h"
#include "fielding/FielderManager.h"
#include "fielding/KeeperManager.h"
#include "fielding/UmpireManager.h"
#include "hud/AutoPlayer.h"
#include "hud/BallResult.h"
#include "hud/HUDManager.h"
#include "hud/HudBuilder.h"
#include "hud/LoadingScreen.h"
#include "hud/NextBallInfo.h"
#include "hud/NetsSession.h"
#include "hud/NetsLesson.h"
#include "hud/PauseScreen.h"
#include "powerups/PowerUpSelectElement.h"
#include "game/MatchMode.h"
#include "match/BallDynamics.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/MatchSide.h"
#include "match/MatchSounds.h"
#include "match/PitchGeometry.h"
#include "match/MissHint.h"
#include "match/RBTWControl.h"
#include "match/WicketManager.h"
#include "platform/Application.h"
#include "powerups/MatchPowerUpSelect.h"
#include "resources/Resources.h"
#include "scenes/SceneParts.h"
#include "shell/MatchEntry.h"
#include "shell/RootGameController.h"
#include "ui/Widgets.h"

namespace {

// Where things stand on the ground. The striker's stumps are the origin of the pitch's length;
// the pitch is 20.12 m (503 units) stump to stump.
struct MatchLayout {
    static constexpr float kStrikerStumps = -280;
    static constexpr float kBowlerStumps = kStrikerStumps + 503;  // 223
    static constexpr float kCrease = 30.5f;                       // popping crease, 1.22 m ahead
    static constexpr float kPitchWidth = 76;                      // 3.05 m
    static constexpr float kStrikerStands = kStrikerStumps + 22;
    // The hitting band is kBatLine +- kHitBandHalf. A ball met on time is met as it comes into the
    // band, so its front edge is put where the striker's drawn bat is at the contact frame: level
    // with his front foot, the ball at bat height above its shadow.
    static constexpr float kHitBandHalf = 80;
    static constexpr float kBatLine = kStrikerStands - kHitBandHalf;
    static constexpr float kKeeperLine = kStrikerStumps - 60;     // 2.4 m behind the stumps
    static constexpr float kReleaseY = kBowlerStumps - 14;        // over the front foot
    static constexpr float kBatsmanScale = 1.0f;                  // figures a little larger than life
    static constexpr float kFielderScale = 0.7f;
    // Things are drawn this much smaller for every 100 units up the field.
    static constexpr float kPerspective = PitchGeometry::kGroundPerspective;
    // The rope's ellipse: its centre and half-axes. A lofted
    // shot carries furthest square of the wicket and behind it, and least straight, so the ground
    // is wide and its centre lies behind the striker: 82 m square, 65 m straight, 68 m behind.
    // A lofted drive well timed and well struck clears the straight rope now and then; a pull
    // or a flick has to be struck as well to clear the square one. A batsman of mixed timing hits
    // a six about once in thirty balls (bench/balance.sh).
    static constexpr Vec2 kBoundaryCentre{0, kStrikerStumps - 40};
    static constexpr Vec2 kBoundarySize{2050, 1660};
    // The camera: each ball starts zoomed in a little, the bowler at the top and the striker at
    // the foot of the screen where the player places him, and eases back to (0, -100).
    static constexpr Vec2 kInitialViewPos{0, -150};
    static constexpr Vec2 kInitialViewScale{1.15f, 1.15f};
};

constexpr Color kPitchColour{0.80f, 0.72f, 0.50f, 1};
constexpr Color kPitchWorn{0.74f, 0.64f, 0.42f, 1};
constexpr Color kCreaseColour{0.97f, 0.97f, 0.95f, 1};

void BuildGround(GameObject* ground) {
    using L = MatchLayout;
    // The outfield picture covers the rope's ellipse at one pixel to four units.
    GameObject* field = ground->CreateChild("Outfield");
    field->localPosition = L::kBoundaryCentre;
    field->localScale = {4, 4};
    auto* grass = field->AddComponent<Image>();
    grass->SetSprite(Resources::LoadSprite("Sprites/Field/Ground"));
    grass->raycastTarget = false;
    if (!grass->sprite) {  // no picture: plain grass of the right size
        grass->size = {L::kBoundarySize.x * 2 / 4, L::kBoundarySize.y * 2 / 4};
        grass->color = {0.22f, 0.55f, 0.25f, 1};
    }
    const float pitchLength = 503 + 2 * 60;
    GameObject* pitch = ui::Panel(ground, "Pitch", {0, (L::kStrikerStumps + L::kBowlerStumps) / 2},
                                  {L::kPitchWidth, pitchLength}, kPitchColour);
    pitch->GetComponent<Image>()->raycastTarget = false;
    const float centre = pitch->localPosition.y;
    // Worn patches where the bowlers land it, and the creases at both ends.
    for (int end = -1; end <= 1; end += 2) {
        const float stumps = (end < 0 ? L::kStrikerStumps : L::kBowlerStumps) - centre;
        const std::string tag = end < 0 ? "Striker" : "Bowler";
        ui::Panel(pitch, tag + "Worn", {0, stumps - end * 120.0f}, {L::kPitchWidth - 20, 150}, kPitchWorn);
        ui::Panel(pitch, tag + "BowlingCrease", {0, stumps}, {66, 2.5f}, kCreaseColour);
        ui::Panel(pitch, tag + "PoppingCrease", {0, stumps - end * L::kCrease}, {L::kPitchWidth + 24, 2.5f},
                  kCreaseColour);
        for (int side = -1; side <= 1; side += 2)
            ui::Panel(pitch, tag + "ReturnCrease" + std::to_string(side + 1),
                      {side * 33.0f, stumps - end * L::kCrease / 2}, {2.5f, L::kCrease + 40}, kCreaseColour);
    }
    for (auto& child : pitch->Children())
        if (auto* img = child->GetComponent<Image>()) img->raycastTarget = false;
}

struct MatchActors {
    WicketManager* wickets = nullptr;
    UmpireManager* umpire = nullptr;
    BowlerManager* bowler = nullptr;
    FielderManager* fielders = nullptr;
    BatsmanManager* batsman = nullptr;
    KeeperManager* keeper = nullptr;
    BallDynamics* ball = nullptr;
};

MatchActors PlaceActors(GameObject* ground, const MatchMode& mode) {
    MatchActors a;
    using L = MatchLayout;
    GameObject* wicketsObj = ground->CreateChild("Wickets");
    wicketsObj->SetDrawLayer(DrawLayer::Field);
    auto* wickets = wicketsObj->AddComponent<WicketManager>();
    wickets->StrikerStumpsPos = {0, L::kStrikerStumps};
    wickets->NonStrikerStumpsPos = {0, L::kBowlerStumps};
    wickets->WicketRect = {-12, L::kStrikerStumps - 12, 24, 70};
    a.wickets = wickets;

    auto* umpire = ground->CreateChild("Umpire")->AddComponent<UmpireManager>();
    umpire->gameObject()->SetDrawLayer(DrawLayer::Figures);
    umpire->UmpirePos = {-62, L::kBowlerStumps + 48};
    a.umpire = umpire;

    auto* bowler = ground->CreateChild("Bowler")->AddComponent<BowlerManager>();
    bowler->gameObject()->SetDrawLayer(DrawLayer::Figures);
    bowler->FastPos_RO = {-26, L::kReleaseY};
    bowler->FastPos_RR = {26, L::kReleaseY};
    bowler->OffSpinPos_RO = {-22, L::kReleaseY};
    bowler->OffSpinPos_RR = {22, L::kReleaseY};
    // What a captain asks for: the fast bowler on a good length on or just outside off stump,
    // letting the swing take it either way; the off-spinner a touch fuller and wider, to turn
    // back in at the stumps. Few go down the leg side and few need the keeper to dive.
    bowler->FastPitch = BowlerManager::PitchArea{-160, -100, -15, 60, 60};
    bowler->SpinPitch = BowlerManager::PitchArea{-170, -130, 30, 60, 50};
    a.bowler = bowler;

    if (mode.fielders) a.fielders = FielderManager::Create(ground, FielderManager::DEFAULT_FIELDER_COUNT, L::kFielderScale);
    // 8 m/s, a fielder's dash from a standing start: he gets under a skier he was near, not one
    // struck between two of them.
    if (a.fielders) {
        a.fielders->FielderRunSpeed = 4;
        a.fielders->gameObject()->SetDrawLayer(DrawLayer::Figures);
    }
    a.batsman = BatsmanManager::Create(ground, {0, L::kStrikerStands}, L::kBatsmanScale);
    if (a.batsman) a.batsman->gameObject()->SetDrawLayer(DrawLayer::Figures);
    GameObject* keeperObj = ground->CreateChild("Keeper");
    keeperObj->SetDrawLayer(DrawLayer::Figures);
    keeperObj->localPosition = {0, L::kKeeperLine};
    a.keeper = keeperObj->AddComponent<KeeperManager>();
    // A keeper moves across before the ball arrives: he takes standing what passes up to 3.2 m
    // down the leg side and 5 m outside off, so that he dives for a few of the balls he takes
    // (about one in twenty; bench/shot_sweep.sh counts them).
    a.keeper->ReachMinX = -80;
    a.keeper->ReachMaxX = 125;

    auto* ball = ground->CreateChild("BallDynamics")->AddComponent<BallDynamics>();
    ball->gameObject()->SetDrawLayer(DrawLayer::Ball);
    // The ball leaves from the bowler's raised hand on his release frame. Every ball is bowled
    // "from the left" (element 0), by the round-the-wicket run-up that stands at +26 / +22.
    ball->BowlingPosFast = {{{20, L::kReleaseY, 95}, {-20, L::kReleaseY, 95}}};
    ball->BowlingPosOffSpin = {{{16, L::kReleaseY, 90}, {-16, L::kReleaseY, 90}}};
    a.ball = ball;
    return a;
}

// What the ball cycle and the ball ask of the fielding side, and the order the actors go back
// to their places in between balls.
void ConnectActors(GamePlayController& gc, const MatchActors& a, BattingControl* batting, RBTWControl* running) {
    Handle<BowlerManager> bowler = a.bowler;
    gc.SetDeliveryPlan([bowler]() -> std::optional<GamePlayController::DeliveryPlan> {
        const BowlerManager* b = bowler.Get();
        if (!b) return std::nullopt;
        return GamePlayController::DeliveryPlan{b->curBowler, b->OverTheWicket, b->PitchLengthStart, b->PitchLengthEnd,
                                                b->PitchLineStart, b->PitchLineEndTop, b->PitchLineEndBottom};
    });
    if (a.bowler) gc.RunUpStarted.Connect(*a.bowler, [b = a.bowler] { b->StartBowlerRun(); });
    if (a.keeper) gc.RunUpStarted.Connect(*a.keeper, [k = a.keeper] { k->KeeperReady(); });

    if (a.batsman) gc.BallCycleReset.Connect(*a.batsman, [b = a.batsman] { b->Reset(); });
    if (a.bowler) gc.BallCycleReset.Connect(*a.bowler, [b = a.bowler] { b->Reset(); });
    if (a.keeper) gc.BallCycleReset.Connect(*a.keeper, [k = a.keeper] { k->Reset(); });
    if (a.fielders) gc.BallCycleReset.Connect(*a.fielders, [f = a.fielders] { f->Reset(); });
    if (a.wickets) gc.BallCycleReset.Connect(*a.wickets, [w = a.wickets] { w->ResetWickets(); });
    if (batting) gc.BallCycleReset.Connect(*batting, [b = batting] { b->Reset(); });
    if (a.umpire) gc.BallCycleReset.Connect(*a.umpire, [u = a.umpire] { u->Reset(); });

    if (a.fielders)
        gc.BallHit.Connect(*a.fielders, [f = a.fielders](const std::vector<BallDynamics::_BallPositionData>&) {
            f->SelectProperFielder();
        });
    if (a.bowler && a.ball) a.bowler->DeliveryReleased.Connect(*a.ball, [b = a.ball] { b->StartBowlerBowl(); });
    if (a.fielders) {
        a.fielders->SetPitch(gc.Pitch());
        a.fielders->Ball = a.ball;
        a.fielders->Running = running;
    }
    if (a.ball && a.keeper) {
        a.ball->DeliverySimulated.Connect(*a.keeper, [k = a.keeper](Vec3 at, float t) { k->SetKeepBall(at, t); });
        Handle<KeeperManager> keeper = a.keeper;
        a.ball->SetKeeperGloves([keeper] { return keeper ? keeper->GetKeeperOffset() : 0.0f; });
    }
    gc.LeaveForMenu.ConnectForever([] { RootGameController::GetController().ChangeState(RootGameController::MENU); });
}

// The HUD's power-up slots: four icons under the score strip.
std::vector<Image*> MakePowerUpSlots(GameObject* parent) {
    std::vector<Image*> slots;
    GameObject* row = parent->CreateChild("PowerUpSlots");
    row->localPosition = {-200, 330};
    for (int i = 0; i < 4; i++) {
        GameObject* slot = row->CreateChild("Slot" + std::to_string(i));
        slot->localPosition = {i * 56.0f, 0};
        slot->localScale = {0.55f, 0.55f};
        auto* img = slot->AddComponent<Image>();
        img->raycastTarget = false;
        slot->SetShown(false);
        slots.push_back(img);
    }
    return slots;
}

// With no intro card to tap (the nets), the first ball comes as the scene starts.
class NetsStart : public Component {
protected:
    void Started() override {
        // No ad in the nets, the menu's banner neither.
        AdMediationManager::GetInstance().HideBannerAd();
        if (auto* gc = GamePlayController::GetInstance()) gc->StartFirstBall();
    }
};

// Tells the log what the match was entered with, once its scene is up.
class MatchSceneProbe : public Component {
protected:
    void Started() override { EventLog::GetInstance().Emit("match_scene_ready", MatchKitsJson()); }
};

}  // namespace

void BuildGameScene(Scene& scene) {
    using L = MatchLayout;
    const MatchMode mode = MatchModeChoice::GetInstance().Take();
    GameObject* root = scene.CreateObject("Game");
    root->SetDrawLayer(DrawLayer::Ground);
    ui::Panel(root, "Sky", {0, 0}, {540, 960}, {0.16f, 0.42f, 0.2f, 1})->GetComponent<Image>()->raycastTarget = false;

    GameObject* ground = root->CreateChild("FieldGround");
    BuildGround(ground);

    // The controller; the actors placed next are wired to it once the canvas is built.
    GameObject* controllerObj = root->CreateChild("GamePlay");
    auto* gc = controllerObj->AddComponent<GamePlayController>();
    PitchGeometry pitch;
    pitch.strikerStumpsY = L::kStrikerStumps;
    pitch.batLineY = L::kBatLine;
    pitch.hitBandHalf = L::kHitBandHalf;
    pitch.keeperLineY = L::kKeeperLine;
    pitch.perspective = L::kPerspective;
    pitch.ropeCentre = L::kBoundaryCentre;
    pitch.ropeSize = L::kBoundarySize;
    gc->SetPitch(pitch);
    gc->SetMode(mode);
    gc->SetStartView(L::kInitialViewPos, L::kInitialViewScale);
    const MatchActors actors = PlaceActors(ground, mode);

    // The canvas: the running panel, the batting controls, the mini-map, the miss hint and the HUD.
    GameObject* ui = root->CreateChild("UI");
    ui->SetDrawLayer(DrawLayer::Hud);
    auto* powerUps = ui->CreateChild("PowerUps")->AddComponent<MatchPowerUpSelect>();
    RBTWControl* running = RBTWControl::Create(ui, ground);
    BattingControl* batting = BattingControl::Create(ui, ground, running->gameObject());
    // The mini-map of the field, top right under the pause button. Its backdrop is the outfield
    // picture, shrunk.
    Image* back = mode.fielders ? ui::Picture(ui, "MiniMapField", "Sprites/Field/Ground", {212, 296}) : nullptr;
    if (back && back->sprite) {
        back->raycastTarget = false;
        back->gameObject()->localScale = {96.0f / back->sprite->width, 96.0f / back->sprite->height};
    }
    MiniGround* mini = mode.fielders ? MiniGround::Create(ui, FielderManager::DEFAULT_FIELDER_COUNT, {96, 96}) : nullptr;
    // The markers are placed from the striker's end; the drawn ground is centred on the rope's
    // centre, a little behind him: the markers are raised to match.
    if (mini) mini->gameObject()->localPosition = {212, 296 - L::kBoundaryCentre.y / MiniGround::GROUND_HEIGHT * 96};
    MissHint* hint = MissHint::Create(ui);
    hint->Ball = actors.ball;
    hint->Batting = batting;
    MatchHud hud = BuildMatchHud(ui, powerUps);
    // The ball's result stays long enough to read, then the view is back on the striker within a
    // second of the ball going dead.
    if (hud.result) hud.result->StayTime = 0.8f;
    if (hud.result) hud.result->Umpire = actors.umpire;
    ConnectMatchSide(*gc, {ground, actors.batsman, batting, actors.ball, actors.wickets});
    ConnectActors(*gc, actors, batting, running);
    ConnectMatchSounds(*gc, actors.ball);
    ConnectMatchHud(hud, *gc, actors.ball, actors.fielders, mode.scored);
    NetsSession* nets = nullptr;
    NetsLesson* lesson = nullptr;
    if (mode.IsNets()) {
        // No chase: no score strip, no over, no power-ups; the nets' own panel instead.
        for (const char* part : {"Footer", "OverStrip"})
            if (GameObject* o = hud.root ? hud.root->Find(part) : nullptr) o->SetShown(false);
        for (PowerUpSelectElement* b : {hud.superShotButton, hud.reverseBallButton})
            if (b) b->gameObject()->SetShown(false);
        if (hud.hud) hud.hud->PwBtn_SuperShot = hud.hud->PwBtn_ReverseBall = nullptr;
        if (hud.pause) hud.pause->Note = "The nets: bat as long as you like. QUIT goes home.";
        if (GameObject* quit = hud.quitPopup) {
            if (auto* t = quit->Find("Card/Title") ? quit->Find("Card/Title")->GetComponent<Text>() : nullptr) t->text = "LEAVE THE NETS?";
            if (auto* t = quit->Find("Card/Body") ? quit->Find("Card/Body")->GetComponent<Text>() : nullptr)
                t->text = "You go back to the home screen.";
        }
        nets = BuildNetsHud(ui, mode.bowling);
        // The next-ball panel a little lower, under the nets' summary.
        if (hud.nextBall) hud.nextBall->gameObject()->localPosition.y -= 46;
        ConnectNets(*nets, *gc, actors.ball, batting, actors.bowler);
        if (mode.lesson) lesson = BuildNetsLesson(ui, *nets, *gc, ground, batting);
    }
    if (mode.powerUps) gc->SetPowerUps(powerUps);
    gc->SetPauseButton(hud.pauseButton);
    if (hud.nextBall) hud.nextBall->Batting = batting;
    if (actors.fielders) actors.fielders->MiniMap = mini;
    powerUps->PwHudSlots = MakePowerUpSlots(hud.root ? hud.root : ui);
    powerUps->LoadDefaultIcons();

    if (!mode.introCard) {
        root->AddComponent<NetsStart>();
    } else if (LoadingScreen* intro = LoadingScreen::BuildMatchIntro(root, powerUps)) {
        intro->gameObject()->Parent()->SetDrawLayer(DrawLayer::Overlays);
        gc->SetIntroCard(intro->gameObject()->Parent());
    }
    if (Application::GetInstance().Setting("autoplay") == "1") {
        auto* bot = root->AddComponent<AutoPlayer>();
        bot->PowerUps = powerUps;
        bot->NextBall = hud.nextBall;
        bot->Fielders = actors.fielders;
        bot->Ball = actors.ball;
        bot->Batting = batting;
        bot->Lesson = lesson;
    }
    root->AddComponent<MatchSceneProbe>();
}
