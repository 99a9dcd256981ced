/*
 * Plays chases that come from typed codes and remembers how they went. Play decodes a code, keeps
 * its starting record and hands it to ChallengeManager; IsActive later recognises the chase by
 * comparing that record with the manager's backup. Finish takes the result as the active record
 * minus the backup, puts it at the front of the history and writes the list to the store, from
 * which the constructor reads it back. Share goes the other way, packing the backup and the
 * player's result into a new code.
 */
#include "game/CodeChallenges.h"

#include <sstream>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "game/StoredKeys.h"
#include "prefs/PlayerPrefs.h"

namespace {
EventLog::Json ResultJson(const ChallengeCode::Result& r) {
    return {{"runs", r.runs}, {"balls", r.balls}, {"wickets", r.wickets}, {"won", r.won}};
}
}  // namespace

CodeChallenges& CodeChallenges::GetInstance() { return Registry::Get<CodeChallenges>(); }

CodeChallenges::CodeChallenges() {
    // Each entry: the code, then the player's runs, balls and wickets. A damaged entry is
    // dropped with one line; the rest of the list stays.
    auto& prefs = PlayerPrefs::GetInstance();
    for (int i = 0; i < kHistoryCount; i++) {
        const std::string key = StoredKeys::CodeHistoryKey(i);
        if (!prefs.HasKey(key)) continue;
        std::istringstream in(prefs.GetString(key));
        std::string code;
        ChallengeCode::Result mine;
        std::string rest;
        in >> code >> mine.runs >> mine.balls >> mine.wickets;
        auto c = ChallengeCode::Decode(code);
        // A fifth word on the line counts as damage, as does facing more balls than the code's
        // chase allows.
        if (!in || (in >> rest) || !c || mine.runs < 0 || mine.runs > 999 || mine.balls < 0 ||
            mine.balls > c->record.ballToFace || mine.wickets < 0 || mine.wickets > 10) {
            Log::Warn("code history: entry " + key + " is damaged; left out");
            continue;
        }
        // The win is not stored, since it follows from the runs: 47 against a target of 47 is won,
        // 46 is not.
        mine.won = mine.runs >= c->record.runsToMake;
        history.push_back({ChallengeCode::Encode(*c), mine, c->theirs});
    }
}

bool CodeChallenges::Play(std::string_view code) {
    auto c = ChallengeCode::Decode(code);
    if (!c) return false;
    // Encoding again gives the grouped form shown to the player, however the code was typed.
    activeCode = ChallengeCode::Encode(*c);
    activeStart = c->record;
    theirs = c->theirs;
    // Playing the same code again is a new chase with its own history entry.
    finished = false;
    ChallengeManager::GetInstance().SetCurActiveChallenge(c->record);
    return true;
}

bool CodeChallenges::IsActive() const {
    // Any other challenge set up for play replaces the backup, which ends the code chase.
    const auto& cm = ChallengeManager::GetInstance();
    return !activeCode.empty() && cm.CurrentChallengeBackUp() == activeStart &&
           cm.CurrentChallenge().challengeID != ChallengeManager::INVALID_CHALLENGE;
}

// A chase that began at 60/2 after 42 balls and stands at 107/4 after 70 gives 47/2 off 28.
ChallengeCode::Result CodeChallenges::ResultOfActive() {
    const auto& cm = ChallengeManager::GetInstance();
    const auto a = cm.CurrentChallenge();
    const auto b = cm.CurrentChallengeBackUp();
    ChallengeCode::Result r;
    r.runs = a.currentRun - b.currentRun;
    r.balls = a.currentBall - b.currentBall;
    r.wickets = a.currentWicket - b.currentWicket;
    r.won = a.runsToMake < 1;
    return r;
}

void CodeChallenges::Finish() {
    // IsActive fails once ResetChallengeData has run, so the end must be recorded before the
    // record is cleared.
    if (!IsActive() || finished) return;
    finished = true;
    const auto mine = ResultOfActive();
    EventLog::Json fields = ResultJson(mine);
    fields["code"] = activeCode;
    fields["theirs"] = theirs ? ResultJson(*theirs) : EventLog::Json(nullptr);
    EventLog::GetInstance().Emit("code_played", fields);
    history.insert(history.begin(), {activeCode, mine, theirs});
    if (static_cast<int>(history.size()) > kHistoryCount) history.resize(kHistoryCount);
    SaveHistory();
}

void CodeChallenges::SaveHistory() {
    auto& prefs = PlayerPrefs::GetInstance();
    for (int i = 0; i < kHistoryCount; i++) {
        if (i >= static_cast<int>(history.size())) {
            // Keys past the end of the list are removed so that an old entry cannot come back at
            // the next start.
            prefs.DeleteKey(StoredKeys::CodeHistoryKey(i));
            continue;
        }
        const auto& e = history[static_cast<size_t>(i)];
        std::string code = e.code;
        std::erase(code, '-');
        prefs.SetString(StoredKeys::CodeHistoryKey(i), code + " " + std::to_string(e.mine.runs) + " " +
                                                            std::to_string(e.mine.balls) + " " +
                                                            std::to_string(e.mine.wickets));
    }
    prefs.Save();
}

std::string CodeChallenges::Share() {
    ChallengeCode::Challenge c;
    // The backup is sent, not the active record, so the friend starts where this player started.
    c.record = ChallengeManager::GetInstance().CurrentChallengeBackUp();
    c.record.challengeID = ChallengeManager::QUICK_CHALLENGE;
    if (c.record.isTournament) return "";
    c.theirs = ResultOfActive();
    const std::string code = ChallengeCode::Encode(c);
    if (code.empty()) {
        Log::Warn("challenge code: this chase does not fit a code");
        return "";
    }
    EventLog::GetInstance().Emit("code_shared", {{"code", code}});
    // Sharing the same result twice in a row lists it once, though the event is emitted both
    // times.
    if (shared.empty() || shared.back() != code) shared.push_back(code);
    return code;
}

std::string CodeChallenges::BeatText(const ChallengeCode::Result& t) {
    return "Beat " + std::to_string(t.runs) + "/" + std::to_string(t.wickets) + " off " + std::to_string(t.balls) +
           (t.balls == 1 ? " ball" : " balls");
}

int CodeChallenges::Compare(const ChallengeCode::Result& m, const ChallengeCode::Result& t) {
    auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    if (m.won != t.won) return m.won ? 1 : -1;
    if (m.won) {
        // The operands are swapped where fewer is better: 28 balls against 30 is sign(2), so the
        // player is ahead.
        if (m.balls != t.balls) return sign(t.balls - m.balls);
        return sign(t.wickets - m.wickets);
    }
    if (m.runs != t.runs) return sign(m.runs - t.runs);
    return sign(t.wickets - m.wickets);
}
