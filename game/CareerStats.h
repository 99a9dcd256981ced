#pragma once
// The player's career figures: matches won and lost, the winning streaks, runs, balls, fours,
// sixes and dots, the highest chase completed, tournaments, friend codes, and the shots of the
// last ten chases for the career wagon wheel. Kept in the store under "stats_" keys and written
// in the same save as the result each one comes from.
//
// What counts: every quick challenge and tournament match; a chase from a friend's code counts
// only in the codes' figures. A tournament match counts once, with its last result: its figures
// before it are kept while it is open, and a retry (or a replay after a restart) of the same
// match puts them back before it is counted again; continuing from its end screen closes it.
// A store from before these figures starts them at zero (the last-ten history seeds nothing).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Registry;

class CareerStats {
public:
    struct Figures {
        int32_t matches = 0, won = 0, lost = 0, streak = 0, best_streak = 0;
        int32_t runs = 0, balls = 0, fours = 0, sixes = 0, dots = 0, highest_chase = 0;
        int32_t tournaments_played = 0, tournaments_won = 0, codes_played = 0, codes_won = 0;
        bool operator==(const Figures&) const = default;
    };
    // Each figure's name (its key after "stats_" and its field in the career_stats event) and place.
    struct Field {
        const char* name;
        int32_t Figures::*value;
    };
    static const std::array<Field, 15> kFields;

    // One chase as it ended: the player's runs, balls, boundaries and dots, and the runs it
    // asked for when it began.
    struct Chase {
        bool won = false;
        int runs = 0, balls = 0, fours = 0, sixes = 0, dots = 0, target = 0;
    };
    // A shot of the career wagon wheel: ground metres from the striker's stumps, and its runs.
    struct Shot {
        float x = 0, y = 0;
        int runs = 0;
    };
    static constexpr int kWheelChases = 10;

    static CareerStats& GetInstance();

    const Figures& Get() const { return figures; }

    // The arithmetic, apart from the store.
    static Figures AddChase(Figures f, const Chase& c);
    static Figures AddCode(Figures f, bool won);
    static Figures AddTournament(Figures f, bool won);
    // The name of the first figure that cannot be true (negative, more won than played, a streak
    // longer than the matches, more fours than balls, ...), or "" when they hold together.
    static std::string Impossible(const Figures& f);

    // A quick challenge or a tournament match just ended (MATCHKEY: the tournament match's
    // key, team id x 100 + match index, or -1), with the shots of its wagon wheel. Writes the
    // figures; the caller's game step saves them.
    void RecordChase(const Chase& c, int matchKey, const std::vector<Shot>& shots);
    // A chase from a friend's code ended.
    void RecordCode(bool won);
    // The open tournament match is continued from (it counts as it stands), and, when it ended
    // the tournament, the tournament counts (WON: the player's team took it).
    void CloseMatch(bool tournamentOver, bool won);
    // RESET STATS: every figure back to zero and the wheel emptied, in one save.
    void Reset();
    // The career_stats event.
    void Emit() const;

    // The last ten chases' shots together, newest chase first.
    const std::vector<Shot>& WheelShots() const { return wheelShots; }
    // Shots as stored: "x,y,r;x,y,r;..." with x and y in tenths of a metre.
    static std::string EncodeShots(const std::vector<Shot>& shots);
    // False (and SHOTS untouched past what was read) when TEXT is not such a list.
    static bool DecodeShots(const std::string& text, std::vector<Shot>& shots);

private:
    friend class Registry;
    CareerStats();
    static Figures Load(bool before);
    void Write(const Figures& f, bool before);
    void RebuildWheel();

    Figures figures;
    int openMatch = -1;
    std::array<std::string, kWheelChases> wheel;  // as stored, newest first
    std::vector<Shot> wheelShots;
};
