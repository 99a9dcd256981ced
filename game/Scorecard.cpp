/*
 * Appends balls to a fixed array and works out the figures by scanning the first count entries, so
 * taking a ball back leaves no totals to correct. Aim leaves a position pending, and the next
 * Record consumes it. Begin drops both the balls and a pending aim.
 */
#include "game/Scorecard.h"

#include <cstdio>

#include "core/Log.h"
#include "core/Registry.h"

Scorecard& Scorecard::GetInstance() { return Registry::Get<Scorecard>(); }

void Scorecard::Begin() {
    count = 0;
    aimed = false;
}

void Scorecard::Aim(float x, float y) {
    aimed = true;
    aimX = x;
    aimY = y;
}

void Scorecard::Record(int runs, int wicket) {
    const bool wasAimed = aimed;
    // Cleared before the capacity check, so a ball that is not kept still uses up its aim.
    aimed = false;
    if (count >= kMaxBalls) {
        Log::Debug("scorecard: a chase longer than " + std::to_string(kMaxBalls) + " balls; the rest is not kept");
        return;
    }
    Ball& b = balls[static_cast<size_t>(count++)];
    b.runs = static_cast<int16_t>(runs);
    b.wicket = static_cast<int8_t>(wicket < 0 ? NO_WICKET : wicket);
    b.placed = wasAimed;
    b.x = wasAimed ? aimX : 0.0f;
    b.y = wasAimed ? aimY : 0.0f;
}

bool Scorecard::RemoveLast() {
    if (count == 0) return false;
    // The old entry stays in the array until the next Record overwrites all its fields.
    count--;
    return true;
}

int Scorecard::Fours() const {
    int n = 0;
    for (int i = 0; i < count; i++) n += balls[static_cast<size_t>(i)].runs == 4;
    return n;
}

int Scorecard::Sixes() const {
    int n = 0;
    for (int i = 0; i < count; i++) n += balls[static_cast<size_t>(i)].runs == 6;
    return n;
}

int Scorecard::Dots() const {
    int n = 0;
    for (int i = 0; i < count; i++) {
        const Ball& b = balls[static_cast<size_t>(i)];
        n += b.runs == 0 && b.wicket == NO_WICKET;
    }
    return n;
}

int Scorecard::Runs() const {
    int n = 0;
    for (int i = 0; i < count; i++) n += balls[static_cast<size_t>(i)].runs;
    return n;
}

std::string Scorecard::FiguresLine(int fours, int sixes, int dots, int runs, int balls) {
    char line[96];
    // 100.0 keeps the division in floating point: 10 runs off 7 balls give 142.9, while no balls
    // give a dash.
    if (balls > 0)
        std::snprintf(line, sizeof line, "4s %d   6s %d   dots %d   SR %.1f", fours, sixes, dots,
                      100.0 * runs / balls);
    else
        std::snprintf(line, sizeof line, "4s %d   6s %d   dots %d   SR -", fours, sixes, dots);
    return line;
}
