#pragma once
// The instant replay of the last ball. It plays back what was recorded; it never simulates again.
//
// ReplayTape keeps, for every fixed step of the field from the bowler's release to a little after
// the outcome, the pose (position, scale, rotation, shown, alpha, flip) of every moving object on
// the field ground (the ball and its shadow, the figures and the frames of their flip-books, the
// trail marks, the stumps) and the field ground's own view. Its ring's length is set when the
// match scene is built (Reserve) and its memory taken when the scene starts (Track, once every
// actor has made its pieces): nothing is allocated while recording or playing back. A flip-book's
// frames are kept as shown bits only (the frame shown is the picture shown); every other object
// keeps a pose. In a match: 1 222 objects, 224 of them with poses, 1.65 MB for 256 steps.
//
// InstantReplay is the display that follows the ball's result: when the result has shown it
// replays a six, a four or a wicket (while big-moment replays are on), and while the result shows
// it offers REPLAY for any ball. Then it says Done, and the match ends the ball. A replay plays on
// its own object's clock: the ball before the contact at normal speed, from the contact on at 0.5
// (the clock's time scale), so the whole lasts at most kMaxLoopSteps fixed steps of the loop (8 s);
// a longer ball starts later than the release (its end is what is kept). The field stands still
// under it (the controller holds it); pausing the match pauses the replay's clock too. It plays no
// sound and reports nothing but its own two events; the field is put back as it stood after.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "core/ObjectId.h"
#include "core/Signal.h"
#include "hud/BallResult.h"
#include "match/GamePlayController.h"

class GameObject;
class Graphic;
class Image;
class Text;

class ReplayTape {
public:
    // What one object looked like at the end of one step.
    struct Pose {
        Vec2 position;
        Vec2 scale;
        float rotation = 0;
        float alpha = 1;
        bool flipX = false;
    };
    static constexpr int kOutcomeTail = 15;  // steps kept after the outcome (0.3 s)

    // The ring's length in steps; call once, when the scene is built.
    void Reserve(int steps) { capacity = steps; }
    // Lists what moves under GROUND (once; later calls do nothing) and makes the ring.
    void Track(GameObject* ground);
    bool Tracked() const { return tracked; }

    // The bowler let go: a new ball's recording starts.
    void BeginBall();
    void MarkContact();
    void MarkOutcome();
    // One step of the field, as it stands now.
    void RecordStep();
    bool Recording() const { return recording; }

    // Steps since the release kept for playback: [First(), End()). Contact() is -1 without one.
    int64_t First() const;
    int64_t End() const;
    int64_t Contact() const { return contactAt; }
    bool Playable() const { return tracked && End() > First(); }
    // Puts the field as it was at step S (First() <= S < End()).
    void Apply(int64_t s);
    // Keeps the field as it stands now, to put back after a playback (Restore).
    void Snapshot();
    void Restore();

    int Objects() const { return static_cast<int>(objects.size()); }
    int PoseTracks() const { return static_cast<int>(poseOf.size()); }
    // The bytes the ring and its snapshot row take.
    size_t Bytes() const;
    // The pose kept for object I (in listing order) at step S.
    const Pose& PoseAt(int64_t s, int i) const;
    GameObject* ObjectAt(int i) const { return objects[static_cast<size_t>(i)]; }

private:
    void Store(size_t row);
    void Load(size_t row);
    int capacity = 0;
    bool tracked = false;
    bool recording = false;
    std::vector<GameObject*> objects;
    std::vector<ObjectId> ids;             // to tell the objects still live
    std::vector<Graphic*> graphics;        // the object's picture, or null
    std::vector<Image*> images;            // the same when it is an Image (for its flip)
    std::vector<int> poseOf;               // object index of each pose track
    std::vector<Pose> poses;               // (capacity + 1) rows of poseOf.size()
    std::vector<uint64_t> shown;           // (capacity + 1) rows of words, a bit an object
    size_t words = 0;
    int64_t recorded = 0;                  // steps recorded since the release
    int64_t contactAt = -1, outcomeAt = -1;
    bool live = true;                      // every listed object still lives
};

class InstantReplay : public Component {
public:
    static constexpr int kMaxLoopSteps = 400;  // 8 s of the loop's steps
    // The tape's length: a replay of 8 s at most, with the ball slowed from the contact on, shows
    // fewer steps than this unless more than 2.2 s pass before the contact, which no delivery
    // takes (a ball that is not hit, being short, is kept whole too). A longer stretch keeps its end.
    static constexpr int kRingSteps = 256;

    enum class Reason { None, Six, Four, Wicket, Asked };
    static const char* ReasonName(Reason r);

    // The whole display under PARENT (the canvas): the badge, the progress line, the skip catcher
    // and the REPLAY offer; RING is the tape's length in steps.
    static InstantReplay* Create(GameObject* parent, int ring = kRingSteps);

    // What it plays on and with: the field ground (its objects are taped) and the controller (it
    // holds the field during a replay). The result display it follows is given by Follow.
    void SetField(GameObject* ground, GamePlayController* controller);
    void Follow(BallResult& result);

    // The ball's steps, told by the match.
    void OnRelease();
    void OnContact();
    // The outcome: RUNS 6 or 4 for a boundary, -1 for a dismissal (bowled, caught, run out).
    void OnOutcome(int runs);

    // The player's REPLAY (or the bot's ask): replays the ball that has just ended.
    bool Ask();
    // Ends a replay at once (a tap, the back key): the field is put back and Done follows within
    // 0.1 s (see HandBack).
    void Skip();
    // The back key: true when it skipped a replay.
    bool BackKey();

    bool Playing() const { return playing; }
    bool Offered() const;
    // Loop seconds the running replay has played (its clock's paused time not counted).
    float PlayedSeconds() const { return static_cast<float>(loopSteps) * 0.02f; }
    ReplayTape& Tape() { return tape; }

    // Whether big moments replay by themselves: the stored `auto_replay` (on when never set),
    // unless `--set auto-replay=0|1` says otherwise for the run or the switch was flipped since.
    static bool AutoReplayOn();
    static void SetAutoReplay(bool on);  // stored, one save

    // The display is done with the ball: the match ends it.
    Signal<> Done;

protected:
    void Created() override;
    void Started() override;
    void FixedStep() override;

private:
    bool Start(Reason why);
    void Finish(bool skipped);
    void ShowOffer(bool shown);
    void OnResultShown();
    Sequence HandBack();

    ReplayTape tape;
    Handle<GameObject> field;
    Handle<GamePlayController> match;
    Handle<BallResult> result;
    GameObject* badge = nullptr;
    Image* progress = nullptr;
    GameObject* catcher = nullptr;
    GameObject* offer = nullptr;
    GameObject* progressTrack = nullptr;
    Reason pending = Reason::None;
    bool outcomeSeen = false;
    bool playing = false;
    bool asked = false;
    int64_t cursor = 0, first = 0, end = 0;
    int64_t loopSteps = 0, totalLoopSteps = 0;
    int ballNumber = 0;
    uint64_t startFrame = 0, startStep = 0;
    bool handBackDue = false;  // a replay ended: Done is to follow
};

// Tapes the field's steps for the replay: its object is the field ground's first child, so it
// runs first in every field step and keeps the field as the previous step left it; on the field's
// clock, it tapes nothing while the field stands still.
class ReplayRecorder : public Component {
public:
    Handle<InstantReplay> Replay;

protected:
    void FixedStep() override;
};
