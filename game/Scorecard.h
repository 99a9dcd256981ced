#pragma once
// The balls of the chase being played, in the order bowled: the runs of each, the wicket it took
// (and how), and where a hit went. It has room for the longest chase from the start, so a ball
// recorded in the match allocates nothing. The HUD records each ball as it is scored; the end
// screen and the career figures read it.
#include <array>
#include <cstdint>
#include <string>

class Registry;

class Scorecard {
public:
    // More than any chase the game makes or a code can carry.
    static constexpr int kMaxBalls = 160;
    // How a ball's wicket fell (the match's _OUT_TYPE values); NO_WICKET when none did.
    static constexpr int8_t NO_WICKET = -1;

    struct Ball {
        int16_t runs = 0;
        int8_t wicket = NO_WICKET;
        // Where the ball went (a hit: its last point inside the rope, or the rope where it
        // crossed; a catch: where it was taken), when it was hit, in ground metres
        // from the striker's stumps, x across the pitch, y up it towards the bowler.
        bool placed = false;
        float x = 0, y = 0;
    };

    static Scorecard& GetInstance();

    // A chase starts (or starts again, for a retry): no balls yet.
    void Begin();
    // Where the ball now in play is going; the next recorded ball takes it.
    void Aim(float x, float y);
    // The ball in play is dead: RUNS scored off it, and WICKET (a _OUT_TYPE) if it took one.
    void Record(int runs, int wicket);
    // Takes back the last ball (the reverse-ball power-up). False when there is none.
    bool RemoveLast();

    int Count() const { return count; }
    const Ball& At(int i) const { return balls[static_cast<size_t>(i)]; }
    // Balls of the chase that ended the way their name says.
    int Fours() const;
    int Sixes() const;
    // No run and no wicket.
    int Dots() const;
    int Runs() const;

    // The run chase's figures line: "4s 2  6s 1  dots 7  SR 142.9" (SR: runs per hundred balls).
    static std::string FiguresLine(int fours, int sixes, int dots, int runs, int balls);

private:
    friend class Registry;
    Scorecard() = default;

    std::array<Ball, kMaxBalls> balls{};
    int count = 0;
    bool aimed = false;
    float aimX = 0, aimY = 0;
};
