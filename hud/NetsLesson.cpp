/*
 * Leads the player through a fixed row of batting tasks in the nets, one judged ball at a time.
 * NetsSession publishes each finished ball; the lesson checks it against the current step and then
 * ends the step, counts a miss or marks the answer as due. The reset before the next ball turns a
 * due answer into a slowed delivery, so verdict and reset have to come in that order. The panel is
 * redrawn from the step, the miss count and the answer flags after each of these events. The nets'
 * own display must be built first, because the builder here hides parts of it.
 */
#include "hud/NetsLesson.h"

#include <cmath>

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "art/HudPictures.h"
#include "game/StoredKeys.h"
#include "match/BallProps.h"
#include "match/BatsmanManager.h"
#include "match/GamePlayController.h"
#include "prefs/PlayerPrefs.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace {
constexpr Color kPale{0.85f, 0.90f, 1.0f, 1};
constexpr Color kGold{0.98f, 0.80f, 0.25f, 1};

struct StepText {
    const char* name;
    const char* title;
    const char* line;
    const char* answer;  // the line while the answer's ball comes at half speed
};
// Indexed by the step number, so the order here has to match the cases in CurrentWish, ShowStep
// and Judge.
constexpr StepText kStepTexts[NetsLesson::kSteps] = {
    {"straight_drive", "STRAIGHT DRIVE", "Swipe straight up to drive the ball back past the bowler.",
     "Watch it slowly: swipe straight up as the ball comes."},
    {"perfect", "LIFT ON THE BOUNCE", "Lift your finger as the ball bounces on the yellow marker: PERFECT.",
     "Watch it slowly: lift just as it lands on the marker."},
    {"off_and_leg", "OFF SIDE, LEG SIDE", "Swipe right for a cover drive, up and left for a pull.",
     "Watch it slowly: right for the cover drive, up-left to pull."},
    {"shot_types", "SHOT TYPES", "Round button: LOFTED clears the field, GROUNDED is safe. Hit one of each.",
     "Watch it slowly: pick the type first, then swipe."},
    {"running", "RUNNING", "After a hit tap the run button, then tap it again to turn back.",
     "Watch it slowly: tap RUN after the hit, then tap again."},
};
}  // namespace

// Also takes kSteps, the value of the step once the lesson is over, and gives "done" instead of
// reading past the table.
const char* NetsLesson::StepName(int s) { return s >= 0 && s < kSteps ? kStepTexts[s].name : "done"; }

// A step of two parts asks for the part still missing: step 2 wants 15 degrees until the cover
// drive is done, then 145 for the pull. Steps 0 and 1 keep the defaults of Wish, and a finished
// lesson returns it inactive.
NetsLesson::Wish NetsLesson::CurrentWish() const {
    Wish w;
    if (Done()) return w;
    w.active = true;
    switch (step) {
        case 2:
            w.angle = coverDone ? 145 : 15;
            break;
        case 3:
            w.shotType = loftedDone ? BattingControl::GROUNDED : BattingControl::LOFTED;
            break;
        case 4:
            w.runAndTurnBack = true;
            break;
        default:
            break;
    }
    return w;
}

void NetsLesson::Started() {
    ShowStep();
    EventLog::GetInstance().Emit("lesson_started", {{"steps", kSteps}});
}

// Redraws everything from the current state, so it can be called again at any time; each widget
// may be missing.
void NetsLesson::ShowStep() {
    if (Done()) {
        if (Title) Title->text = "WELL BATTED!";
        if (Line) Line->text = "The lesson is done. Bat on here, or pause and QUIT for home.";
        if (Tries) Tries->text = "";
        for (GameObject* o : {Arrow, SecondArrow, Marker})
            if (o) o->SetShown(false);
        return;
    }
    const StepText& t = kStepTexts[step];
    if (Title) Title->text = std::to_string(step + 1) + "/" + std::to_string(kSteps) + "  " + t.title;
    if (Line) Line->text = answering ? t.answer : t.line;
    // The count is empty before the first miss, then reads for example "MISSES 2/5".
    if (Tries) Tries->text = fails > 0 ? "MISSES " + std::to_string(fails) + "/" + std::to_string(kFailsBeforeAnswer) : "";
    // The picture: the swipe's direction as an arrow (two for the two sides), the marker for the lift.
    const Wish w = CurrentWish();
    if (Arrow) {
        Arrow->SetShown(step != 1);
        // The arrow is built pointing right, so 90 points up and 15 slightly above the right.
        Arrow->localRotation = step == 2 ? 15 : step == 4 ? 60 : 90;
    }
    if (SecondArrow) {
        SecondArrow->SetShown(step == 2);
        SecondArrow->localRotation = 145;
    }
    if (Marker) Marker->SetShown(step == 1);
    (void)w;
}

// Not a pure check: on steps 2 and 3 it records which part was done, so it must run exactly once
// for each ball.
NetsLesson::Verdict NetsLesson::Judge(const NetsSession::Ball& b) {
    // Shots 8 to 15 are the lofted forms of 0 to 7, so a lofted shot 10 counts as 2 and passes the
    // same step.
    auto family = [](int shot) { return shot >= 8 && shot < 16 ? shot - 8 : shot; };
    // A step of two parts: a ball that does the part still missing is no miss.
    auto part = [](bool& done, bool other) {
        // Repeating a part already done is a miss: a second cover drive while the pull is missing
        // adds to the fails.
        if (done) return Verdict::MISS;
        done = true;
        return other ? Verdict::PASSED : Verdict::PROGRESS;
    };
    switch (step) {
        case 0: return b.connected && family(b.shot) == BatsmanManager::NORMAL_STRAIGHT_DRIVE ? Verdict::PASSED : Verdict::MISS;
        case 1: return b.connected && b.timing == HitTiming::PERFECT ? Verdict::PASSED : Verdict::MISS;
        case 2:
            if (b.connected && family(b.shot) == BatsmanManager::NORMAL_COVER_DRIVE) return part(coverDone, pullDone);
            if (b.connected && family(b.shot) == BatsmanManager::NORMAL_PULL) return part(pullDone, coverDone);
            return Verdict::MISS;
        case 3:
            if (b.connected && b.shotType == BattingControl::LOFTED) return part(loftedDone, groundedDone);
            if (b.connected && b.shotType == BattingControl::GROUNDED) return part(groundedDone, loftedDone);
            return Verdict::MISS;
        case 4: return b.ran && b.turnedBack ? Verdict::PASSED : Verdict::MISS;
        default: return Verdict::MISS;
    }
}

// The pass is tested first, so an answer's ball played well still ends its step as passed.
// Otherwise that ball ends the step as failed, even if it did one part of two. On ordinary balls
// only a MISS raises the count, PROGRESS leaves it alone, and the fifth miss makes the answer due.
void NetsLesson::OnBall(const NetsSession::Ball& ball) {
    if (Done()) return;
    const Verdict v = Judge(ball);
    if (v == Verdict::PASSED) {
        EndStep(true);
    } else if (answering) {
        EndStep(false);  // the answer was shown: on to the next step
    } else if (v == Verdict::MISS && ++fails >= kFailsBeforeAnswer) {
        answerDue = true;
    }
    ShowStep();
}

// Logs before the step moves on, so number and name belong to the step that ended. The lesson is
// stored as done after the last step whether or not that step was passed.
void NetsLesson::EndStep(bool passed) {
    EventLog::GetInstance().Emit("lesson_step", {{"step", step + 1}, {"name", StepName(step)}, {"passed", passed}});
    step++;
    fails = 0;
    answerDue = answering = false;
    if (!Done()) return;
    {
        PlayerPrefs::Step save;
        PlayerPrefs::GetInstance().SetInt(StoredKeys::LessonDoneKey(), 1);
        PlayerPrefs::GetInstance().Save();
    }
    EventLog::GetInstance().Emit("lesson_done", {});
    // Gives back the bowler buttons that BuildNetsLesson hid.
    if (NetsSession* nets = Nets.Get())
        for (Image* b : nets->BowlerButtons)
            if (b) b->gameObject()->SetShown(true);
}

// The answer stays due until EndStep clears both flags, so a reset without a judged ball in
// between gives the slow ball again. The time scale is set on each reset, which brings the clock
// back to 1.0 after the answer: fifth miss, reset at 0.5, ball judged, reset at 1.0.
void NetsLesson::OnReset() {
    answering = answerDue;
    if (GameObject* ground = FieldGround.Get()) ground->OwnClock().SetTimeScale(answering ? kAnswerTimeScale : 1.0f);
    if (answering) EventLog::GetInstance().Emit("lesson_answer", {{"step", step + 1}, {"name", StepName(step)}, {"timeScale", kAnswerTimeScale}});
    ShowStep();
}

void NetsLesson::FixedStep() {
    // The marker of the lift step flashes, as the pitch's marker does at the bounce.
    if (!Marker || !Marker->IsShown()) return;
    flash += Time::FixedDeltaTime();
    // Swells between 0.85 and 1.10 of full size, about once every 0.8 seconds.
    const float s = 0.85f + 0.25f * std::fabs(std::sin(flash * 4.0f));
    Marker->localScale = {s, s};
}

// Needs the nets' display already built under UI: it hides the three bowler buttons and looks up
// "Nets/Title" there.
NetsLesson* BuildNetsLesson(GameObject* ui, NetsSession& nets, GamePlayController& gc, GameObject* fieldGround,
                            BattingControl* batting) {
    GameObject* panel = ui::AddChild(ui, "Lesson", {-46, 426});
    panel->SetDrawLayer(DrawLayer::Hud);
    auto* lesson = panel->AddComponent<NetsLesson>();
    lesson->Panel = panel;
    lesson->Nets = &nets;
    lesson->FieldGround = fieldGround;
    lesson->Batting = batting;
    Image* back = ui::AddImage(panel, "Back", {0, 0}, {440, 86}, {0.07f, 0.11f, 0.27f, 0.94f});
    back->raycastTarget = false;
    // The picture at the left: arrows of the swipe, or the marker.
    Image* box = ui::AddImage(panel, "Picture", {-180, 0}, {70, 70}, {0.12f, 0.17f, 0.36f, 1});
    box->raycastTarget = false;
    // Shaft and head lie along the x axis, the head at the right end, so turning the parent object
    // by the swipe's angle aims the arrow.
    auto arrow = [&](const char* name) {
        GameObject* a = ui::AddChild(box->gameObject(), name, {0, 0});
        Image* shaft = ui::AddImage(a, "Shaft", {-4, 0}, {40, 6}, Color::White());
        Image* head = ui::AddImage(a, "Head", {20, 0}, {14, 16}, kGold);
        shaft->raycastTarget = head->raycastTarget = false;
        return a;
    };
    lesson->Arrow = arrow("Arrow");
    lesson->SecondArrow = arrow("SecondArrow");
    // The pitch's own marker, with the white ring of the bounce round it.
    GameObject* marker = ui::AddChild(box->gameObject(), "Marker", {0, 0});
    BallProps::MakePitchMarker(marker, "Spot");
    Image* ring = ui::Picture(marker, "Ring", HudPictures::kRing, {0, 0});
    ring->raycastTarget = false;
    ring->gameObject()->localScale = {0.3f, 0.3f};
    lesson->Marker = marker;
    lesson->Title = ui::Label(panel, "Title", "", {40, 26}, {350, 28}, 20, kGold, true);
    lesson->Line = ui::Label(panel, "Line", "", {40, -6}, {350, 40}, 15, Color::White());
    lesson->Tries = ui::Label(panel, "Tries", "", {140, -33}, {150, 18}, 13, kPale, true);
    // The lesson bowls fast and owns the top row: the bowler pick comes back once it is done.
    nets.SetBowling(MatchMode::Bowling::FAST);
    for (Image* b : nets.BowlerButtons)
        if (b) b->gameObject()->SetShown(false);
    if (GameObject* title = ui->Find("Nets/Title")) title->SetShown(false);
    NetsLesson* l = lesson;
    // BallPlayed is emitted before BallDone ends the ball, so the verdict is in before OnReset
    // decides on the next ball's speed.
    nets.BallPlayed.Connect(*lesson, [l](const NetsSession::Ball& b) { l->OnBall(b); });
    gc.BallCycleReset.Connect(*lesson, [l] { l->OnReset(); });
    return lesson;
}
