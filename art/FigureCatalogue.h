#pragma once
// Every flip-book animation of the match figures that artgen draws, with its frame count and the
// resource folder its frames live in, so the match scene can build its animations by path.
//
// Layout under the resources root (one PNG per frame, numbered from 0, no padding; beside each
// frame "<n>.kit.png" marks the shirt, trousers and cap that the team kit tints):
//   Sprites/Players/Batsman/<_BATSMAN_ANIM_ID name>/<n>   the striker, e.g. .../NORMAL_PULL/0
//   Sprites/Players/Runner/<name>/<n>                     RBTW_RunFront ... RunnerStand
//   Sprites/Players/Bowler/<name>/<n>                     BowlerStand, FastBowler_RO ...
//   Sprites/Players/Keeper/<name>/<n>                     KeeperIdle ... KeeperKeepJump
//   Sprites/Players/Fielder/<Action>/<facing>/<n>         Action: Idle Run PickUp Throw Catch,
//                                                         facing: a _DIRECTION_ID name (BACK ...)
//   Sprites/Players/Umpire/<name>/<n>                     UmPireStand, UmPireSignalOut (no kit)
// Load a frame with Resources::LoadSprite(FigureCatalogue::FramePath(anim, n)).
//
// Facings: a fielder drawing for a _DIRECTION_ID looks along the ground angle of the unmirrored
// row of the fielders' direction table (LEFT 0 deg, i.e. towards screen right; SLIGHT_LEFT_UP
// 22.5; LEFT_UP 45; SLIGHT_BACK 67.5; BACK 90, away from the camera; FRONT 270, towards it;
// SLIGHT_FRONT 292.5; LEFT_DOWN 315; SLIGHT_LEFT_DOWN 337.5); the mirrored half is the same
// drawing with its x scale negated.
//
// pivotX/pivotY: where the figure's feet stand on the ground, as fractions of the picture (y from
// the bottom), to be used as the Image pivot so the object's position is the figure's ground point.
// For the run-ups it is the delivery stride: the bowler runs in from higher up the picture.
#include <array>
#include <string>

namespace FigureCatalogue {

struct Animation {
    const char* name;       // the scene's name for it (object name; "_P_"/"_C_" for pick-up/catch)
    const char* folder;     // resource folder of its frames
    int frames;             // number of frames
    float stayTime;         // suggested seconds per frame
    bool loop;              // whether the game plays it looping
    int eventFrame;         // frame that carries eventKey, -1 for none
    const char* eventKey;   // "" for none
    int width, height;      // picture size in pixels (all frames of an animation alike)
    float pivotX, pivotY;   // ground point, fractions of the picture, y from the bottom
};

inline std::string FramePath(const Animation& a, int frame) { return std::string(a.folder) + "/" + std::to_string(frame); }

// The striker: a shot's frames are its perfect-contact frame plus the follow-through.
#define RC_BAT(id, frames, stay, loop) {#id, "Sprites/Players/Batsman/" #id, frames, stay, loop, -1, "", 176, 176, 0.5f, 0.16f}
// Indexed by _BATSMAN_ANIM_ID (0-7 normal shots, 8-15 lofted, 16-18 defence, 19-21 idle, ready, stance).
inline constexpr std::array<Animation, 22> kBatsman{{
    RC_BAT(NORMAL_COVER_DRIVE, 12, 0.05f, false),
    RC_BAT(NORMAL_OFF_DRIVE, 13, 0.05f, false),
    RC_BAT(NORMAL_STRAIGHT_DRIVE, 12, 0.05f, false),
    RC_BAT(NORMAL_ON_DRIVE, 13, 0.05f, false),
    RC_BAT(NORMAL_PULL, 15, 0.05f, false),
    RC_BAT(NORMAL_FLICK, 15, 0.05f, false),
    RC_BAT(NORMAL_SWEEP, 12, 0.05f, false),
    RC_BAT(NORMAL_SQUARE_CUT, 14, 0.05f, false),
    RC_BAT(LOFTED_COVER_DRIVE, 13, 0.05f, false),
    RC_BAT(LOFTED_OFF_DRIVE, 14, 0.05f, false),
    RC_BAT(LOFTED_STRAIGHT_DRIVE, 13, 0.05f, false),
    RC_BAT(LOFTED_ON_DRIVE, 14, 0.05f, false),
    RC_BAT(LOFTED_PULL, 16, 0.05f, false),
    RC_BAT(LOFTED_FLICK, 16, 0.05f, false),
    RC_BAT(LOFTED_SWEEP, 13, 0.05f, false),
    RC_BAT(LOFTED_SQUARE_CUT, 15, 0.05f, false),
    RC_BAT(DEFENCE_OFF_DRIVE, 10, 0.05f, false),
    RC_BAT(DEFENCE_STRAIGHT_DRIVE, 11, 0.05f, false),
    RC_BAT(DEFENCE_ON_DRIVE, 10, 0.05f, false),
    RC_BAT(STAND_IDLE, 4, 0.15f, false),
    RC_BAT(GETTING_READY, 8, 0.1f, false),
    RC_BAT(STANCE, 6, 0.15f, true),
}};
#undef RC_BAT

// The frame at which each shot's bat meets the ball squarely, indexed by _BATSMAN_ANIM_ID 0-18.
inline constexpr std::array<int, 19> kShotContactFrame{6, 7, 6, 7, 9, 9, 6, 8, 6, 7, 6, 7, 9, 9, 6, 8, 6, 7, 6};

// The non-striker and the running batsmen: RBTW_RunFront, RBTW_RunBack, RBTW_ReachFront,
// RBTW_ReachBack, RunnerStand.
#define RC_RUN(id, frames, stay, loop) {#id, "Sprites/Players/Runner/" #id, frames, stay, loop, -1, "", 160, 192, 0.5f, 0.3f}
inline constexpr std::array<Animation, 5> kRunner{{
    RC_RUN(RBTW_RunFront, 8, 0.07f, true),
    RC_RUN(RBTW_RunBack, 8, 0.07f, true),
    RC_RUN(RBTW_ReachFront, 6, 0.08f, false),
    RC_RUN(RBTW_ReachBack, 6, 0.08f, false),
    RC_RUN(RunnerStand, 4, 0.2f, false),
}};
#undef RC_RUN

// BowlerStand, FastBowler_RO, FastBowler_RR, OffSpinBowler_RO, OffSpinBowler_RR. The run-ups bring
// the bowling arm over on their "release_ball" frame.
inline constexpr std::array<Animation, 5> kBowler{{
    {"BowlerStand", "Sprites/Players/Bowler/BowlerStand", 6, 0.2f, true, -1, "", 128, 160, 0.5f, 0.12f},
    {"FastBowler_RO", "Sprites/Players/Bowler/FastBowler_RO", 20, 0.15f, false, 15, "release_ball", 176, 256, 0.5f, 0.1f},
    {"FastBowler_RR", "Sprites/Players/Bowler/FastBowler_RR", 20, 0.15f, false, 15, "release_ball", 176, 256, 0.5f, 0.1f},
    {"OffSpinBowler_RO", "Sprites/Players/Bowler/OffSpinBowler_RO", 15, 0.15f, false, 11, "release_ball", 176, 256, 0.5f, 0.1f},
    {"OffSpinBowler_RR", "Sprites/Players/Bowler/OffSpinBowler_RR", 15, 0.15f, false, 11, "release_ball", 176, 256, 0.5f, 0.1f},
}};

// KeeperIdle, KeeperSit, KeeperKeepNormal (gloves take the ball on frame 3), KeeperKeepJump
// (frame 4). Drawn reaching to screen right; the mirrored take reaches left.
inline constexpr std::array<Animation, 4> kKeeper{{
    {"KeeperIdle", "Sprites/Players/Keeper/KeeperIdle", 3, 0.2f, false, -1, "", 208, 160, 0.5f, 0.2f},
    {"KeeperSit", "Sprites/Players/Keeper/KeeperSit", 4, 0.08f, false, -1, "", 208, 160, 0.5f, 0.2f},
    {"KeeperKeepNormal", "Sprites/Players/Keeper/KeeperKeepNormal", 7, 0.06f, false, -1, "", 208, 160, 0.5f, 0.2f},
    {"KeeperKeepJump", "Sprites/Players/Keeper/KeeperKeepJump", 9, 0.06f, false, -1, "", 208, 160, 0.5f, 0.2f},
}};

// Fielders: indexed by _DIRECTION_ID (BACK, FRONT, LEFT, LEFT_DOWN, LEFT_UP, SLIGHT_BACK,
// SLIGHT_FRONT, SLIGHT_LEFT_DOWN, SLIGHT_LEFT_UP).
inline constexpr std::array<const char*, 9> kFacingNames{"BACK", "FRONT", "LEFT", "LEFT_DOWN", "LEFT_UP", "SLIGHT_BACK",
                                                         "SLIGHT_FRONT", "SLIGHT_LEFT_DOWN", "SLIGHT_LEFT_UP"};
// The ground angle (degrees) each unmirrored facing looks along.
inline constexpr std::array<float, 9> kFacingAngles{90, 270, 0, 315, 45, 67.5f, 292.5f, 337.5f, 22.5f};

#define RC_F9(action, tag, frames, stay, loop, ev, key)                                                              \
    {{{"Fielder" tag "BACK", "Sprites/Players/Fielder/" action "/BACK", frames, stay, loop, ev, key, 160, 160, 0.5f, 0.18f},        \
      {"Fielder" tag "FRONT", "Sprites/Players/Fielder/" action "/FRONT", frames, stay, loop, ev, key, 160, 160, 0.5f, 0.18f},      \
      {"Fielder" tag "LEFT", "Sprites/Players/Fielder/" action "/LEFT", frames, stay, loop, ev, key, 160, 160, 0.5f, 0.18f},        \
      {"Fielder" tag "LEFT_DOWN", "Sprites/Players/Fielder/" action "/LEFT_DOWN", frames, stay, loop, ev, key, 160, 160, 0.5f, 0.18f}, \
      {"Fielder" tag "LEFT_UP", "Sprites/Players/Fielder/" action "/LEFT_UP", frames, stay, loop, ev, key, 160, 160, 0.5f, 0.18f},  \
      {"Fielder" tag "SLIGHT_BACK", "Sprites/Players/Fielder/" action "/SLIGHT_BACK", frames, stay, loop, ev, key, 160, 160, 0.5f, 0.18f}, \
      {"Fielder" tag "SLIGHT_FRONT", "Sprites/Players/Fielder/" action "/SLIGHT_FRONT", frames, stay, loop, ev, key, 160, 160, 0.5f, 0.18f}, \
      {"Fielder" tag "SLIGHT_LEFT_DOWN", "Sprites/Players/Fielder/" action "/SLIGHT_LEFT_DOWN", frames, stay, loop, ev, key, 160, 160, 0.5f, 0.18f}, \
      {"Fielder" tag "SLIGHT_LEFT_UP", "Sprites/Players/Fielder/" action "/SLIGHT_LEFT_UP", frames, stay, loop, ev, key, 160, 160, 0.5f, 0.18f}}}

inline constexpr std::array<Animation, 9> kFielderIdle RC_F9("Idle", "_Idle_", 4, 0.15f, false, -1, "");
inline constexpr std::array<Animation, 9> kFielderRun RC_F9("Run", "_Run_", 8, 0.07f, true, -1, "");
inline constexpr std::array<Animation, 9> kFielderPickUp RC_F9("PickUp", "_P_", 6, 0.07f, false, -1, "");
inline constexpr std::array<Animation, 9> kFielderThrow RC_F9("Throw", "_Throw_", 8, 0.07f, false, 4, "ReleaseBall");
inline constexpr std::array<Animation, 9> kFielderCatch RC_F9("Catch", "_C_", 7, 0.1f, false, -1, "");
#undef RC_F9

// UmPireStand, UmPireSignalOut. The umpire wears his own clothes, so his frames have no kit mask.
inline constexpr std::array<Animation, 2> kUmpire{{
    {"UmPireStand", "Sprites/Players/Umpire/UmPireStand", 4, 0.3f, false, -1, "", 128, 160, 0.5f, 0.12f},
    {"UmPireSignalOut", "Sprites/Players/Umpire/UmPireSignalOut", 6, 0.1f, false, -1, "", 128, 160, 0.5f, 0.12f},
}};

}  // namespace FigureCatalogue
