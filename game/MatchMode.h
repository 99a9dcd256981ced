#pragma once
// A mode is a small description the match scene is built from: what is scored, what is stored,
// which actors exist. A chase scores every ball against its target and keeps the result; the
// nets score nothing, store nothing and field nobody: the bowler bowls, the striker bats.
#include "core/Registry.h"

struct MatchMode {
    enum class Kind { CHASE, NETS };
    // Who bowls in the nets: one kind throughout, or the two by turns, an over each.
    enum class Bowling { FAST, OFF_SPIN, MIXED };

    Kind kind = Kind::CHASE;
    bool scored = true;      // runs, balls and wickets count towards a target; the chase can end
    bool stored = true;      // the result, the history, power-ups and tournament keys are saved
    bool fielders = true;    // the fielding side and its mini-map
    bool introCard = true;   // the chase's card with its power-up picks
    bool ads = true;         // interstitials on pause and on leaving
    bool powerUps = true;    // the next-ball panel's super shot and reverse ball
    bool lesson = false;     // the nets run the first-run lesson's steps
    Bowling bowling = Bowling::MIXED;

    static MatchMode Chase() { return {}; }
    static MatchMode Nets(bool lesson = false) {
        MatchMode m;
        m.kind = Kind::NETS;
        m.scored = m.stored = m.fielders = m.introCard = m.ads = m.powerUps = false;
        m.lesson = lesson;
        return m;
    }
    bool IsNets() const { return kind == Kind::NETS; }
    static const char* BowlingName(Bowling b) {
        switch (b) {
            case Bowling::FAST: return "FAST";
            case Bowling::OFF_SPIN: return "OFF_SPIN";
            default: return "MIXED";
        }
    }
};

// The mode the next match scene is built from. The menus ask for the nets; the scene builder
// takes the mode once, and every later match is a chase again unless asked otherwise.
class MatchModeChoice {
public:
    static MatchModeChoice& GetInstance() { return Registry::Get<MatchModeChoice>(); }
    void Choose(const MatchMode& mode) { next = mode; }
    const MatchMode& Next() const { return next; }
    MatchMode Take() {
        MatchMode m = next;
        next = MatchMode::Chase();
        return m;
    }

private:
    MatchMode next;
};
