/*
 * Turns an entry of the figure catalogue and a frame number into a finished picture. A pose
 * function per kind of figure builds a few key poses, At blends the two keys around the frame, and
 * DrawFrame paints the result with the figure's ground point on the picture's pivot. AllJobs pairs
 * each animation with its outfit, its pose function and the index that function reads, and DrawAll
 * spreads those jobs into single frames and saves them. A pose is worked out afresh from index and
 * frame number, with nothing carried over from the frame before, so frames can be drawn in any
 * order.
 */
#include "art/FigureArt.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "art/Palette.h"
#include "art/Parallel.h"

using namespace FigureCatalogue;

namespace {
using Palette::kPi;

// One keyframe. The frame is a float so that a key can fall between pictures, as the pick-up's
// hold from 1.5 to 2.5 does. At expects a non-empty list with frames in ascending order.
struct Key {
    float frame;
    Pose pose;
};

// Smoothstep: 0, 0.5 and 1 map to themselves, 0.25 gives about 0.16. The slope is zero at both
// ends, so limbs slow down into a key and speed up out of it.
float Ease(float t) { return t * t * (3 - 2 * t); }

// The pose at a frame, blended between the keys around it.
Pose At(const std::vector<Key>& keys, float f) {
    // Frames up to the first key hold its pose. The bowler's list starts late, at the end of his
    // run-up.
    if (f <= keys.front().frame) return keys.front().pose;
    // A frame that lands exactly on a key is handled as the end of the span before it (t = 1). The
    // blended fields then equal that key, but bat, ball and finger still come from the earlier
    // one, which is why callers set ball and finger after At returns.
    for (size_t i = 0; i + 1 < keys.size(); i++)
        if (f <= keys[i + 1].frame) {
            // The floor keeps the division finite should two keys lie almost on top of each other.
            float t = (f - keys[i].frame) / std::max(1e-4f, keys[i + 1].frame - keys[i].frame);
            return Blend(keys[i].pose, keys[i + 1].pose, Ease(t));
        }
    // Past the last key the final pose is held.
    return keys.back().pose;
}

// ---- Running, shared by fielders, bowlers and the running batsmen -------------------------------
Pose Run(Pose p, float phase, float stride = 14, float lift = 9, float lean = 14) {
    // A phase of 1 is a full cycle of two steps. Feet, hands, pelvis, lean and twist are
    // overwritten here while yaw, root, bat and ball pass through, so callers change hands or grip
    // after Run, not before.
    float c = 2 * kPi * phase;
    // The foot is lifted only while it travels forward (positive cosine) and stays at height 3
    // while it moves back under the body. The last term adds a little heel kick while the foot is
    // still behind. With the default lift, phase 0 puts the left foot at 12 and the right at 3.
    auto foot = [&](float cc, float x) {
        float y = stride * std::sin(cc);
        float z = 3 + lift * std::max(0.0f, std::cos(cc)) + 5 * std::max(0.0f, -std::sin(cc)) * std::max(0.0f, std::cos(cc));
        return V3{x, y, z};
    };
    p.footL = foot(c, -5);
    // Half a cycle apart, so one foot is in front while the other is behind.
    p.footR = foot(c + kPi, 5);
    p.footYawL = 4;
    p.footYawR = -4;
    // The absolute value makes the body rise twice per cycle: 48.5 as the feet pass each other,
    // 46.5 at full stride.
    p.pelvis = {0, 2, 46.5f + 2 * std::fabs(std::cos(c))};
    p.lean = lean;
    // Each hand swings against the foot of its own side. With stride 14 at phase 0.25 the left
    // foot is at 14, the left hand at -7.2 and the right hand at 15.2.
    p.handL = {-11, -p.footL.y * 0.8f + 4, 52 + 3 * std::sin(c)};
    p.handR = {11, -p.footR.y * 0.8f + 4, 52 - 3 * std::sin(c)};
    p.twist = -8 * std::sin(c);
    return p;
}

// ---- The striker ---------------------------------------------------------------------------------
// Batsman places are written as (towards the off side, towards the bowler, up): he faces the off side.
V3 B(float off, float up, float z) { return {-up, off, z}; }

// Yaw 0 faces screen right, which makes that the off side and puts the bowler up the picture, to
// the batsman's left. B relies on this: it writes "towards the bowler" as negative x.
Pose BatBase() {
    Pose p;
    p.yaw = 0;
    p.bat = true;
    return p;
}

// The guard position that the shots start from. The body faces the off side, so the head is turned
// 80 degrees left to look up the pitch at the bowler.
Pose Stance() {
    Pose p = BatBase();
    p.pelvis = B(0, 0, 47);
    p.lean = 24;
    p.twist = 10;
    p.headYaw = 80;
    p.headPitch = 10;
    p.footL = B(5, 10, 3);
    p.footR = B(5, -9, 3);
    p.footYawL = 12;
    p.footYawR = 0;
    p.grip = B(10, 2, 40);
    p.batTip = B(13, -5, 0);
    return p;
}

// Relaxed between balls. With batOut at 0 the left hand is off the bat, so it needs a place of its
// own.
Pose StandIdle() {
    Pose p = BatBase();
    p.pelvis = B(0, 0, 48.5f);
    p.lean = 4;
    p.twist = 25;
    p.headYaw = 70;
    p.footL = B(0, 7, 3);
    p.footR = B(0, -7, 3);
    p.footYawL = 30;
    p.batOut = 0;
    p.grip = B(9, -4, 36);
    p.batTip = B(14, 2, 0);
    p.handL = B(1, 12, 44);
    return p;
}

// Lifts the hands by 3 and swings the toe back and up, leaving the rest of the given pose alone.
// Placed between two stances it reads as the bat tapping the ground.
Pose Tap(Pose p) {
    p.grip = p.grip + V3{0, 0, 3};
    p.batTip = B(11, -12, 10);
    return p;
}

// What sets one stroke apart from another. Feet, pelvis and hips are given once, for contact;
// after that only the bat and the shoulders have values of their own.
struct ShotShape {
    V3 footL, footR;
    float footYawL, footYawR;
    V3 pelvis;
    float lean, twist, hipTwist;
    V3 grip, tip;          // at contact
    V3 throughGrip, throughTip;
    V3 finishGrip, finishTip;
    float finishTwist;
};

// Shot shapes by family index 0-7 (cover, off, straight, on, pull, flick, sweep, cut).
ShotShape Shape(int i, bool lofted) {
    ShotShape s{};
    // The four drives share one body and differ in direction, front foot, bat and turn. dirDeg is
    // measured from square on the off side (0) round to straight at the bowler (90); beyond 90 the
    // cosine turns negative and the bat goes to leg.
    auto drive = [&](float dirDeg, V3 footL, float yawL, V3 grip, V3 tip, float twist, float hipTwist) {
        float c = std::cos(dirDeg * kPi / 180), sn = std::sin(dirDeg * kPi / 180);
        s.footL = footL;
        s.footR = B(-2, -9, 3);
        s.footYawL = yawL;
        s.footYawR = 0;
        s.pelvis = B(5, 6, lofted ? 42 : 40);
        s.lean = lofted ? 22 : 30;
        s.twist = twist;
        s.hipTwist = hipTwist;
        s.grip = grip;
        s.tip = tip;
        V3 tg = grip + V3{0, 0, 18};
        s.throughGrip = tg;
        // The toe follows the line of the shot 24 units beyond the hands. For the on drive at 115
        // degrees that is about 10 to leg and 22 towards the bowler, so from hands at (8, 18, 48)
        // a grounded shot takes the toe to roughly (-2, 40, 64).
        s.throughTip = tg + B(c * 24, sn * 24, lofted ? 26 : 16);
        s.finishGrip = lofted ? B(4, 10, 86) : B(10, 14, 76);
        // A lofted drive ends with the bat wrapped behind the body whatever the direction; a
        // grounded one still leans slightly along its line.
        s.finishTip = lofted ? B(-12, -16, 104) : B(4 + c * 8, -2 + sn * 8, 110);
        s.finishTwist = twist + 25;
    };
    switch (i) {
        case 0: drive(15, B(14, 22, 3), 40, B(20, 12, 30), B(26, 14, -6), 12, 8); break;
        case 1: drive(47.5f, B(10, 24, 3), 55, B(16, 16, 30), B(19, 20, -6), 18, 12); break;
        case 2: drive(82.5f, B(6, 25, 3), 70, B(12, 18, 30), B(12, 24, -6), 25, 18); break;
        case 3: drive(115, B(2, 22, 3), 80, B(8, 18, 30), B(4, 24, -6), 40, 30); break;
        case 4:  // pull: back foot, bat across the chest
            s.footL = B(-6, 10, 3); s.footR = B(4, -12, 3); s.footYawL = 60; s.footYawR = 40;
            s.pelvis = B(0, -2, 45); s.lean = 8; s.twist = 55; s.hipTwist = 35;
            // Met at the height the bowlers' full lengths bring the ball up to, not at the chest.
            s.grip = B(10, 4, 38); s.tip = B(28, 26, 34);
            s.throughGrip = B(0, 6, 56); s.throughTip = B(-25, 10, lofted ? 70 : 62);
            s.finishGrip = lofted ? B(-4, 10, 84) : B(-6, 8, 70);
            s.finishTip = lofted ? B(-18, -10, 104) : B(-22, -12, 80);
            s.finishTwist = 75;
            break;
        case 5:  // flick: bat rolls off the pads to leg
            s.footL = B(6, 20, 3); s.footR = B(-2, -9, 3); s.footYawL = 70; s.footYawR = 0;
            s.pelvis = B(3, 5, 42); s.lean = 25; s.twist = 35; s.hipTwist = 25;
            s.grip = B(10, 14, 34); s.tip = B(8, 18, -4);
            s.throughGrip = B(4, 14, 40); s.throughTip = B(-22, 14, lofted ? 40 : 30);
            s.finishGrip = lofted ? B(-4, 12, 76) : B(-2, 12, 54);
            s.finishTip = lofted ? B(-20, -10, 98) : B(-24, 2, 62);
            s.finishTwist = 60;
            break;
        case 6:  // sweep: down on the back knee, bat swept low to leg
            s.footL = B(12, 18, 3); s.footR = B(-8, -20, 4); s.footYawL = 60; s.footYawR = 0;
            s.pelvis = B(2, 0, 27); s.lean = 35; s.twist = 40; s.hipTwist = 20;
            s.grip = B(14, 10, 22); s.tip = B(24, 34, 6);
            s.throughGrip = B(2, 8, 30); s.throughTip = B(-26, 4, lofted ? 32 : 22);
            s.finishGrip = lofted ? B(-4, 8, 60) : B(-4, 6, 40);
            s.finishTip = lofted ? B(-14, -20, 86) : B(-22, -14, 42);
            s.finishTwist = 65;
            break;
        // Reached by index 7 alone, since ShotPose passes id % 8.
        default:  // square cut: back and across, bat chopped down outside off
            s.footL = B(4, 10, 3); s.footR = B(14, -10, 3); s.footYawL = 20; s.footYawR = -20;
            s.pelvis = B(8, -2, 43); s.lean = 22; s.twist = -10; s.hipTwist = -5;
            s.grip = B(24, 6, 36); s.tip = B(44, 28, 26);
            s.throughGrip = B(26, -4, 40); s.throughTip = B(40, -26, 30);
            s.finishGrip = lofted ? B(18, 0, 76) : B(20, -4, 56);
            s.finishTip = lofted ? B(8, -14, 106) : B(16, -20, 86);
            s.finishTwist = 5;
            break;
    }
    return s;
}

// Builds a stroke from stance, backlift, downswing, contact, follow-through and finish. Ids 0-7
// are played along the ground, 8-15 are the same families lofted, and 16-18 are the defensive
// blocks. Id 10, for example, is family 2, the straight drive, lofted.
Pose ShotPose(int id, int frame) {
    const int frames = kBatsman[id].frames, contact = kShotContactFrame[id];
    const bool defence = id >= 16, lofted = id >= 8 && id < 16;
    Pose stance = Stance();

    // Top of the backlift: hands up and toe above and behind them, highest for a lofted shot and
    // lowest for a block.
    Pose back = stance;
    back.grip = lofted ? B(0, -4, 72) : B(2, -3, 64);
    back.batTip = lofted ? B(-8, -24, 102) : B(-4, -22, 92);
    back.headPitch = 15;
    back.twist = 0;
    if (defence) {
        back.grip = B(4, -2, 56);
        back.batTip = B(2, -18, 84);
    }

    // Starting from the stance keeps whatever a shot does not set, the yaw and the bat among them.
    Pose hit = stance, through, finish;
    if (defence) {
        // Picks one of three lines, from outside off (0) towards the legs (2), with the shoulders
        // opening 12, 24 and 36 degrees. The arrays hold three entries, so ids must stop at 18.
        int k = id - 16;
        const V3 feet[3] = {B(12, 20, 3), B(8, 22, 3), B(4, 20, 3)};
        // In all three the hands are further towards the bowler than the toe, so the bat slopes
        // forward over the ball.
        const V3 grips[3] = {B(18, 16, 40), B(13, 20, 40), B(9, 19, 40)};
        const V3 tips[3] = {B(17, 14, 0), B(12, 17, 0), B(6, 16, 0)};
        hit.footL = feet[k];
        hit.footYawL = 50;
        hit.pelvis = B(4, 6, 41);
        hit.lean = 32;
        hit.twist = 12 + 12 * k;
        hit.hipTwist = 8;
        hit.grip = grips[k];
        hit.batTip = tips[k];
        hit.headPitch = 35;
        hit.headYaw = 60;
        through = hit;
        // A block has no follow-through: the hands give by a unit or two and the finish only eases
        // the body up.
        through.grip = hit.grip + B(0, -1, 2);
        finish = through;
        finish.pelvis = B(3, 5, 42);
    } else {
        ShotShape s = Shape(id % 8, lofted);
        hit.footL = s.footL;
        hit.footR = s.footR;
        hit.footYawL = s.footYawL;
        hit.footYawR = s.footYawR;
        hit.pelvis = s.pelvis;
        hit.lean = s.lean;
        hit.twist = s.twist;
        hit.hipTwist = s.hipTwist;
        hit.grip = s.grip;
        hit.batTip = s.tip;
        hit.headPitch = 30;
        hit.headYaw = 60;
        through = hit;
        through.grip = s.throughGrip;
        through.batTip = s.throughTip;
        // Halfway round to the finish, so the shoulders keep turning in one direction; the pull
        // goes 55, 65, 75.
        through.twist = (s.twist + s.finishTwist) / 2;
        through.headPitch = 15;
        finish = through;
        finish.grip = s.finishGrip;
        finish.batTip = s.finishTip;
        finish.twist = s.finishTwist;
        finish.lean = s.lean * 0.6f;
        finish.headPitch = 0;
        // Families 3 to 6 go to leg or straight on that side, so the head turns to 85 instead of
        // 45 to follow the ball.
        finish.headYaw = 45 + (id % 8 >= 3 && id % 8 <= 6 ? 40 : 0);
    }
    // The front foot lifts during the backlift and lands as the bat comes down.
    back.footL = Blend(stance, hit, 0.4f).footL + V3{0, 0, 5};
    // The weight starts forward before the bat does.
    back.pelvis = Blend(stance, hit, 0.3f).pelvis;
    // One frame before contact: the body and toe are 60 percent of the way down from the backlift,
    // the hands only half.
    Pose down = Blend(back, hit, 0.6f);
    down.grip = Blend(back, hit, 0.5f).grip;
    // Timed from the contact frame so that the hit pose falls exactly on it. With contact 10 in a
    // 16-frame shot the keys are 0, 4.5, 9, 10, 12 and 15. The minimum holds the follow-through at
    // least one frame short of the finish when contact comes late.
    std::vector<Key> keys{{0, stance},
                          {contact * 0.45f, back},
                          {contact - 1.0f, down},
                          {static_cast<float>(contact), hit},
                          {std::min<float>(contact + 2.0f, frames - 2.0f), through},
                          {frames - 1.0f, finish}};
    return At(keys, static_cast<float>(frame));
}

// Ids below 19 are strokes, 19 is standing idle, 20 is taking guard, and the rest wait in the
// stance.
Pose BatsmanPose(int id, int frame) {
    if (id < 19) return ShotPose(id, frame);
    if (id == 19) {
        Pose p = StandIdle();
        p.headYaw = 70 - 8 * frame;
        p.pelvis.z += 0.4f * (frame % 2);
        return p;
    }
    if (id == 20) {
        // Halfway into the stance with the bat raised. batOut goes to 1 here, so the left hand
        // joins the handle over the first two frames.
        Pose lift = Blend(StandIdle(), Stance(), 0.5f);
        lift.grip = lift.grip + V3{0, 0, 8};
        lift.batTip = B(12, -14, 20);
        lift.batOut = 1;
        return At({{0, StandIdle()}, {2, lift}, {4, Stance()}, {5, Tap(Stance())}, {6, Stance()}, {7, Stance()}},
                  static_cast<float>(frame));
    }
    // A slight dip of the knees between taps. The keys begin and end on the same stance, so the
    // animation can repeat without a jump.
    Pose flex = Stance();
    flex.pelvis.z -= 1.2f;
    return At({{0, Stance()}, {2, Tap(Stance())}, {3, Stance()}, {4, flex}, {6, Stance()}}, static_cast<float>(frame));
}

// ---- Runners -------------------------------------------------------------------------------------
Pose RunnerBase(float yaw) {
    Pose p;
    p.yaw = yaw;
    p.bat = true;
    p.batOut = 0;
    return p;
}

// Running with the bat in one hand. The grip is copied from the right hand after Run has placed
// it, so the bat moves with the arm swing, toe ahead and low.
Pose CarryRun(float yaw, float phase) {
    Pose p = Run(RunnerBase(yaw), phase, 15, 9, 18);
    p.grip = p.handR;
    p.batTip = p.handR + V3{2, 26, -18};
    p.headPitch = -5;
    return p;
}

Pose RunnerPose(int id, int frame) {
    // Ids 0, 2 and 4 come towards the camera, the others go away from it. Ids 0-1 run, with a full
    // cycle every 8 frames, 2-3 ground the bat, and the last waits.
    float yaw = (id == 0 || id == 2 || id == 4) ? 270.0f : 90.0f;
    if (id <= 1) return CarryRun(yaw, frame / 8.0f);
    if (id <= 3) {
        // The lunge for the crease: body low, left foot well forward, bat at ground level 62 units
        // ahead.
        Pose stretch = RunnerBase(yaw);
        stretch.footL = {-5, 24, 3};
        stretch.footR = {5, -16, 8};
        stretch.pelvis = {0, 6, 38};
        stretch.lean = 42;
        stretch.grip = {8, 30, 22};
        stretch.batTip = {10, 62, 0};
        stretch.handL = {-12, 0, 50};
        Pose done = RunnerBase(yaw);
        done.grip = {9, 8, 36};
        done.batTip = {12, 16, 0};
        done.lean = 10;
        done.headPitch = 10;
        // Phase 0.25 has the left foot at its furthest forward, the same leg that leads the
        // stretch, so the legs do not cross over in the blend. The stretch is held from frame 2 to
        // 3.
        return At({{0, CarryRun(yaw, 0.25f)}, {2, stretch}, {3, stretch}, {5, done}}, static_cast<float>(frame));
    }
    Pose p = RunnerBase(270);
    p.grip = {9, 8, 36};
    p.batTip = {12, 18, 0};
    // Leans one degree further on each frame, as if about to set off.
    p.lean = 8 + frame;
    p.headPitch = 5;
    p.footL = {-6, 2, 3};
    p.footR = {6, -2, 3};
    return p;
}

// ---- The bowler ----------------------------------------------------------------------------------
Pose BowlerPose(int id, int frame) {
    // Tossing the ball from hand to hand while waiting, in a loop of six frames. The right hand
    // rises on frames 1 and 2, the left on 4 and 5; the ball changes hands at frame 3, when the
    // sine is zero and both hands are level at 50.
    if (id == 0) {
        Pose p;
        p.yaw = 270;
        p.ball = frame < 3 ? 1 : 2;
        float sway = std::sin(frame / 6.0f * 2 * kPi);
        p.handR = {9, 10, 50 + 6 * std::max(0.0f, sway)};
        p.handL = {-9, 10, 50 + 6 * std::max(0.0f, -sway)};
        p.pelvis.x = sway;
        p.lean = 8;
        return p;
    }
    // Ids 1 and 2 bowl fast, the others slower with a shorter run; 1 and 3 come over the wicket.
    // The side sign mirrors the approach path and its angle, not the bowling arm.
    const bool fast = id <= 2, over = (id == 1 || id == 3);
    const int release = fast ? 15 : 11, runFrames = fast ? 11 : 8;
    const float side = over ? 1.0f : -1.0f;  // over the wicket comes in from screen right
    auto place = [&](float f) {
        // Ground point: from up the picture in to the crease, then a little on.
        float t = std::clamp(f / release, 0.0f, 1.0f);
        // A fast bowler over the wicket starts at (22, 150), reaches (0, 0) on release frame 15
        // and by frame 17 has drifted on to (-6, -12).
        float y = (1 - t) * (fast ? 150.0f : 110.0f) - std::max(0.0f, f - release) * 6;
        float x = side * (1 - t) * 22 - side * std::max(0.0f, f - release) * 3;
        return V3{x, y, 0};
    };
    auto base = [&](float f) {
        Pose p;
        // Turned up to 8 degrees along the slanting approach, straightening to face the camera
        // squarely by release.
        p.yaw = 270 + side * 8 * (1 - std::clamp(f / release, 0.0f, 1.0f));
        p.root = place(f);
        p.ball = f < release ? 1 : 0;
        return p;
    };
    // The run-up is computed directly, one cycle every 4 frames; the keys below serve only the
    // frames after it.
    if (frame < runFrames) {
        Pose p = Run(base(frame), frame / 4.0f, fast ? 15 : 11, fast ? 10 : 7, fast ? 16 : 10);
        if (!fast) p.handR = {8, 10, 56};
        return p;
    }
    // Frame numbers counted from release, so that one set of delivery poses serves both the fast
    // and the slow bowler.
    auto f = [&](int k) { return static_cast<float>(release + k); };
    // The leap before delivery, with both feet off the ground and the hands together high in
    // front.
    Pose gather = base(f(-3));
    gather.pelvis = {0, 2, 55};
    gather.footL = {-5, 8, 20};
    gather.footR = {5, -6, 12};
    gather.handL = {-4, 12, 72};
    gather.handR = {4, 12, 70};
    gather.lean = 2;
    gather.twist = -30;
    // Side-on, with the shoulders turned further than the hips, the front arm up and the bowling
    // hand behind. The next poses unwind this turn.
    Pose load = base(f(-2));
    load.twist = -80;
    load.hipTwist = -55;
    load.lean = -6;
    load.pelvis = {0, 0, 48};
    load.footR = {4, -4, 3};
    load.footYawR = -70;
    load.footL = {-4, 14, 12};
    load.handL = {-6, 18, 98};
    load.handR = {8, -22, 50};
    load.headYaw = -10;
    Pose stride = base(f(-1));
    stride.twist = -70;
    stride.hipTwist = -40;
    stride.lean = -8;
    stride.pelvis = {0, 4, 45};
    stride.footR = {4, -10, 3};
    stride.footYawR = -60;
    stride.footL = {-4, 24, 3};
    stride.handL = {-4, 16, 100};
    stride.handR = {12, -26, 72};
    // Release: the bowling hand is at its highest, 108, and the shoulders have swung round from
    // -70 to -10.
    Pose rel = base(f(0));
    rel.twist = -10;
    rel.hipTwist = -10;
    rel.lean = 14;
    rel.pelvis = {0, 10, 44};
    rel.footR = {4, -8, 10};
    rel.footL = {-4, 24, 3};
    rel.handR = {4, fast ? 4.0f : 8.0f, 108};
    rel.handL = {-16, -8, 52};
    rel.ball = fast ? 0 : 0;
    Pose down = base(f(1));
    down.twist = 30;
    down.lean = 36;
    down.pelvis = {0, 14, 42};
    down.footL = {-4, 24, 3};
    down.footR = {6, 10, 14};
    down.handR = {-6, 22, 58};
    down.handL = {-16, -12, 56};
    Pose on = Run(base(f(3)), 0.1f, 12, 8, 22);
    on.handR = {-10, 12, 36};
    Pose done = Run(base(f(4)), 0.35f, 8, 5, 12);
    int last = kBowler[id].frames - 1;
    // The first key repeats the last run-up frame, so the delivery grows out of the stride. For a
    // fast bowler the keys begin 10, 12, 13, 14, 15, 16, which makes frame 11 the midpoint between
    // run and leap.
    std::vector<Key> keys{{runFrames - 1.0f, Run(base(runFrames - 1.0f), (runFrames - 1) / 4.0f, fast ? 15 : 11, fast ? 10 : 7, 14)},
                          {f(-3), gather}, {f(-2), load}, {f(-1), stride}, {f(0), rel}, {f(1), down},
                          {std::min(f(3), last - 1.0f), on}, {static_cast<float>(last), done}};
    Pose p = At(keys, static_cast<float>(frame));
    // Replaces the blended ground point with the steady path; easing between keys would make him
    // slow down and speed up along the pitch.
    p.root = place(static_cast<float>(frame));
    // Set again because on the release frame the blend still carries the stride's flag, and the
    // ball would stay in the hand one frame too long.
    p.ball = frame < release ? 1 : 0;
    return p;
}

// ---- The wicket-keeper ---------------------------------------------------------------------------
Pose KeeperStand() {
    Pose p;
    p.yaw = 90;
    p.lean = 18;
    p.pelvis = {0, 0, 47};
    p.footL = {-9, 0, 3};
    p.footR = {9, 0, 3};
    p.footYawL = 20;
    p.footYawR = -20;
    p.handL = {-7, 9, 40};
    p.handR = {7, 9, 40};
    return p;
}

// Keeps the standing pose's yaw and lowers the rest: pelvis from 47 to 25, feet wider, gloves
// together near the ground.
Pose KeeperCrouch() {
    Pose p = KeeperStand();
    p.pelvis = {0, -2, 25};
    p.footL = {-13, 2, 3};
    p.footR = {13, 2, 3};
    p.footYawL = 30;
    p.footYawR = -30;
    p.lean = 28;
    p.handL = {-3, 16, 18};
    p.handR = {3, 16, 18};
    p.headPitch = -5;
    return p;
}

Pose KeeperPose(int id, int frame) {
    const float f = static_cast<float>(frame);
    if (id == 0) {
        Pose p = KeeperStand();
        p.pelvis.z += 0.5f * (frame % 2);
        p.headYaw = -4.0f * frame;
        return p;
    }
    if (id == 1) return At({{0, KeeperStand()}, {3, KeeperCrouch()}}, f);
    if (id == 2) {
        // A take to the keeper's right: he rises, the gloves go out to the side, hold from frame 3
        // to 4, then bring the ball in to the chest. Each pose starts as a copy of the previous
        // one, so changing an early pose also alters those after it.
        Pose rise = KeeperCrouch();
        rise.pelvis = {2, -1, 36};
        rise.handL = {-2, 16, 34};
        rise.handR = {4, 16, 34};
        Pose reach = rise;
        reach.pelvis = {6, 0, 40};
        reach.side = 6;
        reach.handL = {18, 12, 44};
        reach.handR = {24, 12, 44};
        reach.footR = {16, 2, 3};
        Pose take = reach;
        take.pelvis = {10, 0, 42};
        take.side = 18;
        take.handL = {28, 8, 46};
        take.handR = {35, 8, 46};
        take.headYaw = -20;
        Pose gather = take;
        gather.side = 4;
        gather.handL = {6, 10, 58};
        gather.handR = {12, 10, 58};
        gather.pelvis = {8, 0, 45};
        return At({{0, KeeperCrouch()}, {1, rise}, {2, reach}, {3, take}, {4, take}, {6, gather}}, f);
    }
    // The full dive to the right. The root stays put and the sideways travel is in the pelvis (x
    // from 8 to 46), hands and feet, while the side tilt grows from 20 to 86 degrees until he lies
    // flat. Each pose is again copied from the one before.
    Pose push = KeeperCrouch();
    push.pelvis = {8, 0, 32};
    push.side = 20;
    push.footR = {18, 2, 3};
    push.handL = {14, 14, 34};
    push.handR = {20, 14, 34};
    Pose fly = push;
    fly.pelvis = {26, 0, 36};
    fly.side = 55;
    fly.lean = 10;
    fly.footL = {-6, 0, 16};
    fly.footR = {10, 0, 22};
    fly.handL = {52, 10, 46};
    fly.handR = {56, 10, 50};
    Pose stretch = fly;
    stretch.pelvis = {38, 0, 32};
    stretch.side = 75;
    stretch.footL = {4, 0, 22};
    stretch.footR = {16, 0, 28};
    stretch.handL = {78, 8, 40};
    stretch.handR = {82, 8, 44};
    Pose take = stretch;
    take.pelvis = {44, 0, 26};
    take.side = 82;
    take.footL = {10, 0, 16};
    take.footR = {22, 0, 22};
    take.handL = {86, 8, 32};
    take.handR = {88, 8, 37};
    Pose land = take;
    land.pelvis = {46, 0, 12};
    land.side = 86;
    land.footL = {16, 0, 4};
    land.footR = {26, 0, 9};
    land.handL = {86, 8, 16};
    land.handR = {88, 8, 21};
    Pose lie = land;
    lie.handL = {82, 10, 24};
    lie.handR = {84, 10, 29};
    lie.headPitch = -10;
    return At({{0, KeeperCrouch()}, {1, push}, {2, fly}, {3, stretch}, {4, take}, {5, land}, {8, lie}}, f);
}

// ---- Fielders ------------------------------------------------------------------------------------
Pose FielderStand(float yaw) {
    Pose p;
    p.yaw = yaw;
    return p;
}

Pose FielderReady(float yaw) {
    Pose p = FielderStand(yaw);
    p.pelvis = {0, -2, 43};
    p.lean = 24;
    p.footL = {-9, 1, 3};
    p.footR = {9, 1, 3};
    p.handL = {-6, 14, 34};
    p.handR = {6, 14, 34};
    return p;
}

Pose FielderPose(int code, int frame) {
    // The code packs action and facing as action * 9 + facing: 22 is action 2, the pick-up, at
    // facing 4. AllJobs builds it the same way.
    const int action = code / 9, facing = code % 9;
    const float yaw = kFacingAngles[facing], f = static_cast<float>(frame);
    switch (action) {
        case 0: {  // idle: walk in and settle into the ready crouch
            // At phase 0.25 the feet are furthest apart and both on the ground, which makes a
            // single walking step.
            Pose walk = Run(FielderStand(yaw), 0.25f, 7, 3, 6);
            return At({{0, FielderStand(yaw)}, {1, walk}, {3, FielderReady(yaw)}}, f);
        }
        case 1: return Run(FielderStand(yaw), f / 8.0f, 15, 10, 16);
        case 2: {  // pick-up: bend, scoop with the right hand, come up with the ball
            Pose run = Run(FielderStand(yaw), 0.0f, 12, 8, 18);
            Pose bend = FielderStand(yaw);
            bend.pelvis = {0, 2, 34};
            bend.lean = 58;
            bend.footL = {-6, 16, 3};
            bend.footR = {7, -10, 5};
            bend.handR = {6, 26, 5};
            bend.handL = {-8, 20, 14};
            bend.headPitch = 30;
            Pose up = FielderStand(yaw);
            up.pelvis = {0, 2, 46};
            up.lean = 18;
            up.footL = {-6, 10, 3};
            up.footR = {7, -8, 3};
            up.handR = {8, 8, 62};
            up.handL = {-4, 12, 58};
            up.twist = -30;
            // Holding the bend from 1.5 to 2.5 puts frame 2 fully down, the frame on which the
            // ball appears in the hand.
            Pose p = At({{0, run}, {1.5f, bend}, {2.5f, bend}, {4, up}, {5, up}}, f);
            p.ball = frame >= 2 ? 1 : 0;
            return p;
        }
        case 3: {  // throw: side-on, arm back, over the top, release on frame 4
            Pose side = FielderStand(yaw);
            side.twist = -70;
            side.hipTwist = -50;
            side.footL = {-4, 10, 3};
            side.footR = {6, -8, 3};
            side.footYawR = -60;
            side.handR = {8, 6, 64};
            side.handL = {-6, 10, 62};
            Pose cock = side;
            cock.handR = {12, -24, 70};
            cock.handL = {-10, 24, 74};
            cock.lean = -6;
            Pose high = cock;
            high.handR = {12, -20, 86};
            high.footL = {-5, 20, 3};
            high.pelvis = {0, 4, 46};
            Pose over = high;
            // The hips and shoulders turn back towards the target while the hand passes over the
            // head at 102, ahead of the release in front of the body.
            over.twist = -20;
            over.hipTwist = -20;
            over.handR = {8, -2, 102};
            over.handL = {-14, 4, 56};
            over.lean = 8;
            Pose release = over;
            release.twist = 20;
            release.hipTwist = 0;
            release.lean = 22;
            release.handR = {2, 22, 84};
            release.pelvis = {0, 8, 45};
            Pose through = release;
            through.twist = 35;
            through.lean = 36;
            through.handR = {-12, 16, 40};
            through.footR = {6, 6, 14};
            Pose recover = FielderStand(yaw);
            recover.footL = {-6, 18, 3};
            recover.footR = {7, 14, 3};
            recover.pelvis = {0, 14, 47};
            recover.lean = 14;
            Pose p = At({{0, side}, {1, cock}, {2, high}, {3, over}, {4, release}, {5, through}, {7, recover}}, f);
            // Decided by frame number, since no key pose carries a ball.
            p.ball = frame < 4 ? 1 : 0;
            return p;
        }
        default: {  // catch: hands up, the ball taken, brought in and held up
            Pose up = FielderReady(yaw);
            up.pelvis = {0, 0, 47};
            up.lean = -4;
            up.headPitch = -35;
            up.handL = {-5, 10, 96};
            up.handR = {5, 10, 96};
            Pose in = up;
            in.handL = {-4, 12, 66};
            in.handR = {4, 12, 66};
            in.headPitch = 20;
            in.lean = 10;
            Pose cheer = FielderStand(yaw);
            cheer.handR = {10, 4, 110};
            cheer.handL = {-12, 6, 50};
            cheer.headPitch = -10;
            Pose p = At({{0, FielderReady(yaw)}, {1, up}, {2, up}, {4, in}, {6, cheer}}, f);
            // Nothing before frame 2, between both hands on 2 to 4, then in the right hand alone
            // as it goes up in celebration.
            p.ball = frame >= 2 ? (frame >= 5 ? 1 : 3) : 0;
            return p;
        }
    }
}

// ---- The umpire ----------------------------------------------------------------------------------
Pose UmpirePose(int id, int frame) {
    Pose p;
    p.yaw = 270;
    p.lean = 3;
    p.handL = {-3, 11, 44};
    p.handR = {3, 11, 44};
    p.footL = {-6, 1, 3};
    p.footR = {6, 1, 3};
    if (id == 0) {
        // Shifts the weight 0.6 to either side on alternate frames.
        p.pelvis.x = 0.6f * ((frame % 2) ? 1.0f : -1.0f);
        return p;
    }
    Pose up = p;
    up.handR = {5, 6, 108};
    up.headPitch = -5;
    Pose half = p;
    half.handR = {12, 12, 70};
    Pose out = At({{0, p}, {2, half}, {3, up}}, static_cast<float>(frame));
    // The finger shows from frame 2, while the arm is still on its way up, and stays out once the
    // arm is held from frame 3.
    out.finger = frame >= 2;
    return out;
}

}  // namespace

namespace FigureArt {

// A job's index is the entry's position in its array, and the pose functions choose the movement
// by that number, so reordering a catalogue array changes what is drawn for it. Jobs point at the
// catalogue's animations and do not own them.
std::vector<Job> AllJobs() {
    std::vector<Job> jobs;
    for (int i = 0; i < static_cast<int>(kBatsman.size()); i++) jobs.push_back({&kBatsman[i], Outfit::Batsman, BatsmanPose, i});
    for (int i = 0; i < static_cast<int>(kRunner.size()); i++) jobs.push_back({&kRunner[i], Outfit::Batsman, RunnerPose, i});
    for (int i = 0; i < static_cast<int>(kBowler.size()); i++) jobs.push_back({&kBowler[i], Outfit::Fielder, BowlerPose, i});
    for (int i = 0; i < static_cast<int>(kKeeper.size()); i++) jobs.push_back({&kKeeper[i], Outfit::Keeper, KeeperPose, i});
    // This order must match the action cases in FielderPose: idle, run, pick-up, throw, catch.
    const std::array<const std::array<Animation, 9>*, 5> fielders{&kFielderIdle, &kFielderRun, &kFielderPickUp, &kFielderThrow,
                                                                   &kFielderCatch};
    for (int a = 0; a < 5; a++)
        for (int d = 0; d < 9; d++) jobs.push_back({&(*fielders[a])[d], Outfit::Fielder, FielderPose, a * 9 + d});
    for (int i = 0; i < static_cast<int>(kUmpire.size()); i++) jobs.push_back({&kUmpire[i], Outfit::Umpire, UmpirePose, i});
    return jobs;
}

Painter DrawFrame(const Job& job, int frame) {
    const Animation& a = *job.anim;
    Painter pic(a.width, a.height);
    // pivotY is measured from the bottom of the picture but pixel rows count from the top, so it
    // is flipped: with height 100 and pivotY 0.1 the ground point is on row 90.
    DrawFigure(pic, job.pose(job.index, frame), job.outfit, a.width * a.pivotX, a.height * (1 - a.pivotY));
    return pic;
}

bool DrawAll(const std::string& outDir) {
    struct Item {
        const Job* job;
        int frame;
    };
    // Items keep pointers into this vector, so it has to stay unchanged and alive until the
    // drawing is done.
    const std::vector<Job> jobs = AllJobs();
    std::vector<Item> items;
    for (const Job& j : jobs)
        for (int f = 0; f < j.anim->frames; f++) items.push_back({&j, f});
    // Each call paints into its own Painter and only reads the shared lists, so pictures do not
    // depend on one another.
    return Art::ForEachPicture(items.size(), [&](size_t i) {
        const Item& it = items[i];
        return DrawFrame(*it.job, it.frame).SaveResource(outDir, FramePath(*it.job->anim, it.frame));
    });
}

}  // namespace FigureArt
