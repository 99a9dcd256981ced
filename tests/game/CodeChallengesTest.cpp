/*
 * Plays chases from friends' codes through CodeChallenges and checks what is recorded, kept and
 * shared. Play decodes a code and puts its chase in play, UpdateScore moves it on, and Finish logs
 * the result and adds it to a history of its own, apart from the win history. Finish must come
 * after the balls and before the next Play, since it records the chase in play at that moment.
 * Tests that open the store also restart, to see what is read back from it.
 */
#include <gtest/gtest.h>

#include "SampleChase.h"
#include "TestSupport.h"
#include "automation/EventLog.h"
#include "game/CodeChallenges.h"
#include "game/ProfileManager.h"
#include "game/StoredKeys.h"

using CM = ChallengeManager;
using Code = ChallengeCode;
using Result = Code::Result;

namespace {
class CodeChallengesTest : public ModelTest {
protected:
    // A chase with a sender's result of 47/2 off 28 balls unless told otherwise; nullopt gives a
    // code that carries no result.
    static Code::Challenge Friend(int seed, std::optional<Result> theirs = Result{47, 28, 2, true}) {
        return SampleChase(seed, true, theirs);
    }
    // Searches from the newest event back, because other events may have been logged after the one
    // wanted. Gives an empty value when there is none.
    static EventLog::Json Last(const std::string& name) {
        const auto& recent = EventLog::GetInstance().Recent();
        for (auto it = recent.rbegin(); it != recent.rend(); ++it)
            if ((*it)["event"] == name) return *it;
        return {};
    }
    // Plays the active chase to RUNS off BALLS for WICKETS.
    static void PlayOut(int runs, int balls, int wickets) {
        auto& cm = CM::GetInstance();
        // All the runs come off the first ball and the wickets fall on the first balls, so WICKETS
        // must not exceed BALLS. PlayOut(50, 20, 1) is a fifty with a wicket, then 19 balls
        // without a run.
        for (int b = 0; b < balls; b++) cm.UpdateScore(b == 0 ? runs : 0, b < wickets);
    }
};

TEST_F(CodeChallengesTest, ABadCodeChangesNothing) {
    auto& cm = CM::GetInstance();
    const auto made = cm.CreateNewChallenge(0.5f, TeamData::KKR, TeamData::RR, CM::QUICK_CHALLENGE, TeamData::KKR);
    cm.SetCurActiveChallenge(made);
    // One ball is played so that the chase in play and its backup differ, and a change to either
    // would show.
    cm.UpdateScore(4, false);
    const auto active = cm.CurrentChallenge();
    std::string typo = Code::Encode(Friend(5));
    // Picks a letter that differs from the one there, so this is always a real typo.
    typo[0] = typo[0] == 'A' ? 'B' : 'A';
    for (const std::string& bad : {std::string(), std::string(10000, 'Z'), typo, std::string("K7QD-2M9X")}) {
        EXPECT_FALSE(CodeChallenges::GetInstance().Play(bad)) << bad.substr(0, 20);
        EXPECT_EQ(cm.CurrentChallenge(), active);
        EXPECT_EQ(cm.CurrentChallengeBackUp(), made);
        EXPECT_FALSE(CodeChallenges::GetInstance().IsActive());
    }
}

TEST_F(CodeChallengesTest, ACodeChaseIsRecordedApartFromTheHistory) {
    OpenStore();
    // Puts a win in the history, so that a code chase counted there by mistake could move the
    // percentage.
    ProfileManager::GetInstance().SetMatchResult(true);
    const float winPercent = ProfileManager::GetInstance().GetWinPercentHistory();
    auto& codes = CodeChallenges::GetInstance();
    const std::string code = Code::Encode(Friend(9));
    ASSERT_TRUE(codes.Play(code));
    EXPECT_TRUE(codes.IsActive());
    EXPECT_EQ(CM::GetInstance().CurrentChallengeBackUp(), Friend(9).record);
    PlayOut(50, 20, 1);
    codes.Finish();
    codes.Finish();  // once, however often the end is told
    EXPECT_EQ(EventLog::GetInstance().Count("code_played"), 1);
    const auto e = Last("code_played");
    EXPECT_EQ(e["code"], code);
    EXPECT_EQ(e["runs"], 50);
    EXPECT_EQ(e["balls"], 20);
    EXPECT_EQ(e["wickets"], 1);
    EXPECT_EQ(e["won"], true);
    EXPECT_EQ(e["theirs"]["balls"], 28);
    EXPECT_EQ(ProfileManager::GetInstance().GetWinPercentHistory(), winPercent);

    // Eleven more: the newest ten stay, across a restart.
    for (int i = 0; i < 11; i++) {
        // Seeds 10 to 20 follow the chase of seed 9, twelve in all. The ten kept are 20 down to
        // 11, newest first.
        ASSERT_TRUE(codes.Play(Code::Encode(Friend(10 + i, std::nullopt))));
        PlayOut(i, 6, 0);
        codes.Finish();
    }
    Restart();
    // Fetched again after the restart, so the list is what was read from the store and not what
    // was in memory.
    const auto& list = CodeChallenges::GetInstance().History();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].code, Code::Encode(Friend(20, std::nullopt)));
    EXPECT_EQ(list[0].mine, (Result{10, 6, 0, false}));
    EXPECT_FALSE(list[0].theirs);
    EXPECT_EQ(list[9].code, Code::Encode(Friend(11, std::nullopt)));
    // Any other chase set up for play ends the code chase.
    ASSERT_TRUE(CodeChallenges::GetInstance().Play(list[0].code));
    CM::GetInstance().SetCurActiveChallenge(Friend(3).record);
    EXPECT_FALSE(CodeChallenges::GetInstance().IsActive());
}

TEST_F(CodeChallengesTest, DamagedStoredEntriesAreLeftOut) {
    OpenStore();
    std::string plain = Code::Encode(Friend(7));
    std::erase(plain, '-');
    auto& prefs = PlayerPrefs::GetInstance();
    // A stored entry is the code without dashes, then runs, balls and wickets. Only the first is
    // whole; the others have a bad code, too many balls, a negative score, a missing or extra
    // part, or too many wickets.
    const std::vector<std::string> stored = {plain + " 30 20 1", "NOTACODE 1 2 3", plain + " 30 99 1", plain + " -1 2 0",
                                             plain + " 30 20", plain + " 30 20 1 extra", plain + " 30 20 11"};
    for (size_t i = 0; i < stored.size(); i++) prefs.SetString(StoredKeys::CodeHistoryKey(static_cast<int>(i)), stored[i]);
    prefs.SetInt(StoredKeys::CodeHistoryKey(9), 5);  // another type altogether
    Restart();
    const auto& list = CodeChallenges::GetInstance().History();
    ASSERT_EQ(list.size(), 1u);
    // Whether the chase was won is not in the stored text; it follows from 30 runs falling short
    // of the target.
    EXPECT_EQ(list[0].mine, (Result{30, 20, 1, false}));
    EXPECT_EQ(list[0].theirs, Friend(7).theirs);
}

TEST_F(CodeChallengesTest, WhoWinsBetweenTwoResults) {
    struct Case {
        Result mine, theirs;
        // 1 when the player's result is better, -1 when the sender's is, and 0 for a tie.
        int want;
    };
    const Case cases[] = {
        {{47, 20, 5, true}, {40, 30, 0, false}, 1},  // a won chase beats a lost one
        {{30, 30, 0, false}, {47, 20, 5, true}, -1},
        {{48, 20, 5, true}, {47, 24, 0, true}, 1},   // both won: fewer balls
        {{48, 20, 3, true}, {47, 20, 2, true}, -1},  // then fewer wickets
        {{48, 20, 2, true}, {50, 20, 2, true}, 0},
        {{30, 30, 9, false}, {29, 30, 0, false}, 1},  // both lost: more runs
        {{30, 30, 4, false}, {30, 30, 3, false}, -1},  // then fewer wickets
        {{30, 30, 3, false}, {30, 30, 3, false}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CodeChallenges::Compare(c.mine, c.theirs), c.want) << c.mine.runs << " v " << c.theirs.runs;
    EXPECT_EQ(CodeChallenges::BeatText({47, 28, 2, true}), "Beat 47/2 off 28 balls");
}

TEST_F(CodeChallengesTest, SharingCarriesThePlayersResultAndNeverATournamentMatch) {
    auto& cm = CM::GetInstance();
    cm.SetCurActiveChallenge(Friend(4, std::nullopt).record);
    PlayOut(12, 9, 2);
    // Shared after nine balls, with the chase still going: the result counts what has been played
    // since its start.
    const std::string code = CodeChallenges::GetInstance().Share();
    auto back = Code::Decode(code);
    ASSERT_TRUE(back);
    // The record in the code is the one the chase started from, not the score it has reached, so a
    // friend gets the same task.
    EXPECT_EQ(back->record, Friend(4).record);
    EXPECT_EQ(back->theirs, (Result{12, 9, 2, false}));
    EXPECT_EQ(Last("code_shared")["code"], code);

    auto match = cm.CreateNewChallenge(0.2f, TeamData::KKR, TeamData::MI, CM::IPL, TeamData::KKR);
    cm.SetCurActiveChallenge(match);
    // An empty string is the refusal: a tournament match gives no code.
    EXPECT_EQ(CodeChallenges::GetInstance().Share(), "");
}
}  // namespace
