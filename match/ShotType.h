#pragma once
// The shot types the batting panel offers and the striker plays (BattingControl takes the names
// from here).
struct ShotType {
    enum SHOT_TYPE { LOFTED = 0, GROUNDED = 1, DEFENSIVE = 2 };
};
