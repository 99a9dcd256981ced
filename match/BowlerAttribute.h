#pragma once
// The kinds of bowler and the strengths the ball flight reads from a bowler.
class BowlerAttribute {
public:
    enum BOWLER_TYPE { FAST = 0, OFF_SPIN = 1 };

    // Strengths in percent: 100 is full strength, 0 none.
    struct _BowlerProfile {
        BOWLER_TYPE type = FAST;
        float speed = 100;
        float swing = 100;
        float spin = 0;
        float accuracy = 100;
    };

    static _BowlerProfile FastProfile() { return {FAST, 100, 100, 0, 100}; }
    static _BowlerProfile OffSpinProfile() { return {OFF_SPIN, 100, 0, 100, 100}; }
};
