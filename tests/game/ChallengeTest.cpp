/*
 * Tests how a chase is made, how balls change it, and how its end is decided. Making a chase draws
 * from the shared random source, which is scripted for exact numbers or swept over seeds for
 * ranges, and leaves the manager's own chase alone. A chase is put in play by
 * SetCurActiveChallenge, moved by UpdateScore, taken back one ball by ReverseLastBall and judged
 * by CheckChallengeComplete, while a backup keeps the record it started from. The event log serves
 * as a second witness, and it is the one place where the run rate of a new chase can be read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "automation/EventLog.h"
#include "core/Random.h"
#include "game/ChallengeManager.h"
#include "game/ProfileManager.h"

using CM = ChallengeManager;
using Bundle = CM::_ChallengeDataBundle;

class ChallengeTest : public ModelTest {
protected:
    // Writes the whole match history, wins first and losses after, so nothing from earlier matches
    // is left in it. Each win counts ten percent: 3 wins must read as 30. A failed assertion here
    // leaves only this helper, not the calling test.
    static void SetWins(int wins) {
        for (int i = 0; i < ProfileManager::MATCH_HISTORY_COUNT; i++) ProfileManager::GetInstance().SetMatchResult(i < wins);
        ASSERT_EQ(ProfileManager::GetInstance().GetWinPercentHistory(), wins * 10.0f);
    }
    // Reads the newest event, so it must be called straight after CreateNewChallenge, before
    // anything else is logged. The record itself does not hold the rate.
    static float LastRunRate() { return EventLog::GetInstance().Recent().back()["runRate"].get<float>(); }
    // Sets the score fields, fixed teams and the quick tag. The rest, such as the opposition's
    // figures and the innings flag, keep their defaults, and a test that needs them sets them
    // itself.
    static Bundle Record(int ballToFace, int runsToMake, int currentBall, int currentRun, int currentWicket) {
        Bundle b;
        b.ballToFace = ballToFace;
        b.runsToMake = runsToMake;
        b.currentBall = currentBall;
        b.currentRun = currentRun;
        b.currentWicket = currentWicket;
        b.battingTeamId = TeamData::MI;
        b.bowlingTeamId = TeamData::SRH;
        b.challengeID = CM::QUICK_CHALLENGE;
        return b;
    }
};

TEST_F(ChallengeTest, ScriptedDrawsGiveTheRecordStepByStep) {
    // H = 0, quick: A = 0.25, D = 10, x = 21 -> E = 18, RR = 9, F = 48, M = 8 * 9 * 0.7 = 50.
    Random::GetInstance().ScriptFloats({1.0f, 3.0f, 1.0f});
    // The scripted values are used up in the order of the draws, so a draw added, dropped or moved
    // in CreateNewChallenge shifts all that follow. Here 70 is the innings draw: it is not below
    // 50, so this side bats second and the opposition gets figures.
    Random::GetInstance().ScriptInts({10, 50, 70, 2});
    auto r = CM::GetInstance().CreateNewChallenge(0.5f, TeamData::CSK, TeamData::RR, CM::QUICK_CHALLENGE, TeamData::CSK);
    // The length is cut down to whole overs: 21 balls hold three overs, which is 18.
    EXPECT_EQ(r.ballToFace, 18);
    // Nine an over for three overs.
    EXPECT_EQ(r.runsToMake, 27);
    EXPECT_EQ(r.currentBall, 48);
    EXPECT_EQ(r.currentRun, 50);
    EXPECT_EQ(r.currentWicket, 1);
    EXPECT_EQ(r.battingTeamId, TeamData::CSK);
    EXPECT_EQ(r.bowlingTeamId, TeamData::RR);
    EXPECT_FALSE(r.isTournament);
    EXPECT_FALSE(r.isFirstInnings);
    // The opposition scored at the same rate over twenty overs, 9 * 20.
    EXPECT_EQ(r.oppRun, 180);
    EXPECT_EQ(r.oppBall, 120);
    EXPECT_EQ(r.oppWicket, 5);
    EXPECT_FALSE(r.isComplete);
    EXPECT_EQ(r.challengeID, CM::QUICK_CHALLENGE);
    EXPECT_EQ(EventLog::GetInstance().Count("challenge_made"), 1);
    const auto& made = EventLog::GetInstance().Recent().back();
    EXPECT_EQ(made["ballToFace"], 18);
    EXPECT_EQ(made["oppWicket"], 5);
    EXPECT_EQ(made["challengeID"], CM::QUICK_CHALLENGE);
    // Creating changes nothing held by the manager.
    EXPECT_EQ(CM::GetInstance().CurrentChallenge().ballToFace, -1);

    // The player's team is the batting side even when listed second; r below 50 bats first.
    Random::GetInstance().ScriptFloats({1.0f, 3.0f, 1.0f, 1.0f});
    // Two integers are enough here: 49 is below 50, so this side bats first and no opposition
    // wickets are drawn.
    Random::GetInstance().ScriptInts({50, 49});
    auto t = CM::GetInstance().CreateNewChallenge(0.0f, TeamData::CSK, TeamData::RR, CM::IPL, TeamData::RR);
    EXPECT_EQ(t.battingTeamId, TeamData::RR);
    EXPECT_EQ(t.bowlingTeamId, TeamData::CSK);
    EXPECT_TRUE(t.isTournament);
    EXPECT_TRUE(t.isFirstInnings);
    EXPECT_EQ(t.oppRun + t.oppBall + t.oppWicket, 0);
    EXPECT_EQ(t.ballToFace, 6);   // x = 9 + 0 + 0
    EXPECT_EQ(t.currentWicket, 1);  // 0 + 0 + 1.0
    EXPECT_EQ(t.challengeID, CM::IPL);
}

// One difficulty setting and the limits expected from it, both ends included: rr is the run rate,
// w the wickets down and e the balls to face. PrintTo makes a failure show the name instead of the
// raw bytes of the struct.
struct RangeCase {
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int wins;
    float completion;
    CM::MATCH_TYPE tag;
    float rrLo, rrHi;
    int wLo, wHi;
    int eLo, eHi;
};

class ChallengeRangeTest : public ChallengeTest, public ::testing::WithParamInterface<RangeCase> {};

// Goes through 400 seeds at one setting. Each record must stay within the limits, and the wicket
// limits must also both be reached, so a range that has become too narrow fails as well.
TEST_P(ChallengeRangeTest, SweptSeedsStayInTheirBounds) {
    const auto& c = GetParam();
    SetWins(c.wins);
    bool sawLo = false, sawHi = false;
    for (uint64_t seed = 1; seed <= 400; seed++) {
        Random::GetInstance().Seed(seed);
        auto r = CM::GetInstance().CreateNewChallenge(c.completion, TeamData::DD, TeamData::KXIP, c.tag, TeamData::DD);
        // Read before any other event can take the place of the one for this chase.
        const float rr = LastRunRate();
        SCOPED_TRACE(seed);
        EXPECT_GE(rr, c.rrLo);
        EXPECT_LE(rr, c.rrHi);
        EXPECT_GE(r.currentWicket, c.wLo);
        EXPECT_LE(r.currentWicket, c.wHi);
        EXPECT_GE(r.ballToFace, c.eLo);
        EXPECT_LE(r.ballToFace, c.eHi);
        EXPECT_EQ(r.ballToFace % 6, 0);
        EXPECT_EQ(r.currentBall % 6, 0);
        EXPECT_GE(r.currentBall, 6);
        // Balls gone and balls to come stay under 100 together. With 30 to face, currentBall can
        // be at most 66, the last whole over below 70.
        EXPECT_LT(r.currentBall, 100 - r.ballToFace);
        // Worked out in float and then truncated, because the record holds whole runs: a rate of 9
        // over 18 balls gives 27. Doing it in double could land on the other side of a whole
        // number.
        EXPECT_EQ(r.runsToMake, static_cast<int>(std::fabs(rr * static_cast<float>(r.ballToFace) / 6.0f)));
        EXPECT_GE(r.currentRun, 0);
        EXPECT_LE(r.currentRun, 200);
        // A side batting first has no opposition score yet, so these limits hold for the second
        // innings only.
        if (!r.isFirstInnings) {
            EXPECT_EQ(r.oppRun, static_cast<int>(rr * 20.0f));
            EXPECT_EQ(r.oppBall, 120);
            EXPECT_GE(r.oppWicket, 3);
            EXPECT_LE(r.oppWicket, 8);
        }
        sawLo |= r.currentWicket == c.wLo;
        sawHi |= r.currentWicket == c.wHi;
    }
    EXPECT_TRUE(sawLo && sawHi) << "both ends of the wicket range should come up";
}

// Pairs the two ends of the win history for each kind of chase, and for the tournament also the
// first match with the final. The name function must give letters and digits only, as the test
// framework requires.
INSTANTIATE_TEST_SUITE_P(
    Difficulty, ChallengeRangeTest,
    ::testing::Values(RangeCase{"QuickNoWins", 0, 0.5f, CM::QUICK_CHALLENGE, 8, 10, 1, 1, 6, 30},
                      RangeCase{"QuickTenWins", 10, 0.5f, CM::QUICK_CHALLENGE, 13, 15, 5, 5, 48, 78},
                      RangeCase{"TournamentFirstMatch", 0, 0.0f, CM::IPL, 6, 8, 0, 1, 6, 12},
                      RangeCase{"TournamentFinalTenWins", 10, 1.0f, CM::IPL, 15, 17, 6, 7, 66, 72}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeTest, BallsApplyInOrderAndRunsToMakeStopsAtZero) {
    struct Ball {
        int runs;
        bool out;
        int ballToFace, runsToMake, currentBall, currentRun, currentWicket;
    };
    // Each row is a ball, its runs and whether a wicket fell, followed by the record expected
    // after it. Rows build on each other. The last ball scores 6 with 5 needed: runsToMake stops
    // at 0, while currentRun takes all six, from 55 to 61.
    const Ball balls[] = {{4, false, 5, 6, 13, 54, 3}, {0, true, 4, 6, 14, 54, 4},
                          {1, false, 3, 5, 15, 55, 4}, {6, true, 2, 0, 16, 61, 5}};
    auto& cm = CM::GetInstance();
    cm.SetCurActiveChallenge(Record(6, 10, 12, 50, 3));
    int applied = 0;
    for (const auto& b : balls) {
        cm.UpdateScore(b.runs, b.out);
        auto a = cm.CurrentChallenge();
        SCOPED_TRACE(applied);
        EXPECT_EQ(a.ballToFace, b.ballToFace);
        EXPECT_EQ(a.runsToMake, b.runsToMake);
        EXPECT_EQ(a.currentBall, b.currentBall);
        EXPECT_EQ(a.currentRun, b.currentRun);
        EXPECT_EQ(a.currentWicket, b.currentWicket);
        EXPECT_EQ(cm.LastBallRun(), b.runs);
        EXPECT_EQ(cm.LastBallOut(), b.out);
        EXPECT_EQ(EventLog::GetInstance().Recent().back()["currentRun"], b.currentRun);
        applied++;
    }
    EXPECT_EQ(EventLog::GetInstance().Count("ball_applied"), 4);
    // The backup still holds the record as it was set, whatever balls came after.
    EXPECT_EQ(cm.CurrentChallengeBackUp(), Record(6, 10, 12, 50, 3));
    EXPECT_EQ(cm.GetBallCount(), 16);
    EXPECT_EQ(cm.GetScore(), 61);
    EXPECT_EQ(cm.GetWicketCount(), 5);
    EXPECT_EQ(cm.GetChallengeString(), "Score 0 runs from 2 balls");
}

TEST_F(ChallengeTest, ReverseUndoesTheRecordedBallOnceOnly) {
    auto& cm = CM::GetInstance();
    const Bundle start = Record(12, 20, 60, 90, 4);
    cm.SetCurActiveChallenge(start);
    EXPECT_FALSE(cm.ReverseLastBall()) << "no ball yet";
    EXPECT_EQ(cm.CurrentChallenge(), start);

    cm.UpdateScore(2, false);
    // After this ball the record stands at 11 balls to face, 18 to make, ball 61, 92 runs and 4
    // down. The next ball is the one taken back, so this is the state to return to.
    const Bundle afterOne = cm.CurrentChallenge();
    cm.UpdateScore(4, true);
    EXPECT_TRUE(cm.ReverseLastBall());
    EXPECT_EQ(cm.CurrentChallenge(), afterOne);
    // Only one ball is remembered, so a second call does not go back to the start.
    EXPECT_FALSE(cm.ReverseLastBall()) << "the same ball twice";
    EXPECT_EQ(cm.CurrentChallenge(), afterOne);
    EXPECT_EQ(EventLog::GetInstance().Count("ball_reversed"), 1);
    // Taking a ball back restores the record but leaves the last ball's runs and wicket readable.
    EXPECT_EQ(cm.LastBallRun(), 4);
    EXPECT_TRUE(cm.LastBallOut());

    // A new ball can be taken back again.
    cm.UpdateScore(6, false);
    EXPECT_TRUE(cm.ReverseLastBall());
    EXPECT_EQ(cm.CurrentChallenge(), afterOne);

    // A ball of the last record cannot be taken back from a new one.
    cm.UpdateScore(1, true);
    // Setting a record also forgets the last ball; otherwise its run and wicket would be taken off
    // a chase it was never part of.
    cm.SetChallengeData(start);
    EXPECT_FALSE(cm.ReverseLastBall());
    EXPECT_EQ(cm.CurrentChallenge(), start);
}

TEST_F(ChallengeTest, CompletionCheckTestsBallsThenRunsThenWickets) {
    struct Case {
        int ballToFace, runsToMake, wickets;
        bool over, won;
    };
    // The order shows where two endings meet: with no balls left, the runs still decide who won,
    // and reaching the target counts before the tenth wicket.
    const Case cases[] = {
        {0, 5, 3, true, false},   // balls ran out
        {0, 0, 3, true, true},    // target reached on the last ball
        {4, 0, 10, true, true},   // target reached on the ball of the tenth wicket
        {4, 5, 10, true, false},  // all out
        {4, 5, 9, false, false},  {1, 1, 0, false, false}, {4, 5, 11, false, false},
    };
    auto& cm = CM::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ballToFace << "/" << c.runsToMake << "/" << c.wickets);
        auto rec = Record(c.ballToFace, c.runsToMake, 30, 40, c.wickets);
        // Set away from the helper's default, so the result must really carry the flag over from
        // the record.
        rec.isTournament = true;
        cm.SetCurActiveChallenge(rec);
        auto r = cm.CheckChallengeComplete();
        EXPECT_EQ(r.isValid, c.over);
        EXPECT_EQ(r.isUserWin, c.won);
        EXPECT_TRUE(r.isTournament);
        EXPECT_EQ(r.challengeData, rec);
        // The manager lives through the whole loop and keeps its last verdict while a chase goes
        // on, so it is compared only when this case is over.
        if (c.over) {
            EXPECT_EQ(cm.IsChallengeWon(), c.won);
        }
    }
}

TEST_F(ChallengeTest, VerdictStaysWhileNotOverAndTheEndIsReportedOnce) {
    auto& cm = CM::GetInstance();
    // One ball left and 3 to make: the four takes both to zero, which is a win.
    cm.SetCurActiveChallenge(Record(1, 3, 30, 40, 2));
    cm.UpdateScore(4, false);
    EXPECT_TRUE(cm.CheckChallengeComplete().isUserWin);
    // A second check gives the same answer but must not log the end again.
    EXPECT_TRUE(cm.CheckChallengeComplete().isValid);
    EXPECT_EQ(EventLog::GetInstance().Count("challenge_finished"), 1);
    EXPECT_EQ(EventLog::GetInstance().Recent().back()["isUserWin"], true);

    cm.SetCurActiveChallenge(Record(5, 3, 30, 40, 2));
    EXPECT_FALSE(cm.CheckChallengeComplete().isValid);
    EXPECT_TRUE(cm.IsChallengeWon()) << "a check that finds the chase going on keeps the last verdict";
    EXPECT_EQ(EventLog::GetInstance().Count("challenge_finished"), 1);
}

TEST_F(ChallengeTest, FreshAndResetStatesAndTheEventFields) {
    auto& cm = CM::GetInstance();
    auto a = cm.CurrentChallenge();
    EXPECT_EQ(a.ballToFace, -1);
    EXPECT_EQ(a.runsToMake, -1);
    EXPECT_EQ(a.currentBall, -1);
    EXPECT_EQ(a.currentRun, -1);
    EXPECT_EQ(a.challengeID, CM::INVALID_CHALLENGE);
    EXPECT_EQ(cm.CurrentChallengeBackUp(), Bundle{});
    EXPECT_EQ(cm.LastBallRun(), -1);

    // No balls left and 2 still to make, so the check ends this chase as a loss before the reset.
    auto rec = Record(0, 2, 60, 100, 4);
    rec.isFirstInnings = true;
    cm.SetCurActiveChallenge(rec);
    cm.CheckChallengeComplete();
    cm.ResetChallengeData();
    a = cm.CurrentChallenge();
    EXPECT_EQ(a.challengeID, CM::INVALID_CHALLENGE);
    // Four fields at -1 each. The wickets go to 0 instead, while the teams and the innings flag
    // stay as they were.
    EXPECT_EQ(a.ballToFace + a.runsToMake + a.currentBall + a.currentRun, -4);
    EXPECT_EQ(a.currentWicket, 0);
    EXPECT_EQ(a.battingTeamId, TeamData::MI);
    EXPECT_TRUE(a.isFirstInnings);
    EXPECT_FALSE(cm.IsChallengeWon());
    EXPECT_EQ(cm.CurrentChallengeBackUp(), rec);

    auto j = CM::ToJson(rec);
    for (const char* f : {"ballToFace", "runsToMake", "currentBall", "currentRun", "currentWicket", "battingTeamId",
                          "bowlingTeamId", "isTournament", "isFirstInnings", "oppRun", "oppBall", "oppWicket",
                          "isComplete", "challengeID", "deliverySeed"})
        EXPECT_TRUE(j.contains(f)) << f;
    // With the fifteen names above all found, the size shows that no other field is written.
    EXPECT_EQ(j.size(), 15u);
    EXPECT_EQ(j["battingTeamId"], 1);
    EXPECT_EQ(j["currentRun"], 100);
    EXPECT_EQ(CM::GetChallengeString(Record(36, 105, 0, 0, 0)), "Score 105 runs from 36 balls");
}
