#include "AnimationManager.h"

#include <algorithm>
#include <cassert>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Sequence.h"
#include "core/Time.h"

namespace {
// Game time moves in whole fixed steps; this keeps a stay time that ends exactly on a step from
// being a step late through float rounding.
constexpr double kScheduleSlack = 1e-4;

// Walks depth first in child order, and that order becomes the playing order. A hidden child is
// left out together with everything below it.
void CollectFrames(const GameObject& obj, std::vector<FrameManager*>& out) {
    for (auto& child : obj.Children()) {
        if (!child->IsShownSelf() || child->IsDestroyed()) continue;
        for (auto& c : child->Components())
            if (auto* f = dynamic_cast<FrameManager*>(c.get())) out.push_back(f);
        CollectFrames(*child, out);
    }
}
}  // namespace

AnimationManager* AnimationManager::Create(GameObject* parent, const std::string& name,
                                           const std::vector<FrameSpec>& frames) {
    if (!parent) return nullptr;
    GameObject* obj = parent->CreateChild(name);
    for (size_t i = 0; i < frames.size(); i++) {
        // Pads to two digits: Frame07, Frame12.
        std::string frameName = i < 10 ? "Frame0" : "Frame";
        frameName += std::to_string(i);
        obj->CreateChild(std::move(frameName))->AddComponent<FrameManager>(frames[i].stayTime, frames[i].eventKey, frames[i].sprite);
    }
    // Added after the frames, because Created collects the children it finds.
    return obj->AddComponent<AnimationManager>();
}

void AnimationManager::Created() {
    ReserveSequences(8);
    FrameList.clear();
    // Shown is judged below this object only: the figure itself may well start hidden.
    CollectFrames(*gameObject(), FrameList);
    totalFrames = static_cast<int>(FrameList.size());
    totalTime = SumStays(totalFrames - 1);
    attachedListener.Reset();
    curIndex = 0;
    Reset();
}

void AnimationManager::Disabled() {
    // The engine has ended the play; say so.
    playing = false;
    // Lets a play that is inside a listener call see that it has ended, should the listener be
    // what disabled this object.
    playGeneration++;
}

void AnimationManager::Init(Color color, const std::shared_ptr<const Material>& targetMaterial,
                            AnimEventListener* listener, const std::vector<_EventData>& events) {
    for (int i = 0; i < totalFrames; i++) {
        ShowFrame(i, false);
        FrameList[i]->LoadFrameData(color, targetMaterial);
    }
    for (const auto& e : events) {
        if (e.frame_id < 0 || e.frame_id >= totalFrames) {
            Log::Warn("animation '" + gameObject()->Name() + "': no frame " + std::to_string(e.frame_id) +
                      " for event '" + e.event_key + "'");
            // Stops a debug build; with asserts compiled out the event is skipped.
            assert(!"event for a frame the animation does not have");
            continue;
        }
        FrameList[e.frame_id]->SetEvent(e.event_key);
    }
    // Passing null keeps the listener attached earlier.
    if (listener) SetListener(listener);
    totalTime = SumStays(totalFrames - 1);
}

double AnimationManager::Now() const {
    const SceneClock* clock = RunsOn();
    return clock ? clock->Now() : Time::GameTime();
}

void AnimationManager::PlayAnim(bool loop) { PlayAnimFrom(loop, Time::GameTime()); }

void AnimationManager::PlayAnimFrom(bool loop, double startedAt) {
    Reset();
    Loop = loop;
    if (totalFrames == 0) {
        if (!reportedEmpty)
            Log::Warn("animation '" + gameObject()->Name() + "' has no frames; nothing plays");
        reportedEmpty = true;
        return;
    }
    ShowFrame(0, true);
    playing = true;
    const uint64_t generation = playGeneration;
    // STARTEDAT is on the loop's time; the schedule runs on the clock, which lags the loop's by
    // the steps it did not take.
    const double now = Now();
    const double lag = Time::GameTime() - now;
    double due = std::min(startedAt - lag, now) + StayOf(0);
    // Catch up with the clock now, so the first contact test after the start sees the right frame.
    for (int passed = 0; due <= now + kScheduleSlack && passed < totalFrames; passed++) {
        if (!NextFrame(generation)) return;
        due += StayOf(curIndex);
    }
    StartSequence(PlayFrames(generation, due));
}

void AnimationManager::Reset() {
    StopPlay();
    curIndex = 0;
    for (int i = 0; i < totalFrames; i++) ShowFrame(i, false);
}

// Unlike Reset, leaves the current frame visible. The next PlayAnim starts again from frame 0.
void AnimationManager::PauseAnim() { StopPlay(); }

void AnimationManager::StopPlay() {
    playing = false;
    // Stopping the sequences is not enough when the stop comes from a listener, as NextFrame is
    // then still running and has to find out.
    playGeneration++;
    StopAllSequences();
}

void AnimationManager::SetListener(AnimEventListener* listener) { attachedListener = listener; }

bool AnimationManager::isListenerAttached() const { return attachedListener.Get() != nullptr; }

// Counts the stay of frame FID itself: with stays 0.1, 0.2 and 0.3, frame 1 gives 0.3.
// GetTimeTillEvent stops before the event's frame, so an event on frame 1 gives 0.1.
float AnimationManager::GetTimeTillFrame(int fid) const {
    if (fid < 0) return 0;
    if (fid >= totalFrames) {
        Log::Warn("animation '" + gameObject()->Name() + "': no frame " + std::to_string(fid) +
                  "; answering with the whole play time");
        assert(!"time asked for a frame the animation does not have");
        return SumStays(totalFrames - 1);
    }
    return SumStays(fid);
}

float AnimationManager::GetTimeTillEvent(const std::string& evnt) const {
    for (int i = 0; i < totalFrames; i++)
        if (FrameList[i]->HasEvent() && FrameList[i]->EventKey == evnt) return SumStays(i - 1);
    Log::Warn("animation '" + gameObject()->Name() + "' has no event '" + evnt + "'; answering with the whole play time");
    assert(!"time asked for an event the animation does not carry");
    return SumStays(totalFrames - 1);
}

void AnimationManager::ShowFrame(int index, bool shown) {
    if (GameObject* obj = FrameList[index]->gameObject()) obj->SetShown(shown);
}

// A negative stay counts as zero, so a due time never moves backwards.
float AnimationManager::StayOf(int index) const { return std::max(FrameList[index]->StayTime, 0.0f); }

// Adds in double to limit rounding; a last index of -1 gives 0.
float AnimationManager::SumStays(int lastIncluded) const {
    double sum = 0;
    for (int i = 0; i <= lastIncluded && i < totalFrames; i++) sum += StayOf(i);
    return static_cast<float>(sum);
}

bool AnimationManager::NextFrame(uint64_t generation) {
    ShowFrame(curIndex, false);
    curIndex++;
    if (curIndex >= totalFrames) {
        if (!Loop) {
            curIndex = totalFrames - 1;
            ShowFrame(curIndex, true);
            playing = false;
            if (AnimEventListener* l = attachedListener.Get()) l->OnAnimCycleEnd(this);
            return false;
        }
        curIndex = 0;
        if (AnimEventListener* l = attachedListener.Get()) l->OnAnimCycleEnd(this);
        if (generation != playGeneration) return false;
    }
    ShowFrame(curIndex, true);
    FrameManager* frame = FrameList[curIndex];
    if (AnimEventListener* l = frame->HasEvent() ? attachedListener.Get() : nullptr) {
        l->OnFrameEventTrigger(this, frame);
        if (generation != playGeneration) return false;
    }
    return true;
}

Sequence AnimationManager::PlayFrames(uint64_t generation, double due) {
    for (;;) {
        do co_await WaitFixedStep();
        while (Now() + kScheduleSlack < due);
        // Every frame whose time has come is passed over until the one the clock is on. At most
        // one pass a step, so a loop of frames with no stay time cannot spin inside a step.
        int passed = 0;
        do {
            if (!NextFrame(generation)) co_return;
            due += StayOf(curIndex);
        } while (++passed < totalFrames && due <= Now() + kScheduleSlack);
    }
}
