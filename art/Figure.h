#pragma once
// A cricketer as a small 3-D skeleton: a pose is a handful of joint angles plus where the hands,
// feet and bat are, the limbs between are solved, and the figure is drawn seen from above-behind
// (the match camera). One routine draws every frame of every figure; animations are keyframed
// poses blended into frames.
#include "art/Painter.h"

struct V3 {
    float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// What the figure wears and carries.
enum class Outfit { Batsman, Fielder, Keeper, Umpire };

// Root frame of a pose: x to the figure's right, y forward (where he faces), z up; units are
// pixels at scale 1, a standing figure is about 95 tall.
struct Pose {
    V3 root;             // ground point in the world (x right on screen, y away from the camera)
    float yaw = 90;      // facing as a ground angle in degrees (0 screen right, 90 away from us)
    V3 pelvis{0, 0, 49}; // pelvis centre in the root frame (z is its height)
    float lean = 5;      // torso bent forward, degrees
    float side = 0;      // torso tilted to the right, degrees
    float twist = 0;     // shoulders turned to the left of the hips, degrees
    float hipTwist = 0;  // hips turned to the left, degrees
    float headYaw = 0;   // head turned to the left of the root's facing, degrees
    float headPitch = 0; // looking down, degrees
    V3 handL{-12, 4, 47}, handR{12, 4, 47};
    V3 footL{-6, 1, 3}, footR{6, 1, 3};
    float footYawL = 8, footYawR = -8;  // toes turned left of the facing, degrees
    V3 grip{8, 10, 44};   // the top hand's hold on the bat handle
    V3 batTip{12, 16, 2}; // where the toe of the bat points
    float batOut = 1;     // 1: bat in both hands; 0: in the bottom hand only (a runner's carry)
    // Not blended (taken from the earlier key):
    bool bat = false;     // holds a bat
    int ball = 0;         // 0 none, 1 in the right hand, 2 in the left, 3 between the hands
    bool finger = false;  // right index finger raised (the umpire's out)
};

Pose Blend(const Pose& a, const Pose& b, float t);

// Draws the pose with its ground point at picture pixel (footX, footY).
void DrawFigure(Painter& p, const Pose& pose, Outfit outfit, float footX, float footY, float scale = 1.0f);
