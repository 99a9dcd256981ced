/*
 * Follows each practice ball from its release to its end and turns it into a record of shot,
 * timing and reason for a miss. A reset clears the record, the fixed step notices the ball in
 * flight and samples its path, and the swipe and contact signals fill in the rest. The ball ends
 * through the match's result or, after a hit, through a timer; both lead to Finish, which counts
 * it, shows the summary and tells the listeners. Lift and arrival are both kept on the ball's own
 * clock, so they can be subtracted even for a slowed delivery. BuildNetsHud makes the objects and
 * ConnectNets must then tie them to the match.
 */
#include "hud/NetsSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/SceneClock.h"
#include "core/Time.h"
#include "match/BatsmanManager.h"
#include "match/GamePlayController.h"
#include "match/MissHint.h"
#include "match/MovementControl.h"
#include "match/RBTWControl.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace {
constexpr Color kPale{0.85f, 0.90f, 1.0f, 1};
constexpr Color kGold{0.98f, 0.80f, 0.25f, 1};
constexpr Color kEarlyColour{0.93f, 0.55f, 0.15f, 1};
constexpr Color kPerfectColour{0.20f, 0.75f, 0.30f, 1};
constexpr Color kLateColour{0.85f, 0.20f, 0.20f, 1};
constexpr Color kPicked{0.96f, 0.76f, 0.22f, 1};
constexpr Color kUnpicked{0.07f, 0.11f, 0.27f, 0.94f};
// A ball met ends this long after the contact, once no run is on.
constexpr float kHitSeconds = 2.5f;
// The limit that holds even while the batsmen are still running.
constexpr float kHitSecondsMost = 6.0f;
constexpr int kOver = 6;

const char* kTimingNames[HitTiming::HIT_TIMING_COUNT] = {"TOO_EARLY", "EARLY",     "JUST_EARLY", "PERFECT",
                                                         "JUST_LATE", "LATE",      "TOO_LATE"};
const char* BowlerName(MatchMode::Bowling b) { return MatchMode::BowlingName(b); }
// The ball's own time: its clock (the field's) pauses between balls and runs slow for a slowed
// delivery, so the lift and the ball's arrival are timed as the ball moves.
const SceneClock* BallClock(const BallDynamics& ball) { return SceneClock::Of(ball.gameObject()); }
double BallNow(const BallDynamics& ball) {
    const SceneClock* c = BallClock(ball);
    return c ? c->Now() : Time::GameTime();
}
}  // namespace

// A ball met is named by the finer contact timing, one of seven; otherwise the name is that of the
// lift's zone. Only the zone is read from Locate here, not the tick's place, so a width of 1 will
// do.
const char* NetsSession::Ball::TimingName() const {
    if (connected && timing >= 0 && timing < HitTiming::HIT_TIMING_COUNT) return kTimingNames[timing];
    return NetsTiming::ZoneName(NetsTiming::Locate(lift, 1).zone);
}

// 0 to 7 are the plain shots and 8 to 15 their lofted forms in the same order, so 10 gives "LOFTED
// STRAIGHT DRIVE". The table's order has to follow the shot numbers of BatsmanManager.
std::string NetsSession::ShotName(int shot) {
    static constexpr const char* names[8] = {"COVER DRIVE", "OFF DRIVE", "STRAIGHT DRIVE", "ON DRIVE",
                                             "PULL",        "FLICK",     "SWEEP",          "SQUARE CUT"};
    if (shot >= 0 && shot < 8) return names[shot];
    if (shot >= 8 && shot < 16) return std::string("LOFTED ") + names[shot - 8];
    if (shot == BatsmanManager::DEFENCE_OFF_DRIVE) return "BLOCK TO THE OFF SIDE";
    if (shot == BatsmanManager::DEFENCE_STRAIGHT_DRIVE) return "BLOCK";
    if (shot == BatsmanManager::DEFENCE_ON_DRIVE) return "BLOCK TO THE LEG SIDE";
    return "NO SHOT";
}

const char* NetsSession::TypeName(int shotType) {
    return BattingControl::ShotTypeName(static_cast<BattingControl::SHOT_TYPE>(shotType));
}

void NetsSession::Started() {
    ReserveSequences(2);
    if (Summary) Summary->SetShown(false);
    ShowBowlerPick();
    EventLog::GetInstance().Emit("nets_started", {{"bowler", BowlerName(bowling)}});
}

// Picking the same bowler again does nothing, so it neither logs nor plans the coming ball anew.
// The flag for a live ball stays set until the next reset, so a pick made just after a ball has
// ended is taken up by OnReset.
void NetsSession::ChooseBowler(MatchMode::Bowling b) {
    if (b == bowling) return;
    bowling = b;
    ShowBowlerPick();
    EventLog::GetInstance().Emit("nets_bowler", {{"bowler", BowlerName(b)}});
    // Between balls the coming ball is bowled by the new pick; during one, the next is.
    if (GamePlayController* gc = Match.Get(); gc && gc->WaitingToFace() && !live) {
        // The bowler has to be changed before the ball is planned again, or the plan would be made
        // with the old one.
        ApplyBowler();
        gc->ReplanNextBall();
    }
}

// Sets the pick without an event or a new plan, for use while building. The bowler himself changes
// at the next ApplyBowler, from ConnectNets or a reset.
void NetsSession::SetBowling(MatchMode::Bowling b) {
    bowling = b;
    ShowBowlerPick();
}

void NetsSession::ShowBowlerPick() {
    for (int i = 0; i < 3; i++)
        if (BowlerButtons[i]) BowlerButtons[i]->color = i == static_cast<int>(bowling) ? kPicked : kUnpicked;
}

// MIXED changes the bowler every six balls of the session: balls 0 to 5 fast, 6 to 11 off spin, 12
// to 17 fast again. The count covers all balls so far, so choosing MIXED after 8 balls starts with
// spin (8 / 6 = 1, odd). What is stored as current is the resolved kind, not MIXED.
void NetsSession::ApplyBowler() {
    MatchMode::Bowling want = bowling;
    if (want == MatchMode::Bowling::MIXED)
        want = (balls / kOver) % 2 == 0 ? MatchMode::Bowling::FAST : MatchMode::Bowling::OFF_SPIN;
    BowlerManager* b = Bowler.Get();
    if (!b) return;
    const bool spin = b->curBowler.type == BowlerAttribute::OFF_SPIN;
    const bool wantSpin = want == MatchMode::Bowling::OFF_SPIN;
    // SetBowler is called only when the kind really changes.
    if (spin != wantSpin) b->SetBowler(wantSpin ? BowlerAttribute::OFF_SPIN : BowlerAttribute::FAST, false);
    current = want;
}

// Clears what belongs to one ball; the totals and the last ball's record stay. The ball before is
// already counted here, so ApplyBowler makes the MIXED change exactly at the over's end.
void NetsSession::OnReset() {
    live = finished = hit = false;
    now = Ball{};
    liftedAt = -1;
    bandAt.reset();
    lineSeen = false;
    sinceHit = 0;
    ApplyBowler();
}

// Only the first swipe of a live ball counts; swipes before the release or after the contact are
// ignored.
void NetsSession::OnShot(int shot, float angle, double at) {
    if (!live || now.swung || hit) return;
    now.swung = true;
    now.shot = shot;
    now.angle = angle;
    liftedAt = at;
    // Read at the swipe, since the player may change the type before the ball is over.
    if (BattingControl* b = Batting.Get()) now.shotType = b->ShotTypeSelection;
    if (const BallDynamics* ball = BallRef.Get()) {
        ballYAtLift = ball->GroundPosition().y;
        // The finger came off at game time AT; on the ball's clock that is as long before its now
        // as the clock has run since.
        const SceneClock* c = BallClock(*ball);
        // For example, a finger lifted 0.04 s ago in game time with the clock at half speed was
        // lifted 0.02 s ago for the ball. Without a clock the scale is 1 and the result is AT
        // itself.
        liftedAt = BallNow(*ball) - (Time::GameTime() - at) * (c ? c->TimeScale() : 1.0f);
    }
}

void NetsSession::OnContact(HitTiming::_HIT_TIMING timing) {
    if (!live) return;
    hit = true;
    now.connected = true;
    now.timing = timing;
}

// The finished check keeps a ball from being counted twice, as when a result comes after the hit
// timer has already ended it.
void NetsSession::OnBallResult(bool bowled) {
    // A boundary, the keeper's take or the stumps: the ball is over.
    if (!live || finished) return;
    now.bowled = bowled;
    Finish();
}

// Works in two phases: while the ball is the bowler's it samples the flight, and after a hit it
// waits for the play to end. A missed ball has no timer here and ends through OnBallResult.
// Nothing is sampled or counted while the field is paused.
void NetsSession::FixedStep() {
    const BallDynamics* ball = BallRef.Get();
    GamePlayController* gc = Match.Get();
    if (!ball || !gc || ball->gameObject()->IsPaused() || finished) return;
    const double t = BallNow(*ball);
    if (ball->BallState == BallDynamics::BOWLER_BALL) {
        const Vec2 p = ball->GroundPosition();
        if (!live) {
            live = true;
            now.bowler = current;
            // The card would hide the bowler's run-up: it is back once the ball is over.
            if (Summary) Summary->SetShown(false);
            // The first step only stores a sample, since a crossing or a pace needs two.
            lastY = p.y;
            lastT = t;
            lastVy = 0;
            return;
        }
        // The ball comes towards smaller y, so this is the edge of the hitting band it reaches
        // first.
        const float bandFront = gc->Pitch().batLineY + gc->Pitch().hitBandHalf;
        // The crossing is placed between two steps in proportion to the distance. With the front
        // at 1.1, y going from 1.2 to 0.8 and the time from 5.00 to 5.02, a quarter of the step
        // had passed: 5.005.
        if (!bandAt && p.y <= bandFront && lastY > bandFront && lastY > p.y)
            bandAt = lastT + (t - lastT) * (lastY - bandFront) / (lastY - p.y);
        if (!lineSeen && p.y <= bandFront) {
            lineSeen = true;
            BattingControl* batting = Batting.Get();
            // The line is taken relative to where the batsman has moved: a ball at x 0.3 with an
            // offset of 0.2 is 0.1 off his own line.
            lineAtBat = p.x - (batting && batting->MoveBatsman ? batting->MoveBatsman->MoveOffset() : 0.0f);
        }
        // Skipped when the clock has not moved, which would divide by zero; the last known pace is
        // kept.
        if (t > lastT) lastVy = static_cast<float>((p.y - lastY) / (t - lastT));
        lastY = p.y;
        lastT = t;
        return;
    }
    if (!live) return;
    if (hit) {
        sinceHit += Time::FixedDeltaTime();
        const RBTWControl* run = nullptr;
        if (BattingControl* b = Batting.Get(); b && b->Rbtw) run = b->Rbtw->GetComponent<RBTWControl>();
        // Both flags stay set once seen, so a run completed before the ball ends still counts for
        // the lesson.
        if (run && run->isRunning()) now.ran = true;
        if (run && run->TurningBack()) now.turnedBack = true;
        const bool running = run && run->isRunning();
        // Without a run the ball ends at 2.5 s. A run that stops at 4.1 s ends it on that step,
        // and one still on at 6 s is cut off.
        if ((sinceHit >= kHitSeconds && !running) || sinceHit >= kHitSecondsMost) Finish();
    }
}

// Marked finished before anything is emitted, so a listener cannot end the same ball again. Where
// the band's front was not reached, the arrival is projected: from y 1.5 at -20 per second to a
// front at 1.1 takes 0.02 s after the last sample.
void NetsSession::Finish() {
    finished = true;
    // The band's front passed on the step of the contact, or the ball hit the stumps short of
    // it: the moment it would have got there, at its last pace.
    if (!bandAt && lastVy < 0 && Match) bandAt = lastT + (Match->Pitch().batLineY + Match->Pitch().hitBandHalf - lastY) / lastVy;
    // Measured from the ideal moment, the lead time before the ball's arrival: negative is early,
    // positive late, so lifting 0.03 s too soon gives -0.03. Without a swing or a known arrival it
    // stays empty and is logged as null.
    if (now.swung && bandAt) now.lift = static_cast<float>(liftedAt - (*bandAt - NetsTiming::kLeadSeconds));
    // Only a swing that met nothing gets a hint. It weighs where the ball was at the lift and
    // whether the shot reaches its line.
    if (now.swung && !now.connected)
        now.hint = MissHint::Verdict(ballYAtLift, Match ? Match->Pitch().batLineY + Match->Pitch().hitBandHalf : 0.0f,
                                     BatsmanManager::ShotReaches(now.shot, lineAtBat));
    balls++;
    const bool perfect = now.connected && now.timing == HitTiming::PERFECT;
    if (perfect) {
        perfects++;
        // The streak is raised before the comparison, so a fourth perfect in a row makes a best of
        // 3 into 4.
        bestStreak = std::max(bestStreak, ++streak);
    } else {
        streak = 0;
    }
    // The card reads this copy, which outlives the clearing of the current ball at the next reset.
    last = now;
    EventLog::Json lift = nullptr;
    if (now.lift) lift = *now.lift;
    const std::string shot = now.swung ? ShotName(now.shot) : std::string();
    EventLog::Json shotJson = nullptr;
    if (now.swung) shotJson = shot;
    EventLog::GetInstance().Emit("nets_ball", {{"bowler", BowlerName(now.bowler)},
                                               {"timing", now.TimingName()},
                                               {"lift", lift},
                                               {"shot", shotJson},
                                               {"connected", now.connected},
                                               {"hint", now.hint},
                                               {"bowled", now.bowled},
                                               {"balls", balls},
                                               {"perfect", perfects},
                                               {"bestStreak", bestStreak}});
    ShowSummary();
    // The order matters: listeners judge the ball first, and only then does BallDone let the match
    // go on to the next one.
    BallPlayed.Emit(last);
    BallDone.Emit();
}

// Draws the card from the last record and the totals, so both must be up to date before the call.
void NetsSession::ShowSummary() {
    if (Summary) Summary->SetShown(true);
    const NetsTiming::Place place = NetsTiming::Locate(last.lift, BarHalfWidth);
    if (Tick) {
        Tick->gameObject()->SetShown(place.zone != NetsTiming::Zone::NONE);
        Tick->gameObject()->localPosition = {place.tickX, 0};
    }
    if (ZoneText) {
        ZoneText->text = place.zone == NetsTiming::Zone::NONE ? "LEFT ALONE" : NetsTiming::ZoneName(place.zone);
        ZoneText->color = place.zone == NetsTiming::Zone::PERFECT ? kPerfectColour
                          : place.zone == NetsTiming::Zone::EARLY ? kEarlyColour
                          : place.zone == NetsTiming::Zone::LATE  ? kLateColour
                                                                  : kPale;
    }
    if (TimingText) TimingText->text = place.text;
    if (ShotText) ShotText->text = last.swung ? ShotName(last.shot) + (last.connected ? "" : "  -  NOT MET") : "NO SHOT";
    if (Arrow) {
        Arrow->SetShown(last.swung);
        Arrow->localRotation = last.angle;
    }
    if (HintText) {
        std::string hint;
        if (last.hint == "EARLY") hint = "EARLY: the swing was over too soon. Lift later.";
        else if (last.hint == "LATE") hint = "LATE: the ball was at the bat already. Lift sooner.";
        else if (last.hint == "MISSED") hint = "MISSED: that shot does not reach the ball's line.";
        // Being bowled is put before the reason if there is one, and stands alone when the ball
        // was left.
        if (last.bowled) hint = hint.empty() ? "BOWLED!" : "BOWLED! " + hint;
        HintText->text = hint;
        HintText->gameObject()->SetShown(!hint.empty());
    }
    if (CountText) {
        char text[96];
        std::snprintf(text, sizeof text, "BALLS %d   PERFECT %d   BEST STREAK %d", balls, perfects, bestStreak);
        CountText->text = text;
    }
}

// Builds only the objects. The session has no ball, batsman or match until ConnectNets is called.
NetsSession* BuildNetsHud(GameObject* ui, MatchMode::Bowling bowling) {
    GameObject* root = ui::AddChild(ui, "Nets", {0, 0});
    root->SetDrawLayer(DrawLayer::Hud);
    auto* nets = root->AddComponent<NetsSession>();
    // The bowler pick, along the top left of the pause button.
    static constexpr const char* kPicks[3] = {"FAST", "OFF SPIN", "MIXED"};
    for (int i = 0; i < 3; i++) {
        // The centres come to -190, -66 and 58, which leaves gaps of 8 between buttons 116 wide.
        Image* b = ui::AddImage(root, std::string("Btn") + (i == 0 ? "Fast" : i == 1 ? "OffSpin" : "Mixed"),
                                {-190.0f + i * 124.0f, 432}, {116, 46}, kUnpicked);
        ui::Label(b->gameObject(), "Caption", kPicks[i], {0, 0}, {112, 40}, 20, Color::White(), true);
        b->raycastTarget = true;
        auto* button = b->gameObject()->AddComponent<Button>();
        // The button's index is the enum's value, so names, captions and the enum must keep one
        // order; ShowBowlerPick relies on it too.
        const auto pick = static_cast<MatchMode::Bowling>(i);
        button->AddListener([nets, pick] { nets->ChooseBowler(pick); });
        nets->BowlerButtons[i] = b;
    }
    // Comes after the buttons are stored, so that the picked one is coloured at once.
    nets->SetBowling(bowling);
    ui::Label(root, "Title", "THE NETS: PICK THE BOWLER", {-66, 397}, {360, 22}, 15, kPale, true);
    // The summary of the last ball, between the pick and the next-ball panel.
    GameObject* card = ui::AddChild(root, "Summary", {0, 296});
    nets->Summary = card;
    Image* back = ui::AddImage(card, "Back", {0, 0}, {530, 176}, {0.03f, 0.06f, 0.18f, 0.85f});
    back->raycastTarget = false;
    nets->CountText = ui::Label(card, "Count", "", {0, 66}, {510, 26}, 19, kGold, true);
    // The bar: EARLY, the PERFECT band, LATE.
    const float half = nets->BarHalfWidth;
    GameObject* bar = ui::AddChild(card, "TimingBar", {0, 32});
    // The edges use the same half width that ShowSummary gives to Locate, so the tick and the
    // coloured zones share one scale.
    const float e = NetsTiming::EdgeX(NetsTiming::kEarlyEdge, half), l = NetsTiming::EdgeX(NetsTiming::kLateEdge, half);
    // Places a zone by its two ends: from -100 to -40 gives a centre of -70 and a width of 60.
    auto zone = [&](const char* name, const char* caption, float from, float to, Color c) {
        Image* z = ui::AddImage(bar, name, {(from + to) / 2, 0}, {to - from, 26}, c);
        z->raycastTarget = false;
        ui::Label(z->gameObject(), "Caption", caption, {0, 0}, {to - from, 24}, 14, Color::White(), true);
    };
    zone("Early", "EARLY", -half, e, kEarlyColour);
    zone("Perfect", "PERFECT", e, l, kPerfectColour);
    zone("Late", "LATE", l, half, kLateColour);
    nets->Tick = ui::AddImage(bar, "Tick", {0, 0}, {6, 42}, Color::White());
    nets->Tick->raycastTarget = false;
    nets->ZoneText = ui::Label(card, "Zone", "", {-120, -2}, {220, 30}, 24, kPale, true);
    nets->TimingText = ui::Label(card, "Lift", "", {90, -2}, {220, 30}, 24, Color::White(), true);
    nets->ShotText = ui::Label(card, "Shot", "", {-30, -34}, {440, 26}, 20, Color::White(), true);
    nets->HintText = ui::Label(card, "Hint", "", {-30, -62}, {460, 22}, 15, kGold);
    // The swipe's direction: an arrow turned to it, in a box at the right.
    Image* box = ui::AddImage(card, "SwipeBox", {226, -42}, {64, 64}, {0.12f, 0.17f, 0.36f, 1});
    box->raycastTarget = false;
    GameObject* arrow = ui::AddChild(box->gameObject(), "Arrow", {0, 0});
    Image* shaft = ui::AddImage(arrow, "Shaft", {-4, 0}, {36, 6}, Color::White());
    Image* head = ui::AddImage(arrow, "Head", {18, 0}, {14, 16}, kGold);
    shaft->raycastTarget = head->raycastTarget = false;
    nets->Arrow = arrow;
    return nets;
}

// Ball, batting and bowler may be null; the signals of a missing one are simply not connected.
void ConnectNets(NetsSession& nets, GamePlayController& gc, BallDynamics* ball, BattingControl* batting,
                 BowlerManager* bowler) {
    nets.BallRef = ball;
    nets.Batting = batting;
    nets.Bowler = bowler;
    nets.Match = &gc;
    // The session chooses the bowler in ApplyBowler, so the manager's own change by over is
    // switched off.
    if (bowler) bowler->ChangesByOver = false;
    NetsSession* n = &nets;
    gc.BallCycleReset.Connect(nets, [n] { n->OnReset(); });
    gc.ContactTiming.Connect(nets, [n](HitTiming::_HIT_TIMING t) { n->OnContact(t); });
    if (ball) ball->Result.Connect(nets, [n](int, OutType::_OUT_TYPE out, int, float) { n->OnBallResult(out == OutType::BOWLED); });
    if (batting) batting->ShotSwiped.Connect(nets, [n](int shot, float angle, double at) { n->OnShot(shot, angle, at); });
    // Hands the match the signal that ends a ball, so the next one waits for Finish.
    gc.EndBallWhenDone(nets.BallDone);
    // Runs once the bowler is bound, so the first ball already follows the pick without waiting
    // for a reset.
    nets.ApplyBowler();
}
