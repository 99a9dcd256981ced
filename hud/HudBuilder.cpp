/*
 * Builds the match HUD as one tree of objects under a single root, then subscribes it to the
 * match; the second step needs the handles that the first returns. Building creates pictures,
 * labels and components, fills the components' raw pointers, and ties taps to them, so a part that
 * refers to another is wired after both exist. Connecting hands the controller a set of pop-up
 * callbacks and listens to the ball, the fielders and the ball cycle. A ball's outcome goes
 * through the HUD manager, and where the ball went is given to the shared Scorecard before that
 * outcome is recorded there.
 */
#include "hud/HudBuilder.h"

#include <string>

#include "animation/PopupTransform.h"
#include "art/HudPictures.h"
#include "art/MenuPictures.h"
#include "art/PowerUpPictures.h"
#include "core/GameObject.h"
#include "core/Handle.h"
#include "fielding/FielderManager.h"
#include "game/Scorecard.h"
#include "hud/BallResult.h"
#include "hud/HUDFooter.h"
#include "hud/HUDManager.h"
#include "hud/MatchResultCard.h"
#include "hud/NextBallInfo.h"
#include "hud/OverStrip.h"
#include "hud/ParticleEffect.h"
#include "hud/PauseScreen.h"
#include "match/GamePlayController.h"
#include "powerups/MatchPowerUpSelect.h"
#include "powerups/PowerUpSelectElement.h"
#include "powerups/RewardGrant.h"
#include "resources/Resources.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace {
constexpr Color kGoldText{0.98f, 0.80f, 0.25f, 1};
constexpr Color kPaleText{0.85f, 0.90f, 1.0f, 1};
constexpr Color kDim{0, 0, 0, 0.62f};

// Layout (canvas units, origin at the centre, y up). The batting controls own the bottom of the
// screen, so the score strip runs along the top.
constexpr float kStripY = 425;
// The result and the timing share the middle column, the timing 150 units higher. The distance
// panel hangs 128 below the result, at y = -38.
constexpr Vec2 kResultPos{0, 90};
constexpr Vec2 kTimingPos{0, 240};
constexpr Vec2 kNextBallPos{0, 150};

// The touch flag is written on every picture, so decoration stays out of hit testing unless the
// caller asks for it or a later OnTap turns it on.
Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, bool touch = false) {
    Image* img = ui::Picture(parent, name, sprite, pos);
    img->raycastTarget = touch;
    return img;
}

Image* Plain(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour, bool touch = false) {
    Image* img = ui::AddImage(parent, name, pos, size, colour);
    img->raycastTarget = touch;
    return img;
}

// Makes any graphic tappable. It switches on hit testing itself, so the caller may pass one built
// with touch off, as the result screen's dim is. Each call adds another Button to the object, so
// call it once per graphic.
template <class Fn>
Button* OnTap(Graphic* g, Fn fn) {
    g->raycastTarget = true;
    auto* b = g->gameObject()->AddComponent<Button>();
    b->AddListener(fn);
    return b;
}

// A picture button with a caption on it.
Image* CaptionButton(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& caption,
                     Vec2 pos) {
    // Only the look is made here; the caller attaches the action with OnTap. The caption is a
    // child of the picture, so the 0.88 scale given to the panels' buttons shrinks both together.
    Image* img = Picture(parent, name, sprite, pos, true);
    ui::Label(img->gameObject(), "Caption", caption, {0, 2}, {220, 40}, 26, Color::White(), true);
    return img;
}

// A modal card: a dimmed full screen that swallows taps, and the card that springs up over it.
struct Modal {
    // Show or hide the modal through the root, since the dim and the card both hang under it. The
    // caller's own contents go on the card, which is what springs up.
    GameObject* root;
    GameObject* card;
};
// The modal is returned as built, not hidden. The two confirmations are hidden by the builder once
// their contents are in place.
Modal MakeModal(GameObject* parent, const std::string& name, const std::string& title) {
    GameObject* root = ui::AddChild(parent, name, {0, 0});
    root->SetDrawLayer(DrawLayer::Popups);
    // Covers the whole 540 x 960 canvas and takes touches without having a listener, which is what
    // keeps a tap beside the card from reaching the controls below.
    Image* dim = Plain(root, "Dim", {0, 0}, {540, 960}, kDim, true);
    GameObject* card = Picture(root, "Card", HudPictures::kPanel, {0, 40})->gameObject();
    ui::Label(card, "Title", title, {0, 168}, {440, 50}, 30, Color::White(), true);
    auto* pop = root->AddComponent<PopupTransform>();
    pop->ContentPanel = card;
    pop->BgPatch = dim;
    return {root, card};
}

// Looked up on each call rather than kept, and the caller must test the result for null: the pause
// button does nothing when there is no controller.
GamePlayController* Match() { return GamePlayController::GetInstance(); }

// Where the striker's stumps stand (the controller's pitch, set before the HUD is wired).
float StrikerStumpsLine(const GamePlayController& gc) { return gc.Pitch().strikerStumpsY; }

// The element component sits on the icon's own object, so a caller holding only the element can
// get the tappable Image back from it. No tap action is attached here, because the HUDManager that
// handles it does not exist yet.
PowerUpSelectElement* PowerButton(GameObject* parent, const std::string& name, const std::string& sprite,
                                  const std::string& caption, Vec2 pos, PowerUpData::PW_ID id) {
    Image* icon = Picture(parent, name, sprite, pos, true);
    GameObject* o = icon->gameObject();
    ui::Label(o, "Caption", caption, {0, -68}, {150, 30}, 17, Color::White(), true);
    ui::Label(o, "Effect", PowerUpReward::Effect(id), {0, -90}, {190, 24}, 14, kPaleText, false);
    // Stays blank until HUDManager::ShowPowerUpButtons passes the inventory count to the element.
    Text* count = ui::Label(o, "Count", "", {38, 38}, {60, 30}, 20, Color::White(), true);
    Image* tick = Picture(o, "Tick", HudPictures::kTick, {-38, 38});
    auto* el = o->AddComponent<PowerUpSelectElement>();
    el->Bind(count, tick, id);
    return el;
}
}  // namespace

MatchHud BuildMatchHud(GameObject* parent, MatchPowerUpSelect* powerUps) {
    MatchHud h;
    h.root = ui::AddChild(parent, "Hud", {0, 0});
    GameObject* root = h.root;

    // The score strip.
    GameObject* strip = Picture(root, "Footer", HudPictures::kFooter, {0, kStripY - 5})->gameObject();
    auto* footer = strip->AddComponent<HUDFooter>();
    footer->Logo = Picture(strip, "Logo", HudPictures::kLogoBadge, {-215, 0});
    footer->LogoName = ui::Label(footer->Logo->gameObject(), "Name", "", {0, 0}, {80, 30}, 22, Color::White(), true);
    // Placeholder text, like the "0.0" below: HUDFooter writes the real score, overs and task when
    // it starts and after each reported ball.
    footer->Score = ui::Label(strip, "Score", "0/0", {-90, 18}, {150, 50}, 40, Color::White(), true);
    footer->Over = ui::Label(strip, "Over", "0.0", {45, 18}, {90, 50}, 34, Color::White(), true);
    ui::Label(strip, "OverLabel", "OVERS", {45, -10}, {90, 20}, 14, kPaleText);
    ui::Label(strip, "ScoreLabel", "SCORE", {-90, -10}, {150, 20}, 14, kPaleText);
    footer->InfoString = ui::Label(strip, "Task", "", {-20, -36}, {330, 26}, 19, kGoldText, true);
    h.footer = footer;
    // This over's balls, under the score: clear of the mini-map at the right, of the power-up
    // icons at the left, and far above the striker, the marker and the run button.
    h.overStrip = OverStrip::Build(root, {-2, 334});

    // The ribbon burst of a boundary, over the field and the controls, under the result (a six's
    // distance must stay readable), the panels and the pop-ups.
    GameObject* fx = ui::AddChild(root, "Celebration", {0, 0});
    auto* pe = fx->AddComponent<ParticleEffect>();
    pe->RibbonSprtes = ParticleEffect::DefaultRibbonSprites();
    h.celebration = pe;

    // The ball's result and the timing of a hit.
    GameObject* feedback = ui::AddChild(root, "BallResult", {0, 0});
    feedback->SetDrawLayer(DrawLayer::Popups);
    auto* result = feedback->AddComponent<BallResult>();
    result->NormalBg = Picture(feedback, "NormalBg", HudPictures::kNormalBg, kResultPos);
    result->BoundaryBg = Picture(feedback, "BoundaryBg", HudPictures::kBoundaryBg, kResultPos);
    result->ResIcon = Picture(feedback, "ResIcon", HudPictures::kResult[0], kResultPos);
    // The panel is an object of its own, not just a background, because BallResult reaches it as
    // the parent of the distance text.
    GameObject* distPanel = Picture(feedback, "DistPanel", HudPictures::kDistPanel, kResultPos + Vec2{0, -128})->gameObject();
    result->SixDist = ui::Label(distPanel, "SixDist", "", {0, 2}, {200, 40}, 30, kGoldText, true);
    result->TimingResult = Picture(feedback, "TimingResult", HudPictures::kTiming[3], kTimingPos);
    // These three tables are copied in order and the position is the key: a four is entry 4 of the
    // results, a catch entry 1 of the dismissals. Reordering a table in HudPictures would show the
    // wrong picture. Every load is pushed, so one that gave nothing would not shift the entries
    // after it.
    for (const char* p : HudPictures::kTiming) result->TimingResultSprites.push_back(Resources::LoadSprite(p));
    for (const char* p : HudPictures::kResult) result->AllResultSprite.push_back(Resources::LoadSprite(p));
    for (const char* p : HudPictures::kOut) result->OutSprites.push_back(Resources::LoadSprite(p));
    h.result = result;

    // The next-ball panel: tap it to face the bowler.
    GameObject* next = ui::AddChild(root, "NextBallInfo", kNextBallPos);
    next->SetDrawLayer(DrawLayer::Popups);
    // The frame is 8 units larger than the card each way, which leaves a 4-unit gold border around
    // it.
    Image* frame = Plain(next, "Frame", {0, 0}, {424, 204}, {0.96f, 0.76f, 0.22f, 1});
    Image* card = Plain(next, "Card", {0, 0}, {416, 196}, {0.07f, 0.11f, 0.27f, 0.94f});
    auto* info = next->AddComponent<NextBallInfo>();
    ui::Label(next, "Heading", "NEXT BALL", {0, 70}, {400, 30}, 20, kPaleText, true);
    info->BowlInfo = ui::Label(next, "BowlInfo", "", {0, 32}, {400, 44}, 36, Color::White(), true);
    info->BowlSide = ui::Label(next, "BowlSide", "", {0, -10}, {400, 34}, 26, kGoldText);
    ui::Label(next, "Hint", "TAP TO FACE THE BOWLER", {0, -66}, {400, 30}, 21, Color::White(), true);
    // Both graphics get the action, so a tap on the thin border counts as well as one on the card.
    for (Graphic* g : {static_cast<Graphic*>(frame), static_cast<Graphic*>(card)})
        OnTap(g, [info] { info->OnFaceBowler(); });
    h.nextBall = info;

    // The per-ball power-ups, just below the panel, hidden with it.
    h.superShotButton = PowerButton(next, "BtnSuperShot", PowerUpPictures::kIcons[PowerUpData::SUPER_SHOT], "SUPER SHOT", {-90, -190},
                                    PowerUpData::SUPER_SHOT);
    h.reverseBallButton = PowerButton(next, "BtnReverseBall", HudPictures::kReverseBall, "REVERSE BALL", {90, -190},
                                      PowerUpData::REVERSE_BALL);

    // The HUD root's component, before the buttons' actions that reach it.
    auto* hud = root->AddComponent<HUDManager>();
    hud->FooterManager = footer;
    hud->BallCycleFeedBack = result;
    hud->PowerUpUI = powerUps;
    hud->PwBtn_SuperShot = h.superShotButton;
    hud->PwBtn_ReverseBall = h.reverseBallButton;
    hud->OverStripView = h.overStrip;
    h.hud = hud;
    // The panel and the HUD manager refer to each other: the manager needs the buttons that live
    // under the panel, and the panel needs the manager. So the panel is built first and this link
    // is closed afterwards.
    info->Hud = hud;
    // The raw pointer is good for as long as the button, since both live under the same HUD root.
    OnTap(h.superShotButton->gameObject()->GetComponent<Image>(), [hud] { hud->OnSuperShot(); });
    OnTap(h.reverseBallButton->gameObject()->GetComponent<Image>(), [hud] { hud->OnReverseBall(); });

    // The pause button, in the strip's right-hand corner, under the modal panels.
    Image* pauseBtn = Picture(root, "PauseButton", HudPictures::kPauseButton, {222, kStripY - 5}, true);
    OnTap(pauseBtn, [] {
        if (auto* gpc = Match()) gpc->OnGamePause();
    });
    h.pauseButton = pauseBtn->gameObject();

    // The reverse ball's confirmation.
    Modal rev = MakeModal(root, "ReverseBallPopup", "REVERSE LAST BALL?");
    ui::Label(rev.card, "Body", "The last ball's runs, ball and wicket are taken back. This uses one Reverse Ball.",
          {0, 60}, {400, 110}, 24, Color::White());
    Picture(rev.card, "Icon", HudPictures::kReverseBall, {0, -40});
    Image* confirm = CaptionButton(rev.card, "BtnConfirm", HudPictures::kButton, "REVERSE", {-112, -145});
    Image* cancel = CaptionButton(rev.card, "BtnCancel", HudPictures::kButtonRed, "CANCEL", {112, -145});
    for (Image* b : {confirm, cancel}) b->gameObject()->localScale = {0.88f, 0.88f};
    OnTap(confirm, [hud] { hud->ReverseBallConfirm(); });
    OnTap(cancel, [hud] { hud->OnReverseBallCancel(); });
    hud->ReverseBallPopup = rev.root;
    rev.root->SetShown(false);
    h.reversePopup = rev.root;


    // The pause screen; it hides itself when the scene starts.
    Modal pause = MakeModal(root, "PauseScreen", "PAUSED");
    // The component goes on the modal's root, so showing or hiding its own object shows or hides
    // the dim and the card too. The pause and back-key callbacks below rely on this.
    auto* ps = pause.root->AddComponent<PauseScreen>();
    ps->ChallengeString = ui::Label(pause.card, "ChallengeString", "", {0, 88}, {420, 90}, 22, kGoldText, true);
    Image* resume = CaptionButton(pause.card, "BtnResume", HudPictures::kButton, "RESUME", {-112, -2});
    resume->gameObject()->localScale = {0.88f, 0.88f};
    OnTap(resume, [ps] { ps->OnResume(); });
    ps->BtnResume = resume->gameObject();
    ui::Label(pause.card, "SoundLabel", "SOUND", {-100, -145}, {160, 24}, 16, kPaleText, true);
    ui::Label(pause.card, "CommentryLabel", "COMMENTARY", {100, -145}, {160, 24}, 16, kPaleText, true);
    // Each on/off pair shares one position, so just one of the two should be shown at a time;
    // PauseScreen gets both objects of each pair to switch between.
    Image* snd = Picture(pause.card, "BtnSound", HudPictures::kSoundOn, {-100, -88}, true);
    Image* noSnd = Picture(pause.card, "BtnNoSound", HudPictures::kSoundOff, {-100, -88}, true);
    Image* com = Picture(pause.card, "BtnCommentry", HudPictures::kCommentryOn, {100, -88}, true);
    Image* noCom = Picture(pause.card, "BtnNoCommentry", HudPictures::kCommentryOff, {100, -88}, true);
    // The button showing "on" switches off.
    OnTap(snd, [ps] { ps->OnSound(true); });
    // The argument is the state the tapped picture shows, not the state wanted: the "off" picture
    // passes false.
    OnTap(noSnd, [ps] { ps->OnSound(false); });
    OnTap(com, [ps] { ps->OnCommentry(true); });
    OnTap(noCom, [ps] { ps->OnCommentry(false); });
    ps->BtnSound = snd->gameObject();
    ps->BtnNoSound = noSnd->gameObject();
    ps->BtnCommentry = com->gameObject();
    ps->BtnNoCommentry = noCom->gameObject();
    Image* home = CaptionButton(pause.card, "BtnHome", HudPictures::kButtonRed, "QUIT", {112, -2});
    home->gameObject()->localScale = {0.88f, 0.88f};
    OnTap(home, [ps] { ps->OnHome(); });
    ps->BtnHome = home->gameObject();
    // The pause screen needs the panel to bring it back on resume, so both of these must have been
    // built before this point.
    ps->NextBall = h.nextBall;
    ps->PauseButton = h.pauseButton;
    h.pause = ps;

    // The quit confirmation, beside (not inside) the pause screen.
    Modal quit = MakeModal(root, "QuitPopup", "QUIT MATCH?");
    ui::Label(quit.card, "Body", "This challenge will end here and you go back to the menu.", {0, 70}, {400, 100}, 25,
          Color::White());
    Image* quitBtn = CaptionButton(quit.card, "BtnQuit", HudPictures::kButtonRed, "QUIT", {-112, -110});
    Image* stay = CaptionButton(quit.card, "BtnStay", HudPictures::kButton, "STAY", {112, -110});
    for (Image* b : {quitBtn, stay}) b->gameObject()->localScale = {0.88f, 0.88f};
    // The pause screen handles this popup's buttons although the popup is not its child. Hiding
    // the pause screen therefore does not hide the question.
    OnTap(quitBtn, [ps] { ps->OnQuitContinue(); });
    OnTap(stay, [ps] { ps->OnQuitPopClose(); });
    ps->QuitPopup = quit.root;
    quit.root->SetShown(false);
    h.quitPopup = quit.root;

    // The chase's result, over the field and the HUD once the last ball is done: tap to go on.
    GameObject* end = ui::AddChild(root, "MatchResult", {0, 0});
    end->SetDrawLayer(DrawLayer::Popups);
    auto* resultCard = end->AddComponent<MatchResultCard>();
    Image* endDim = Plain(end, "Dim", {0, 0}, {540, 960}, {0, 0, 0, 0.45f});
    OnTap(endDim, [resultCard] { resultCard->GoOn(); });
    // Left out of hit testing, so a tap on the band falls to the dim behind it and still moves on.
    Plain(end, "Band", {0, 60}, {540, 300}, {0.03f, 0.06f, 0.18f, 0.88f});
    resultCard->WinSprite = Resources::LoadSprite(MenuPictures::kWinHead);
    resultCard->LoseSprite = Resources::LoadSprite(MenuPictures::kLoseHead);
    resultCard->Headline = Picture(end, "Headline", MenuPictures::kWinHead, {0, 130});
    resultCard->Score = ui::Label(end, "Score", "", {0, 40}, {520, 60}, 44, Color::White(), true);
    resultCard->Target = ui::Label(end, "Target", "", {0, -10}, {520, 36}, 28, kGoldText, true);
    ui::Label(end, "Hint", "TAP TO GO ON", {0, -70}, {520, 30}, 21, kPaleText, true);
    h.matchResult = resultCard;

    return h;
}

void ConnectMatchHud(const MatchHud& h, GamePlayController& gc, BallDynamics* ball, FielderManager* fielders,
                     bool scored) {
    // The callbacks are held by the controller, which is not part of the HUD, so they keep handles
    // and test them at each call instead of trusting raw pointers.
    Handle<NextBallInfo> next = h.nextBall;
    Handle<PauseScreen> pause = h.pause;
    GamePlayController::Popups popups;
    popups.showNextBall = [next, pause](const char* info, const char* side, bool isFirstBall) {
        NextBallInfo* panel = next.Get();
        if (!panel) return;
        // The panel is filled even while paused and hidden again just below, so that it already
        // has the right ball's text when the pause screen brings it back.
        panel->ShowNextBallInfo(info, side, isFirstBall);
        // Over the pause screen the panel would face the bowler from under it: the pause screen
        // brings it back on resume.
        if (PauseScreen* ps = pause.Get(); ps && ps->IsOpen()) {
            panel->gameObject()->SetShown(false);
            ps->KeepNextBallPanel();
        }
    };
    // Returns whether the next-ball panel was up. The same answer goes to the pause screen before
    // it is shown, so it knows whether to restore the panel on resume. A panel that exists but is
    // hidden counts as not up.
    popups.openPause = [next, pause] {
        bool nextBallUp = false;
        if (NextBallInfo* panel = next.Get(); panel && panel->gameObject()->IsShown()) {
            panel->gameObject()->SetShown(false);
            nextBallUp = true;
        }
        if (PauseScreen* ps = pause.Get()) {
            ps->UpdatePauseDta(nextBallUp);
            ps->gameObject()->SetShown(true);
        }
        return nextBallUp;
    };
    Handle<MatchResultCard> card = h.matchResult;
    // The card takes over the continuation and with it the duty to call it. With no card there is
    // nothing to tap, so it runs at once and the match still goes on.
    popups.showMatchResult = [card](bool won, std::function<void()> done) {
        if (MatchResultCard* c = card.Get()) c->Show(won, std::move(done));
        else if (done) done();
    };
    // True means the key was used here; false leaves it to the caller. The order matters: the
    // result card is asked first, then the quit question, then the pause screen.
    popups.backKey = [pause, card] {
        if (MatchResultCard* c = card.Get(); c && c->Showing()) {
            c->GoOn();
            return true;
        }
        PauseScreen* ps = pause.Get();
        if (!ps) return false;
        // The key is swallowed while the quit question is up. Without this test it would reach the
        // resume below and leave the question standing over a running match.
        if (ps->QuitPopup && ps->QuitPopup->IsShown()) return true;
        if (!ps->gameObject()->IsShown()) return false;
        ps->OnResume();
        return true;
    };
    gc.SetPopups(std::move(popups));

    if (BallResult* result = h.result) {
        // Connected with or without scoring, so the nets still show how a hit was timed.
        gc.ContactTiming.Connect(*result, [result](HitTiming::_HIT_TIMING timing) { result->ShowTiming(timing); });
        // Must depend on scoring: otherwise no outcome reaches BallResult from here, and a ball
        // told to wait for ResultShown would not end.
        if (scored) gc.EndBallWhenDone(result->ResultShown);
    }
    if (HUDManager* hud = h.hud; hud && scored) {
        // The values pass through unchanged and ShowBallResult combines them. A run out after one
        // completed run, score -1 with addedRun 1, counts as max(-1, 0) + 1 = 1 run and a wicket.
        if (ball)
            ball->Result.Connect(*hud, [hud](int score, OutType::_OUT_TYPE outState, int addedRun, float dist) {
                hud->ShowBallResult(score, outState, addedRun, dist);
            });
        // The scorecard takes where each ball went: a hit's end from its simulated path, a catch
        // where the ball was held. Ground metres from the striker's stumps.
        Handle<GamePlayController> match = &gc;
        // Read once and copied into the handlers below, so a pitch changed after this call would
        // leave the aim measured from the old line.
        const float stumps = StrikerStumpsLine(gc);
        // 25 canvas units make a metre. A point at x = 250 and 500 units beyond the stumps line
        // becomes (10, 20).
        auto toMetres = [stumps](Vec2 p) { return Vec2{p.x / 25.0f, (p.y - stumps) / 25.0f}; };
        gc.BallHit.Connect(*hud, [match, stumps, toMetres](const std::vector<BallDynamics::_BallPositionData>& path) {
            const GamePlayController* c = match.Get();
            if (!c) return;
            // Walks the landing points from the stumps and stops at the rope if the ball crossed
            // it. With no landing points the start itself comes back, which is (0, 0) in metres.
            const Vec2 end = HUDManager::ShotEnd(path, {0, stumps},
                                                 [c](Vec2 p) { return c->CheckPositionOutOfBoundary(p); });
            const Vec2 m = toMetres(end);
            Scorecard::GetInstance().Aim(m.x, m.y);
        });
        Handle<BallDynamics> flight = ball;
        if (fielders)
            fielders->Caught.Connect(*hud, [hud, flight, toMetres] {
                // Replaces the aim set by the hit, whose simulated path may run on past the
                // fielder. It has to come before ShowBallResult, which records the ball. If the
                // ball object is gone, the hit's aim stands and the wicket is still reported.
                if (const BallDynamics* b = flight.Get()) {
                    const Vec2 m = toMetres(b->GroundPosition());
                    Scorecard::GetInstance().Aim(m.x, m.y);
                }
                // A catch is reported from here with no runs, so it adds a wicket and leaves the
                // run total as it was.
                hud->ShowBallResult(-1, GamePlayController::CAUGHT, 0, 0);
            });
    }
    // Outside the scoring test, like the burst below: both follow the ball cycle and the boundary
    // signal even when no result is counted.
    if (OverStrip* strip = h.overStrip) gc.BallCycleReset.Connect(*strip, [strip] { strip->OnNextBall(); });
    if (ParticleEffect* burst = h.celebration; burst && ball)
        ball->Boundary.Connect(*burst, [burst](bool six) { burst->StartEfect(six); });
}
