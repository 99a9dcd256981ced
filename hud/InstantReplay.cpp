#include "hud/InstantReplay.h"

#include <algorithm>
#include <string>

#include "animation/AnimationManager.h"
#include "animation/FrameManager.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/SceneClock.h"
#include "core/Time.h"
#include "hud/BallResult.h"
#include "match/GamePlayController.h"
#include "platform/Application.h"
#include "prefs/PlayerPrefs.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

// ---- the tape ----

namespace {
// Field objects that never move: the grass and the pitch with its creases.
bool StandsStill(const GameObject& o) { return o.Name() == "Outfield" || o.Name() == "Pitch"; }

// A frame object of a flip-book: only its shown flag changes.
bool IsFlipBookFrame(const GameObject& o) {
    const GameObject* p = o.Parent();
    if (!p || !o.GetComponent<FrameManager>()) return false;
    return p->GetComponent<AnimationManager>() != nullptr;
}

void List(GameObject* o, std::vector<GameObject*>& out, std::vector<bool>& frame) {
    if (StandsStill(*o)) return;
    const bool isFrame = IsFlipBookFrame(*o);
    out.push_back(o);
    frame.push_back(isFrame);
    if (isFrame) return;  // what is under a frame moves with it
    for (auto& child : o->Children()) List(child.get(), out, frame);
}
}  // namespace

void ReplayTape::Track(GameObject* ground) {
    if (tracked || !ground || capacity <= 0) return;
    std::vector<bool> frame;
    List(ground, objects, frame);
    for (size_t i = 0; i < objects.size(); i++) {
        ids.push_back(objects[i]->Id());
        Graphic* g = objects[i]->GetComponent<Graphic>();
        graphics.push_back(g);
        images.push_back(dynamic_cast<Image*>(g));
        if (!frame[i]) poseOf.push_back(static_cast<int>(i));
    }
    words = (objects.size() + 63) / 64;
    const size_t rows = static_cast<size_t>(capacity) + 1;  // the last row is the snapshot
    poses.assign(rows * poseOf.size(), Pose{});
    shown.assign(rows * words, 0);
    tracked = true;
    Log::Debug("replay: " + std::to_string(objects.size()) + " objects taped, " + std::to_string(poseOf.size()) +
               " with poses; the ring of " + std::to_string(capacity) + " steps takes " + std::to_string(Bytes()) +
               " bytes");
}

size_t ReplayTape::Bytes() const {
    return poses.capacity() * sizeof(Pose) + shown.capacity() * sizeof(uint64_t);
}

void ReplayTape::BeginBall() {
    recorded = 0;
    contactAt = outcomeAt = -1;
    recording = tracked;
}

void ReplayTape::MarkContact() {
    if (recording && contactAt < 0) contactAt = recorded;
}

void ReplayTape::MarkOutcome() {
    if (recording && outcomeAt < 0) outcomeAt = recorded;
}

void ReplayTape::RecordStep() {
    if (!recording) return;
    if (outcomeAt >= 0 && recorded >= outcomeAt + kOutcomeTail) {
        recording = false;
        return;
    }
    Store(static_cast<size_t>(recorded % capacity));
    recorded++;
}

void ReplayTape::Store(size_t row) {
    Pose* p = &poses[row * poseOf.size()];
    for (size_t k = 0; k < poseOf.size(); k++) {
        const size_t i = static_cast<size_t>(poseOf[k]);
        const GameObject* o = objects[i];
        p[k].position = o->localPosition;
        p[k].scale = o->localScale;
        p[k].rotation = o->localRotation;
        p[k].alpha = graphics[i] ? graphics[i]->color.a : 1.0f;
        p[k].flipX = images[i] && images[i]->flipX;
    }
    uint64_t* bits = &shown[row * words];
    std::fill(bits, bits + words, 0ull);
    for (size_t i = 0; i < objects.size(); i++)
        if (objects[i]->IsShownSelf()) bits[i / 64] |= 1ull << (i % 64);
}

void ReplayTape::Load(size_t row) {
    if (!live) return;
    const Pose* p = &poses[row * poseOf.size()];
    for (size_t k = 0; k < poseOf.size(); k++) {
        const size_t i = static_cast<size_t>(poseOf[k]);
        GameObject* o = objects[i];
        o->localPosition = p[k].position;
        o->localScale = p[k].scale;
        o->localRotation = p[k].rotation;
        if (graphics[i]) graphics[i]->color.a = p[k].alpha;
        if (images[i]) images[i]->flipX = p[k].flipX;
    }
    const uint64_t* bits = &shown[row * words];
    for (size_t i = 0; i < objects.size(); i++) {
        const bool on = (bits[i / 64] >> (i % 64)) & 1;
        if (objects[i]->IsShownSelf() != on) objects[i]->SetShown(on);
    }
}

int64_t ReplayTape::End() const {
    int64_t e = recorded;
    if (outcomeAt >= 0) e = std::min(e, outcomeAt + kOutcomeTail);
    return e;
}

int64_t ReplayTape::First() const { return std::max<int64_t>(0, recorded - capacity); }

const ReplayTape::Pose& ReplayTape::PoseAt(int64_t s, int i) const {
    const size_t row = static_cast<size_t>(s % capacity);
    const auto at = std::find(poseOf.begin(), poseOf.end(), i);
    return poses[row * poseOf.size() + static_cast<size_t>(at - poseOf.begin())];
}

void ReplayTape::Apply(int64_t s) {
    if (s < First() || s >= End()) return;
    Load(static_cast<size_t>(s % capacity));
}

void ReplayTape::Snapshot() {
    // An object gone since the listing (none is, in a match) would leave a dangling pointer: the
    // playback is then left out rather than risked.
    live = true;
    for (size_t i = 0; i < objects.size() && live; i++) live = GameObject::Find(ids[i]) == objects[i];
    if (!live) {
        Log::Warn("replay: a taped object is gone; no replay");
        return;
    }
    Store(static_cast<size_t>(capacity));
}

void ReplayTape::Restore() { Load(static_cast<size_t>(capacity)); }

void ReplayRecorder::FixedStep() {
    if (InstantReplay* r = Replay.Get()) r->Tape().RecordStep();
}

// ---- the display ----

namespace {
constexpr Color kBadgeRed{0.80f, 0.10f, 0.12f, 0.92f};
constexpr Color kLine{0.98f, 0.80f, 0.25f, 1};
constexpr const char* kAutoReplayKey = "auto_replay";
}  // namespace

const char* InstantReplay::ReasonName(Reason r) {
    switch (r) {
        case Reason::Six: return "six";
        case Reason::Four: return "four";
        case Reason::Wicket: return "wicket";
        case Reason::Asked: return "asked";
        default: return "none";
    }
}

bool InstantReplay::AutoReplayOn() {
    const std::string set = Application::GetInstance().Setting("auto-replay");
    if (set == "0" || set == "1") return set == "1";
    return PlayerPrefs::GetInstance().GetFlag(kAutoReplayKey, true);
}

void InstantReplay::SetAutoReplay(bool on) {
    // The player's own choice holds over the run's setting from now on.
    Application::GetInstance().settings.erase("auto-replay");
    auto& prefs = PlayerPrefs::GetInstance();
    prefs.SetInt(kAutoReplayKey, on ? 1 : 0);
    prefs.Save();
    EventLog::GetInstance().Emit("auto_replay", {{"on", on}});
}

InstantReplay* InstantReplay::Create(GameObject* parent, int ring) {
    GameObject* root = ui::AddChild(parent, "InstantReplay", {0, 0});
    // A tap anywhere under the HUD skips a replay (the pause button, over it, still pauses).
    Image* dim = ui::AddImage(root, "SkipCatcher", {0, 0}, {540, 960}, {0, 0, 0, 0});
    dim->raycastTarget = true;
    Image* badgeBack = ui::AddImage(root, "Badge", {-175, 268}, {150, 44}, kBadgeRed);
    badgeBack->raycastTarget = false;
    ui::Label(badgeBack->gameObject(), "Caption", "REPLAY", {0, 2}, {150, 40}, 28, Color::White(), true);
    Image* track = ui::AddImage(root, "Progress", {0, -300}, {440, 6}, {1, 1, 1, 0.25f});
    track->raycastTarget = false;
    Image* line = ui::AddImage(track->gameObject(), "Line", {0, 0}, {440, 6}, kLine);
    line->raycastTarget = false;
    line->fillMethod = Image::FillMethod::Horizontal;
    line->fillAmount = 0;
    // The REPLAY offer, under the ball's result while it shows.
    Image* offerBack = ui::AddImage(root, "Offer", {0, -10}, {170, 50}, kBadgeRed);
    ui::Label(offerBack->gameObject(), "Caption", "REPLAY", {0, 2}, {170, 44}, 28, Color::White(), true);

    auto* r = root->AddComponent<InstantReplay>();
    r->tape.Reserve(ring);
    r->badge = badgeBack->gameObject();
    r->progress = line;
    r->catcher = dim->gameObject();
    r->offer = offerBack->gameObject();
    r->progressTrack = track->gameObject();
    dim->gameObject()->AddComponent<Button>()->AddListener([r] { r->Skip(); });
    offerBack->gameObject()->AddComponent<Button>()->AddListener([r] { r->Ask(); });
    for (GameObject* o : {r->catcher, r->badge, track->gameObject(), r->offer}) o->SetShown(false);
        return r;
}

void InstantReplay::Created() { gameObject()->OwnClock(); }

// The field's actors come before the canvas, so they have made their pieces (the ball its trail
// marks) by now: the tape lists them and takes its memory as the match comes up.
void InstantReplay::Started() {
    tape.Track(field.Get());
    StartSequence(HandBack());
}

void InstantReplay::SetField(GameObject* ground, GamePlayController* controller) {
    field = ground;
    match = controller;
    if (controller) controller->SetReplayStage(gameObject());
}

void InstantReplay::Follow(BallResult& shown) {
    result = &shown;
    shown.ResultShown.Connect(*this, [this] { OnResultShown(); });
}

void InstantReplay::OnRelease() {
    if (playing) return;
    if (!tape.Tracked()) tape.Track(field.Get());
    tape.BeginBall();
    pending = Reason::None;
    outcomeSeen = false;
    ballNumber++;
}

void InstantReplay::OnContact() { tape.MarkContact(); }

void InstantReplay::OnOutcome(int runs) {
    if (outcomeSeen || playing) return;
    outcomeSeen = true;
    tape.MarkOutcome();
    pending = runs == 6 ? Reason::Six : runs == 4 ? Reason::Four : runs < 0 ? Reason::Wicket : Reason::None;
    ShowOffer(tape.Playable());
}

bool InstantReplay::Offered() const { return offer && offer->IsShownSelf(); }

void InstantReplay::ShowOffer(bool shown) {
    if (offer) offer->SetShown(shown);
}

void InstantReplay::OnResultShown() {
    ShowOffer(false);
    if (playing) return;
    if (pending != Reason::None && AutoReplayOn() && Start(pending)) return;
    Done.Emit();
}

bool InstantReplay::Ask() {
    if (playing || !Offered()) return false;
    ShowOffer(false);
    // The result gives way to the replay; the replay's end ends the ball.
    if (BallResult* r = result.Get()) r->Dismiss();
    if (Start(Reason::Asked)) return true;
    Done.Emit();
    return false;
}

bool InstantReplay::Start(Reason why) {
    if (!tape.Playable()) return false;
    tape.Snapshot();
    first = tape.First();
    end = tape.End();
    const int64_t contact = tape.Contact();
    auto cost = [contact](int64_t s) -> int64_t { return contact >= 0 && s >= contact ? 2 : 1; };
    totalLoopSteps = 0;
    for (int64_t s = first; s < end; s++) totalLoopSteps += cost(s);
    // A ball too long for the replay starts later: its outcome is what is kept.
    while (totalLoopSteps > kMaxLoopSteps && first < end) totalLoopSteps -= cost(first++);
    if (first >= end) return false;
    cursor = first;
    loopSteps = 0;
    playing = true;
    asked = why == Reason::Asked;
    if (GamePlayController* gc = match.Get()) gc->HoldFieldForReplay(true);
    SceneClock& clock = gameObject()->OwnClock();
    clock.SetTimeScale(contact >= 0 && first >= contact ? 0.5f : 1.0f);
    for (GameObject* o : {catcher, badge, progressTrack}) if (o) o->SetShown(true);
    if (progress) progress->fillAmount = 0;
    tape.Apply(cursor);
    startFrame = Time::FrameCount();
    startStep = Time::FixedStepCount();
    handBackDue = true;
    EventLog::GetInstance().Emit("replay_started", {{"reason", ReasonName(why)}, {"ball", ballNumber}});
    return true;
}

void InstantReplay::FixedStep() {
    if (!playing) return;
    const int64_t contact = tape.Contact();
    loopSteps += contact >= 0 && cursor >= contact ? 2 : 1;
    cursor++;
    if (cursor >= end) {
        Finish(false);
        return;
    }
    if (contact >= 0 && cursor >= contact) gameObject()->OwnClock().SetTimeScale(0.5f);
    tape.Apply(cursor);
    if (progress && totalLoopSteps > 0)
        progress->fillAmount = std::min(1.0f, static_cast<float>(loopSteps) / static_cast<float>(totalLoopSteps));
}

void InstantReplay::Skip() {
    if (playing) Finish(true);
}

bool InstantReplay::BackKey() {
    if (!playing) return false;
    Finish(true);
    return true;
}

void InstantReplay::Finish(bool skipped) {
    playing = false;
    tape.Restore();
    gameObject()->OwnClock().SetTimeScale(1);
    for (GameObject* o : {catcher, badge, progressTrack}) if (o) o->SetShown(false);
    if (GamePlayController* gc = match.Get()) gc->HoldFieldForReplay(false);
    EventLog::GetInstance().Emit("replay_ended", {{"skipped", skipped}});
    pending = Reason::None;
}

// The match goes on where it would have without the replay: in the same pass of a frame as the
// result display would have handed it back, and a whole number of 0.1 s later (6 frames and 5
// steps at 60 Hz), so the frames fall on the fixed steps as they did and a seeded run plays the
// same balls with replays on or off. At other frame rates it waits a second at most for that.
// One sequence for the scene's life, made when it starts: a replay makes none.
Sequence InstantReplay::HandBack() {
    int extra = 0;
    for (;;) {
        co_await WaitFrameTime();
        if (!handBackDue || playing) continue;
        const bool aligned = (Time::FrameCount() - startFrame) % 6 == 0 && (Time::FixedStepCount() - startStep) % 5 == 0;
        if (!aligned && ++extra <= 60) continue;
        extra = 0;
        handBackDue = false;
        Done.Emit();
    }
}
