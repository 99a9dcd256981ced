/*
 * Draws a posed cricketer or umpire as a small 3D skeleton seen by a fixed tilted camera.
 * DrawFigure turns the pose's points from the body's own frame into world points, and Solve finds
 * the knees and elbows between them. Each body part then becomes a Group holding a depth and a
 * drawing step; nothing but the ground shadow is painted until all groups are sorted from far to
 * near. Blend mixes two poses into one that can be drawn the same way.
 */
#include "art/Figure.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "art/Palette.h"

namespace {
using Palette::kPi;

// The match camera looks down on the field at about 25 degrees.
constexpr float kSin = 0.42262f, kCos = 0.90631f;

float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Len(V3 a) { return std::sqrt(Dot(a, a)); }
// A vector too short to have a direction becomes straight up, so callers never divide by zero.
V3 Norm(V3 a) {
    float l = Len(a);
    return l > 1e-5f ? a * (1 / l) : V3{0, 0, 1};
}
V3 Mix(V3 a, V3 b, float t) { return a + (b - a) * t; }
float Mix(float a, float b, float t) { return a + (b - a) * t; }
float Rad(float d) { return d * kPi / 180; }
// In the body's frame x is right, y forward and z up. A positive angle here turns forward towards
// up, so callers pass a negated lean or pitch to tip forward.
V3 RotX(V3 v, float d) {
    float c = std::cos(Rad(d)), s = std::sin(Rad(d));
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
// A positive angle tips up towards the right.
V3 RotY(V3 v, float d) {
    float c = std::cos(Rad(d)), s = std::sin(Rad(d));
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
// A positive angle turns right towards forward, which is anticlockwise seen from above.
V3 RotZ(V3 v, float d) {
    float c = std::cos(Rad(d)), s = std::sin(Rad(d));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The clamp stops a factor above 1 from wrapping a channel round; alpha is kept as it is.
Rgba Shade(Rgba c, float f) {
    auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

constexpr Rgba kOutline{34, 30, 34, 255};
constexpr Rgba kSkin{196, 140, 98, 255};
constexpr Rgba kHair{42, 32, 28, 255};
// Kit is drawn in greys around the renderer's neutral 0.7: lighter reads as shine, darker as folds.
// The shirt stays above the renderer's trim line (0.65, 166), even on the far side (x 0.9); the
// trousers, cap and helmet below it take the kit material's trim colour.
constexpr Rgba kShirt{190, 190, 190, 255};
constexpr Rgba kTrousers{156, 156, 156, 255};
constexpr Rgba kCap{150, 150, 150, 255};
constexpr Rgba kHelmet{118, 118, 118, 255};
constexpr Rgba kPad{244, 243, 236, 255};
constexpr Rgba kPadRidge{205, 204, 196, 255};
constexpr Rgba kGlove{240, 240, 236, 255};
constexpr Rgba kKeeperGlove{232, 214, 160, 255};
constexpr Rgba kShoe{236, 236, 232, 255};
constexpr Rgba kGrille{58, 60, 68, 255};
constexpr Rgba kWillow{226, 194, 132, 255};
constexpr Rgba kWillowEdge{178, 138, 82, 255};
constexpr Rgba kGrip{40, 44, 90, 255};
constexpr Rgba kBall{200, 30, 36, 255};
constexpr Rgba kUmpireShirt{236, 238, 240, 255};
constexpr Rgba kUmpireCoat{40, 44, 58, 255};
constexpr Rgba kUmpireHat{238, 232, 210, 255};
constexpr Rgba kBlackShoe{30, 30, 34, 255};

struct Px {
    float x, y;
};

// Where the camera puts a world point, and how near to it the point is (larger is nearer).
struct Camera {
    // The pixel where the world's origin lands, and the pixels per figure unit. At scale 1 a point
    // 10 units up rises about 9 pixels, and one 10 units further off rises about 4.
    float fx, fy, s;
    Px P(V3 w) const { return {fx + w.x * s, fy - (w.y * kSin + w.z * kCos) * s}; }
    static float Depth(V3 w) { return -w.y * kCos + w.z * kSin; }
};

// The middle joint of a two-bone limb from A reaching for T, bent towards pole; end gets the
// reached point (T itself, or as far as the limb goes).
V3 Solve(V3 a, V3 t, float l1, float l2, V3 pole, V3& end) {
    V3 d = t - a;
    float len = Len(d);
    // With the target right on the joint there is no direction to follow, so the limb hangs
    // straight down.
    V3 dn = len > 1e-4f ? d * (1 / len) : V3{0, 0, -1};
    // Keeps the limb slightly short of straight and never fully folded, so the division by len
    // below is sound even when both bones are equally long.
    len = std::clamp(len, std::fabs(l1 - l2) + 0.01f, l1 + l2 - 0.01f);
    end = a + dn * len;
    // Law of cosines: x is how far along the line to the target the joint lies, h how far it
    // stands off that line. Two bones of 24 reaching over 40 give x = 20 and h of about 13.3.
    float x = (l1 * l1 - l2 * l2 + len * len) / (2 * len);
    float h = std::sqrt(std::max(0.0f, l1 * l1 - x * x));
    // Only the part of the pole square to the limb can bend it. If the pole runs along the limb
    // nothing is left, and a substitute direction is chosen.
    V3 pn = pole - dn * Dot(pole, dn);
    if (Len(pn) < 1e-4f) pn = std::fabs(dn.z) < 0.9f ? V3{0, 0, 1} - dn * dn.z : V3{1, 0, 0};
    return a + dn * x + Norm(pn) * h;
}

// One part of the figure waiting to be painted. The drawing step runs twice, first for the outline
// and then for the fill.
struct Group {
    float depth;
    std::function<void(Painter&, bool outline)> draw;
};

struct Look {
    bool kitted = true;  // shirt, trousers and cap take the team kit
    bool pads = false, helmet = false, keeperGloves = false, battingGloves = false, hat = false;
    Rgba shirt = kShirt, trousers = kTrousers, shoe = kShoe;
    bool longSleeves = false;
};

// Starts from the fielder's look, which is why that case changes nothing, and sets only what
// differs for the others.
Look LookOf(Outfit o) {
    Look l;
    switch (o) {
        case Outfit::Batsman: l.pads = l.helmet = l.battingGloves = true; l.longSleeves = true; break;
        case Outfit::Keeper: l.pads = l.keeperGloves = true; break;
        case Outfit::Fielder: break;
        case Outfit::Umpire:
            l.kitted = false; l.hat = true; l.longSleeves = true;
            l.shirt = kUmpireShirt; l.trousers = kUmpireCoat; l.shoe = kBlackShoe;
            break;
    }
    return l;
}
}  // namespace

Pose Blend(const Pose& a, const Pose& b, float t) {
    // Starting from a copy of a means that bat, ball and finger, which are not mixed below, stay
    // a's even at t = 1.
    Pose p = a;
    p.root = Mix(a.root, b.root, t);
    // Angles are mixed as plain numbers, not the shorter way round: halfway from 350 to 10 is 180.
    // Neighbouring poses need angles that run on without a jump.
    p.yaw = Mix(a.yaw, b.yaw, t);
    p.pelvis = Mix(a.pelvis, b.pelvis, t);
    p.lean = Mix(a.lean, b.lean, t);
    p.side = Mix(a.side, b.side, t);
    p.twist = Mix(a.twist, b.twist, t);
    p.hipTwist = Mix(a.hipTwist, b.hipTwist, t);
    p.headYaw = Mix(a.headYaw, b.headYaw, t);
    p.headPitch = Mix(a.headPitch, b.headPitch, t);
    p.handL = Mix(a.handL, b.handL, t);
    p.handR = Mix(a.handR, b.handR, t);
    p.footL = Mix(a.footL, b.footL, t);
    p.footR = Mix(a.footR, b.footR, t);
    p.footYawL = Mix(a.footYawL, b.footYawL, t);
    p.footYawR = Mix(a.footYawR, b.footYawR, t);
    p.grip = Mix(a.grip, b.grip, t);
    p.batTip = Mix(a.batTip, b.batTip, t);
    p.batOut = Mix(a.batOut, b.batOut, t);
    return p;
}

void DrawFigure(Painter& p, const Pose& q, Outfit outfit, float footX, float footY, float scale) {
    const Look look = LookOf(outfit);
    const Camera cam{footX, footY, scale};
    const float s = scale;
    const bool kit = look.kitted;

    // Root frame to world.
    const V3 F{std::cos(Rad(q.yaw)), std::sin(Rad(q.yaw)), 0}, R{std::sin(Rad(q.yaw)), -std::cos(Rad(q.yaw)), 0};
    // Dir turns a direction from the body's frame to the world; W also adds the root and is for
    // points. At yaw 0 the figure faces the picture's right, at -90 it faces the viewer.
    auto Dir = [&](V3 v) { return R * v.x + F * v.y + V3{0, 0, v.z}; };
    auto W = [&](V3 v) { return q.root + Dir(v); };

    // Torso and hips.
    auto torsoAxis = [&](V3 v) { return Dir(RotZ(RotX(RotY(v, q.side), -q.lean), q.twist)); };
    // The torso's right, forward and up axes all go through the same turns: side bend, lean,
    // twist, then the body's yaw. Changing that order would change every leaning pose.
    const V3 Rt = torsoAxis({1, 0, 0}), Ft = torsoAxis({0, 1, 0}), Ut = torsoAxis({0, 0, 1});
    // The hips follow only their own twist and not the lean, so the legs stay rooted level when
    // the torso bends.
    const V3 Rh = Dir(RotZ({1, 0, 0}, q.hipTwist));
    const V3 pelvis = W(q.pelvis);
    const V3 neck = pelvis + Ut * 27;
    const V3 shL = pelvis + Ut * 22 - Rt * 10, shR = pelvis + Ut * 22 + Rt * 10;
    const V3 hipL = pelvis - Rh * 5.5f, hipR = pelvis + Rh * 5.5f;
    // Halfway between the spine's direction and the vertical, so a bent figure still carries its
    // head fairly upright.
    const V3 headC = neck + Norm(Ut * 0.5f + V3{0, 0, 1} * 0.5f) * 9.5f;
    // The head turns relative to the body's yaw, not the torso, so leaning or twisting does not
    // move the gaze. A positive pitch looks down.
    const V3 hF = Dir(RotZ(RotX({0, 1, 0}, -q.headPitch), q.headYaw));
    const V3 hU = Dir(RotZ(RotX({0, 0, 1}, -q.headPitch), q.headYaw));
    const V3 hR = Dir(RotZ(RotX({1, 0, 0}, -q.headPitch), q.headYaw));

    // Hands: the bat decides where they go when it is held.
    V3 grip = W(q.grip), batDir = Norm(W(q.batTip) - grip);
    V3 handLT = W(q.handL), handRT = W(q.handR);
    if (q.bat) {
        // At batOut 0 the right hand holds the grip and the left goes to its own place; at 1 the
        // left takes the grip and the right sits 5.5 units further down the bat.
        handLT = Mix(handLT, grip, q.batOut);
        handRT = Mix(grip, grip + batDir * 5.5f, q.batOut);
    }

    std::vector<Group> groups;
    // A unit vector from the scene to the camera; its dot product with a point equals
    // Camera::Depth.
    const V3 toViewer{0, -kCos, kSin};
    const float bodyDepth = Camera::Depth(pelvis);

    // Widths are in figure units. The outline pass adds one unit on each side, matching the rim
    // that dot adds, and leaves out the kit flag so that outlines are not tinted.
    auto line = [&](Painter& pt, bool ol, V3 a, V3 b, float wdt, Rgba c, bool k) {
        Px pa = cam.P(a), pb = cam.P(b);
        if (ol) pt.Line(pa.x, pa.y, pb.x, pb.y, (wdt + 2.0f) * s, kOutline);
        else pt.Line(pa.x, pa.y, pb.x, pb.y, wdt * s, c, k);
    };
    auto dot = [&](Painter& pt, bool ol, V3 a, float r, Rgba c, bool k) {
        Px pa = cam.P(a);
        if (ol) pt.Circle(pa.x, pa.y, (r + 1.0f) * s, kOutline);
        else pt.Circle(pa.x, pa.y, r * s, c, k);
    };

    // Shadow on the ground under the body.
    {
        V3 g = pelvis;
        // The shadow lies at the root's height, so raising the pelvis alone leaves it on the
        // ground. It is painted at once and so ends up beneath every group.
        g.z = q.root.z;
        Px c = cam.P(g);
        p.Ellipse(c.x, c.y, 18 * s, 7 * s, Rgba{0, 0, 0, 50});
    }

    // Legs.
    auto leg = [&](V3 hip, V3 footT, float footYaw, bool left) {
        V3 footFwd = Dir(RotZ({0, 1, 0}, footYaw));
        V3 ankle;
        // The knee bends towards the toes and slightly outwards. A foot target beyond the leg's 48
        // units is pulled in, and the shoe is drawn at the ankle actually reached.
        V3 knee = Solve(hip, W(footT), 24, 24, footFwd + V3{0, 0, 0.15f} + Rh * (left ? -0.15f : 0.15f), ankle);
        // A leg whose knee lies more than 2 units behind the pelvis is darkened, to set it apart
        // from the near one.
        float far = (Camera::Depth(knee) < bodyDepth - 2) ? 0.9f : 1.0f;
        float depth = (Camera::Depth(hip) + Camera::Depth(knee) + Camera::Depth(ankle)) / 3;
        // The step runs after this lambda has returned, so the joints are captured by copy; line
        // and cam live until DrawFigure ends and may be referenced.
        groups.push_back({depth, [=, &line, &cam](Painter& pt, bool ol) {
            V3 heel = ankle - footFwd * 2.0f, toe = ankle + footFwd * 7.5f + V3{0, 0, -1.2f};
            line(pt, ol, heel, toe, 5.2f, Shade(look.shoe, far), false);
            line(pt, ol, hip, knee, 10.0f, Shade(look.trousers, far), kit);
            if (look.pads) {
                V3 top = knee + Norm(knee - ankle) * 4.5f;
                line(pt, ol, top, ankle + V3{0, 0, 2.5f}, 8.6f, Shade(kPad, far), false);
                if (!ol) {
                    Px a = cam.P(top), b = cam.P(ankle);
                    // The floor of 0.01 avoids dividing by zero when the shin points straight at
                    // the camera and its ends fall on one pixel.
                    float dx = b.x - a.x, dy = b.y - a.y, l = std::max(0.01f, std::hypot(dx, dy));
                    // An offset square to the shin on the picture, 2.4 units long, used on both
                    // sides to place the pad's two ridges.
                    float nx = -dy / l * 2.4f * s, ny = dx / l * 2.4f * s;
                    for (int k = -1; k <= 1; k += 2)
                        pt.Line(a.x + nx * k, a.y + ny * k, b.x + nx * k, b.y + ny * k, 0.9f * s, Shade(kPadRidge, far));
                    pt.Circle(a.x, a.y, 3.2f * s, Shade(kPadRidge, far));
                }
            } else {
                line(pt, ol, knee, ankle, 7.8f, Shade(look.trousers, far), kit);
            }
        }});
    };
    leg(hipL, q.footL, q.footYawL, true);
    leg(hipR, q.footR, q.footYawR, false);

    // Torso: trousers at the hips, the shirt above.
    groups.push_back({(Camera::Depth(shL) + Camera::Depth(shR) + Camera::Depth(hipL) + Camera::Depth(hipR)) / 4,
                      [=, &line](Painter& pt, bool ol) {
        V3 waistL = pelvis + Ut * 5 - Rt * 5.0f, waistR = pelvis + Ut * 5 + Rt * 5.0f;
        // The trousers go first so that the shirt strokes cover their upper edge.
        line(pt, ol, hipL, hipR, 12.5f, look.trousers, kit);
        line(pt, ol, pelvis + Ut * 4, neck - Ut * 4, 13.0f, look.shirt, kit);
        line(pt, ol, shL, shR, 9.5f, look.shirt, kit);
        line(pt, ol, waistL, waistR, 8.0f, look.shirt, kit);
        if (!ol) {
            Px a = cam.P(shL), b = cam.P(shR), c = cam.P(waistR), d = cam.P(waistL);
            // Fills the gaps that the round-ended strokes leave between shoulders and waist.
            pt.Polygon({{a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {d.x, d.y}}, look.shirt, kit);
            // A belt line where shirt meets trousers.
            line(pt, false, waistL - Ut * 2.2f, waistR - Ut * 2.2f, 1.2f, Shade(look.trousers, 0.7f), kit);
        }
    }});

    // Arms.
    auto arm = [&](V3 sh, V3 handT, bool left, float gloveR, Rgba glove, bool gloved) {
        // Elbows bend backwards and down, with a slight push outwards on each side.
        V3 pole = Rt * (left ? -0.15f : 0.15f) - Ft * 0.75f - Ut * 0.4f;
        V3 hand;
        V3 elbow = Solve(sh, handT, 15, 14, pole, hand);
        float depth = (Camera::Depth(sh) + Camera::Depth(elbow) + Camera::Depth(hand)) / 3;
        float far = depth < bodyDepth - 3 ? 0.9f : 1.0f;
        groups.push_back({depth, [=, &line](Painter& pt, bool ol) {
            if (look.longSleeves) {
                line(pt, ol, sh, elbow, 7.0f, Shade(look.shirt, far), kit);
                // A long sleeve stops at 70 % of the forearm and leaves the wrist bare.
                line(pt, ol, elbow, Mix(elbow, hand, 0.7f), 6.0f, Shade(look.shirt, far), kit);
                line(pt, ol, Mix(elbow, hand, 0.7f), hand, 5.0f, Shade(kSkin, far), false);
            } else {
                line(pt, ol, sh, elbow, 6.2f, Shade(kSkin, far), false);
                line(pt, ol, elbow, hand, 5.4f, Shade(kSkin, far), false);
                // The short sleeve comes after the skin so that it covers the top 55 % of the
                // upper arm.
                line(pt, ol, sh, Mix(sh, elbow, 0.55f), 7.6f, Shade(look.shirt, far), kit);
            }
        }});
        // The hand is a group apart from its arm, so it can be sorted separately against the bat
        // and body; the 0.8 favours the hand when depths are close.
        float handDepth = Camera::Depth(hand) + 0.8f;
        groups.push_back({handDepth, [=, &dot, &line](Painter& pt, bool ol) {
            dot(pt, ol, hand, gloveR, gloved ? Shade(glove, far) : Shade(kSkin, far), false);
            if (q.finger && !left) line(pt, ol, hand, hand + V3{0, 0, 6}, 1.8f, kSkin, false);
        }});
        // Returns the point reached, not the one asked for, so that a held ball stays with a hand
        // that fell short.
        return hand;
    };
    Rgba glove = look.keeperGloves ? kKeeperGlove : kGlove;
    bool gloved = look.keeperGloves || look.battingGloves;
    float gloveR = look.keeperGloves ? 4.6f : (look.battingGloves ? 3.4f : 2.6f);
    V3 handL = arm(shL, handLT, true, gloveR, glove, gloved);
    V3 handR = arm(shR, handRT, false, gloveR, glove, gloved);

    // The bat.
    if (q.bat) {
        // Measured from the grip along the bat, so batTip gives only a direction: the bat is 37.5
        // units long however far away that point lies.
        V3 top = grip - batDir * 2.5f, shoulder = grip + batDir * 11, toe = grip + batDir * 35;
        float depth = (Camera::Depth(top) + Camera::Depth(toe)) / 2;
        groups.push_back({depth, [=, &line, &cam](Painter& pt, bool ol) {
            line(pt, ol, top, shoulder, 2.8f, kGrip, false);
            line(pt, ol, shoulder, toe, 5.6f, kWillowEdge, false);
            if (!ol) {
                Px a = cam.P(shoulder + batDir * 1.5f), b = cam.P(toe - batDir * 1.0f);
                // The face is 3.4 wide over an edge of 5.6, which leaves a darker border of 1.1 on
                // each side.
                pt.Line(a.x, a.y, b.x, b.y, 3.4f * s, kWillow);
                Px c = cam.P(grip + batDir * 8), d = cam.P(grip + batDir * 11.5f);
                pt.Line(c.x, c.y, d.x, d.y, 3.2f * s, kWillowEdge);
            }
        }});
    }

    // The ball in hand.
    if (q.ball) {
        // 1 puts the ball in the right hand, 2 in the left, and other non-zero values midway
        // between both.
        V3 at = q.ball == 1 ? handR : q.ball == 2 ? handL : Mix(handL, handR, 0.5f);
        // Moving along the line of sight does not shift the ball on the picture. It only adds
        // depth, which with the 6 below brings the ball in front of the hand.
        at = at + Norm(toViewer) * 1.5f;
        groups.push_back({Camera::Depth(at) + 6, [=, &dot](Painter& pt, bool ol) { dot(pt, ol, at, 2.6f, kBall, false); }});
    }

    // Head: a sphere with the cap, hat or helmet painted on by where each point faces.
    {
        const float rr = (look.helmet ? 7.6f : 6.8f);
        const float r = rr * s;
        const Px c = cam.P(headC);
        const bool peakToUs = Dot(hF, toViewer) > -0.3f;
        // Turns a pixel into the direction the head's surface faces there, in world axes, or
        // returns false off the disc. The centre pixel gives toViewer itself. Caps, hair and
        // grille are then painted by comparing that direction with the head's axes.
        auto normal = [=](float x, float y, V3& n) {
            float ox = (x - c.x) / r, oy = (c.y - y) / r, d2 = ox * ox + oy * oy;
            if (d2 > 1) return false;
            float nz = std::sqrt(1 - d2);
            n = V3{ox, oy * kSin - nz * kCos, oy * kCos + nz * kSin};
            return true;
        };
        auto peak = [=, &cam](Painter& pt, bool ol, float lift, float reach, float width, Rgba col) {
            std::vector<std::pair<float, float>> pts;
            for (int a = -90; a <= 90; a += 15) {
                float ca = std::cos(Rad(a)), sa = std::sin(Rad(a));
                // Half an ellipse that starts 0.72 of the radius in front of the centre. With the
                // cap's reach of 0.7 its tip lies 1.42 radii out, or about 9.7 units.
                V3 w = headC + hU * (rr * lift) + hF * (rr * 0.72f + rr * reach * ca) + hR * (rr * width * sa);
                Px pp = cam.P(w);
                pts.push_back({pp.x, pp.y});
            }
            if (ol) {
                for (size_t i = 0; i + 1 < pts.size(); i++)
                    pt.Line(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, 2.0f * s, kOutline);
                // Closes the outline along the straight back edge, which the loop leaves open.
                pt.Line(pts.front().first, pts.front().second, pts.back().first, pts.back().second, 2.0f * s, kOutline);
            } else {
                pt.Polygon(pts, col, kit);
            }
        };
        // normal and peak are local to this block, which ends before any group is drawn, so they
        // are copied into the step.
        groups.push_back({Camera::Depth(headC) + 1, [=, &line](Painter& pt, bool ol) {
            line(pt, ol, neck - Ut * 2, headC, 5.5f, kSkin, false);
            // The hat's brim, drawn once as outline and once as the hat.
            auto brim = [&] {
                std::vector<std::pair<float, float>> pts;
                for (int a = 0; a < 360; a += 15) {
                    V3 w = headC + hU * (rr * 0.3f) + (hF * std::cos(Rad(a)) + hR * std::sin(Rad(a))) * (rr * 1.38f);
                    Px pp = cam.P(w);
                    pts.push_back({pp.x, pp.y});
                }
                return pts;
            };
            // A peak pointing away is painted before the head's disc, which then hides the part
            // behind it.
            if (!look.hat && !peakToUs) {
                if (look.helmet) peak(pt, ol, 0.32f, 0.55f, 0.8f, kHelmet);
                else peak(pt, ol, 0.3f, 0.7f, 0.75f, kCap);
            }
            if (ol) {
                pt.Circle(c.x, c.y, r + 1.0f * s, kOutline);
                if (look.hat) {
                    pt.Polygon(brim(), kOutline);
                }
                return;
            }
            V3 n;
            // Skin covers the whole disc first, and what follows paints over it. Each test calls
            // normal before reading n, because n is shared scratch space.
            pt.FillBox(c.x - r, c.y - r, c.x + r, c.y + r, [&](float x, float y) { return normal(x, y, n); }, kSkin);
            if (look.helmet) {
                pt.FillBox(c.x - r, c.y - r, c.x + r, c.y + r, [&](float x, float y) {
                    if (!normal(x, y, n)) return false;
                    float f = Dot(n, hF), u = Dot(n, hU);
                    // Leaves the face open: the front of the head, from a little above its middle
                    // down to near the chin.
                    return !(f > 0.45f && u < 0.4f && u > -0.8f);
                }, kHelmet, kit);
                pt.FillBox(c.x - r, c.y - r, c.x + r, c.y + r, [&](float x, float y) {
                    if (!normal(x, y, n)) return false;
                    float f = Dot(n, hF), u = Dot(n, hU), rt = Dot(n, hR);
                    if (!(f > 0.45f && u < 0.4f && u > -0.8f)) return false;
                    // Three level bars and one upright that stops at the top bar; the skin shows
                    // between them.
                    return std::fabs(u - 0.12f) < 0.07f || std::fabs(u + 0.22f) < 0.07f || std::fabs(u + 0.55f) < 0.07f ||
                           (std::fabs(rt) < 0.06f && u < 0.12f);
                }, kGrille);
            } else {
                pt.FillBox(c.x - r, c.y - r, c.x + r, c.y + r, [&](float x, float y) {
                    return normal(x, y, n) && Dot(n, hF) < -0.2f;
                }, kHair);
                // Eyes, when the face is towards us.
                for (int k = -1; k <= 1; k += 2) {
                    V3 e = Norm(hF * 0.9f + hU * 0.12f + hR * (0.38f * k));
                    // Each eye is tested by itself, so a head turned to the side can show just
                    // one.
                    if (Dot(e, toViewer) > 0.2f) {
                        Px pe = cam.P(headC + e * rr);
                        pt.Circle(pe.x, pe.y, 0.85f * s, Rgba{40, 28, 24, 255});
                    }
                }
                if (look.hat) {
                    pt.Polygon(brim(), Shade(kUmpireHat, 0.9f));
                    pt.FillBox(c.x - r, c.y - r, c.x + r, c.y + r, [&](float x, float y) {
                        return normal(x, y, n) && Dot(n, hU) > 0.35f;
                    }, kUmpireHat);
                } else {
                    pt.FillBox(c.x - r, c.y - r, c.x + r, c.y + r, [&](float x, float y) {
                        // The cap's edge slopes, higher at the brow than at the nape: where the
                        // forward part is 0.8 it starts at 0.62, where it is -0.8 at 0.22.
                        return normal(x, y, n) && Dot(n, hU) > 0.42f + 0.25f * Dot(n, hF);
                    }, kCap, kit);
                }
            }
        }});
        // The outline pass of a peak facing us must come after the sphere's fill, so it is its own step.
        if (!look.hat && peakToUs)
            groups.push_back({Camera::Depth(headC) + 1.01f, [=](Painter& pt, bool ol) {
                // The extra 0.01 of depth sorts the peak just after the head, with hardly any room
                // for another part to come between.
                if (ol) {
                    if (look.helmet) peak(pt, true, 0.32f, 0.55f, 0.8f, kHelmet);
                    else peak(pt, true, 0.3f, 0.7f, 0.75f, kCap);
                } else {
                    if (look.helmet) peak(pt, false, 0.32f, 0.55f, 0.8f, kHelmet);
                    else peak(pt, false, 0.3f, 0.7f, 0.75f, kCap);
                }
            }});
    }

    // Farthest first, so nearer parts cover those behind. The stable sort keeps equal depths in
    // the order they were added.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.depth < b.depth; });
    for (auto& g : groups) {
        // Each outline goes down right before its own fill, so it shows against the parts behind.
        // Drawing all the outlines first would let the fills cover the lines between overlapping
        // limbs.
        g.draw(p, true);
        g.draw(p, false);
    }
}
