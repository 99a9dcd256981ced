#pragma once
// One action of a figure (a run-up, a shot, a dive) as a flip-book: an ordered list of frame
// objects below this component's object, exactly one of them shown at a time, each for its own
// stay time. Frames that carry an event name, and the end of every pass, are reported to the
// attached AnimEventListener.
//
// Timing: a play is one timed step sequence of this component, timed on the game clock. It is
// resumed on every fixed step (after the components' own fixed steps) and keeps a running
// schedule from the start of the play, so frame k+1 comes up GetTimeTillFrame(k) after the start
// (to within one fixed step) whatever the display's frame rate. A frame whose time has gone by
// before it could be shown (a stay time shorter than a step, or a play started in the past) is
// passed over: the schedule is not stretched, though its event is still reported. The schedule
// is kept on the clock of this object (core/SceneClock.h): while that clock is paused the frame shown
// is held and the play goes on from there when it runs again (the frame gets what was left of
// its stay time); at a time scale of 0.5 the play takes twice as long on the loop's time.
//
// The frame list is taken when the component is added: every FrameManager below this object
// (not on the object itself) whose objects are shown at that moment (judged below this object,
// which may itself be hidden), in hierarchy order. Build the frame
// objects first, then add this component (Create below does it in that order).
//
// A listener call runs inside the play's step: the listener may Reset or PlayAnim this very
// animation (or another one); the pass that called it then goes no further. Hiding the
// animation's object ends its play (the engine ends a hidden component's sequences).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnimEventListener.h"
#include "FrameManager.h"
#include "core/Color.h"
#include "core/Component.h"
#include "core/Handle.h"
#include "resources/Resources.h"

class GameObject;

class AnimationManager : public Component {
public:
    // Gives an event name to a frame in Init.
    struct _EventData {
        int frame_id = 0;
        std::string event_key;
    };

    // One frame for Create: picture path (may be empty), stay time, event name.
    struct FrameSpec {
        std::string sprite;
        float stayTime = FrameManager::DEFAULT_STAY_TIME;
        std::string eventKey;
    };
    // Builds an animation object NAME under PARENT with one child frame object per entry (named
    // "Frame00", "Frame01", ...) and the player on it. Scene builders use this.
    static AnimationManager* Create(GameObject* parent, const std::string& name, const std::vector<FrameSpec>& frames);

    // Tints every frame with the team's kit (only when TARGETMATERIAL is set), gives the frames
    // the events of EVENTS (a later entry for the same frame wins) and attaches LISTENER unless it
    // is null (then an earlier listener stays). Call once when the owner is set up.
    void Init(Color color, const std::shared_ptr<const Material>& targetMaterial, AnimEventListener* listener,
              const std::vector<_EventData>& events = {});
    // Starts from frame 0; LOOP repeats the passes until Reset, PauseAnim or the next PlayAnim.
    void PlayAnim(bool loop);
    // The same, as if it had started at the loop's game time STARTEDAT (not later than now): the frames
    // that would have come up since then are passed over at once. A shot swiped between two
    // fixed steps starts at the moment of the swipe, not at the end of the rendered frame.
    void PlayAnimFrom(bool loop, double startedAt);
    // Stops and hides every frame.
    void Reset();
    // Stops and leaves the current frame shown. There is no resume: PlayAnim starts at frame 0.
    void PauseAnim();
    // Replaces the listener; null detaches it.
    void SetListener(AnimEventListener* listener);

    // Seconds from the start of a play until frame FID has been shown for its full stay time
    // (0 for a negative FID).
    float GetTimeTillFrame(int fid) const;
    // Seconds from the start of a play until the first frame carrying event EVNT comes up
    // (exact, case-sensitive match).
    float GetTimeTillEvent(const std::string& evnt) const;
    int GetTotalFrameCount() const { return totalFrames; }
    int GetActiveFrameIndex() const { return curIndex; }
    float PlayingTime() const { return totalTime; }
    bool PlayingAnim() const { return playing; }
    // True only while a listener is attached and has not been destroyed.
    bool isListenerAttached() const;

    // State, readable by the owners; change it only through the operations above.
    // The listener, called only while it lives.
    Handle<AnimEventListener> attachedListener;
    // The frames on the children of this object, found when it is created: they go with it.
    std::vector<FrameManager*> FrameList;
    int curIndex = 0;
    int totalFrames = 0;
    float totalTime = 0;
    bool Loop = false;
    bool playing = false;

protected:
    void Created() override;
    void Disabled() override;

private:
    Sequence PlayFrames(uint64_t generation, double due);
    // Seconds on this object's clock (the schedule's time).
    double Now() const;
    // Moves on to the next frame: hides the current one, wraps or ends the pass, shows the next
    // and reports its event. False when the play has ended or a listener restarted it.
    bool NextFrame(uint64_t generation);
    void StopPlay();
    void ShowFrame(int index, bool shown);
    float StayOf(int index) const;
    float SumStays(int lastIncluded) const;

    // Bumped whenever a play ends from outside, so the pass that is running can tell it was stopped.
    uint64_t playGeneration = 0;
    bool reportedEmpty = false;
};
