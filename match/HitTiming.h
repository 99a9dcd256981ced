#pragma once
// The timing classes of a contact, from far too early to far too late: the ball cycle judges a
// contact by them and the HUD shows their pictures (BallResult takes the names from here).
struct HitTiming {
    enum _HIT_TIMING { TOO_EARLY = 0, EARLY = 1, JUST_EARLY = 2, PERFECT = 3, JUST_LATE = 4, LATE = 5, TOO_LATE = 6 };
    static constexpr int HIT_TIMING_COUNT = 7;
};
