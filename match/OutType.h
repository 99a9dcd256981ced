#pragma once
// How a ball ended for the striker: the ball reports it, the controller and the HUD name it
// (GamePlayController takes the names from here).
struct OutType {
    enum _OUT_TYPE { BOWLED = 0, CAUGHT = 1, RUNOUT = 2, NOT_OUT = 3 };
};
