#pragma once
// Challenges played from a friend's code: setting a code up for play, telling whether the chase
// on now came from one, its end (the code_played event and the list of the last ten codes, kept
// in store keys of their own), and the codes this player shares. A code chase stays out of the
// result history, the difficulty and the tournament.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ChallengeCode.h"

class Registry;

class CodeChallenges {
public:
    static constexpr int kHistoryCount = 10;

    struct Entry {
        std::string code;             // grouped, as shown
        ChallengeCode::Result mine;
        std::optional<ChallengeCode::Result> theirs;
    };

    static CodeChallenges& GetInstance();

    // Decodes CODE and makes it the active challenge (and its backup). A bad code changes
    // nothing and returns false.
    bool Play(std::string_view code);
    // The chase on now (or just played and not yet cleared) came from a code.
    bool IsActive() const;
    const std::string& ActiveCode() const { return activeCode; }
    const std::optional<ChallengeCode::Result>& Theirs() const { return theirs; }

    // The player's result of the active challenge: the record's figures minus its backup's.
    static ChallengeCode::Result ResultOfActive();
    // Records the end of the active code chase once: the code_played event and the entry at the
    // front of the list, saved in one store save.
    void Finish();

    // The code of the chase just played, with the player's result, for a friend (code_shared).
    // "" when the chase cannot travel in a code (a tournament match, say).
    std::string Share();
    // Codes shared during this run, oldest first.
    const std::vector<std::string>& SharedCodes() const { return shared; }

    // Newest first.
    const std::vector<Entry>& History() const { return history; }

    // "Beat 47/2 off 28 balls".
    static std::string BeatText(const ChallengeCode::Result& theirs);
    // Who won between the two results: 1 the player, -1 the friend, 0 level. A won chase beats a
    // lost one; of two won chases the one with fewer balls, then fewer wickets; of two lost
    // chases the one with more runs, then fewer wickets.
    static int Compare(const ChallengeCode::Result& mine, const ChallengeCode::Result& theirs);

private:
    friend class Registry;
    CodeChallenges();
    void SaveHistory();

    std::string activeCode;
    ChallengeManager::_ChallengeDataBundle activeStart;
    std::optional<ChallengeCode::Result> theirs;
    bool finished = false;
    std::vector<std::string> shared;
    std::vector<Entry> history;
};
