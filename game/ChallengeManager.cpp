/*
 * Makes run chases and keeps the one in play. CreateNewChallenge turns tournament progress, the
 * win history and random draws into a record, which it returns without making it active.
 * SetCurActiveChallenge puts a record into play and keeps a second copy as the start of the chase;
 * UpdateScore and ReverseLastBall then change the active copy ball by ball, and
 * CheckChallengeComplete reads it to tell whether the chase is over. The flags for taking a ball
 * back and for reporting the end belong to the active record, so replacing or resetting it clears
 * both.
 */
#include "game/ChallengeManager.h"

#include <cmath>
#include <cstdio>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Registry.h"
#include "game/ProfileManager.h"

ChallengeManager& ChallengeManager::GetInstance() { return Registry::Get<ChallengeManager>(); }

ChallengeManager::ChallengeManager() {
    curActiveChallenge.ballToFace = -1;
    curActiveChallenge.runsToMake = -1;
    curActiveChallenge.currentBall = -1;
    curActiveChallenge.currentRun = -1;
}

// The four events emitted in this class and ToJson take their record fields from here, so a field
// added to the record reaches the log once it is added here too.
void ChallengeManager::Fields(const _ChallengeDataBundle& r, EventLog::FieldSet& out) {
    out.Add("ballToFace", r.ballToFace);
    out.Add("runsToMake", r.runsToMake);
    out.Add("currentBall", r.currentBall);
    out.Add("currentRun", r.currentRun);
    out.Add("currentWicket", r.currentWicket);
    out.Add("battingTeamId", static_cast<int>(r.battingTeamId));
    out.Add("bowlingTeamId", static_cast<int>(r.bowlingTeamId));
    out.Add("isTournament", r.isTournament);
    out.Add("isFirstInnings", r.isFirstInnings);
    out.Add("oppRun", r.oppRun);
    out.Add("oppBall", r.oppBall);
    out.Add("oppWicket", r.oppWicket);
    out.Add("isComplete", r.isComplete);
    out.Add("challengeID", static_cast<int>(r.challengeID));
    out.Add("deliverySeed", r.deliverySeed);
}

EventLog::Json ChallengeManager::ToJson(const _ChallengeDataBundle& r) { return EventLog::MakeDeferred(EventLog::Later(&Fields, r)); }

ChallengeManager::_ChallengeDataBundle ChallengeManager::CreateNewChallenge(float completion, TeamData::_TEAM_IDS t1,
                                                                            TeamData::_TEAM_IDS t2, MATCH_TYPE tag,
                                                                            TeamData::_TEAM_IDS userTeam) {
    auto& rnd = Random::GetInstance();
    // The test is written as a negated range so that NaN, which fails both comparisons, is caught
    // as well.
    if (!(completion >= 0.0f && completion <= 1.0f)) {
        // Beyond 1 the balls to face could leave no room for the balls already bowled.
        Log::Debug("challenge: completion " + std::to_string(completion) + " outside 0..1; clamped");
        completion = std::isnan(completion) ? 0.0f : std::fmin(std::fmax(completion, 0.0f), 1.0f);
    }
    if (!TeamData::IsValidTeam(t1) || !TeamData::IsValidTeam(t2))
        Log::Debug("challenge: made for unknown teams " + std::to_string(t1) + " and " + std::to_string(t2));

    const bool quick = tag == QUICK_CHALLENGE;
    const float H = ProfileManager::GetInstance().GetWinPercentHistory() / 100.0f;
    const float c = completion;

    const float A = (H + c) * 0.5f;
    const float R1 = rnd.Range(0.0f, 2.0f);
    const float R2 = rnd.Range(0.0f, 6.0f);
    const float D = quick ? 40.0f * H + static_cast<float>(rnd.Range(0, 20)) : 40.0f * c + 10.0f * H;
    const int x = static_cast<int>(((R2 + 6.0f) + 10.0f * A) + D);
    // Balls to face, rounded down to whole overs. With H and c both 0.5 in a tournament, A is 0.5
    // and D is 25, so x is 36 plus R2; an R2 of 3 gives 39, which becomes 36 balls.
    const int E = (x / 6) * 6;
    const float RR = R1 + (3.0f * H + ((2.0f * c + 6.0f) + 4.0f * A));
    // Balls already bowled, drawn from what E leaves of 100 and also cut to whole overs: an E of
    // 36 draws from 10 to 64, and a y of 33 becomes 30.
    const int y = rnd.Range(10, 100 - E);
    const int F = (y / 6) * 6;

    float l, h;
    if (RR < 8.0f) { l = 0.9f; h = 1.2f; }
    else if (RR < 12.0f) { l = 0.7f; h = 1.1f; }
    else if (RR < 16.0f) { l = 0.5f; h = 1.1f; }
    else if (RR < 20.0f) { l = 0.3f; h = 1.2f; }
    else { l = 0.2f; h = 1.2f; }

    const float R3 = rnd.Range(0.8f, h);
    // The score so far is the overs bowled at a share of the asking rate. An RR of 11 takes l =
    // 0.7, so after 30 balls it is 5 * 11 * 0.7 = 38.5, scaled by R3.
    int M = static_cast<int>(R3 * ((static_cast<float>(F) / 6.0f) * (RR * l)));
    if (M > 200) M = F > 53 ? rnd.Range(90, 130) : rnd.Range(40, 80);
    // Runs still needed at RR an over: 11 an over for 36 balls is 66.
    const int T = static_cast<int>(std::fabs(RR * static_cast<float>(E) / 6.0f));
    const int W = quick ? static_cast<int>(2.0f * H + 4.0f * A)
                        : static_cast<int>((2.0f * c + 4.0f * A) + rnd.Range(0.5f, 1.5f));

    _ChallengeDataBundle r;
    // The user's team always bats; a userTeam that is not t1 is taken to be t2.
    r.battingTeamId = userTeam == t1 ? t1 : t2;
    r.bowlingTeamId = userTeam == t1 ? t2 : t1;
    if (rnd.Range(0, 100) < 50) {
        r.isFirstInnings = true;
        r.oppRun = r.oppBall = r.oppWicket = 0;
    } else {
        r.isFirstInnings = false;
        r.oppRun = static_cast<int>(RR * 20.0f);
        r.oppBall = 120;
        r.oppWicket = rnd.Range(0, 6) + 3;
    }
    r.ballToFace = E;
    r.runsToMake = T;
    r.currentBall = F;
    r.currentRun = M;
    r.currentWicket = W;
    r.isTournament = tag == IPL;
    r.isComplete = false;
    r.challengeID = tag;
    // Drawn after every step above, so the record's own draws keep their order.
    r.deliverySeed = rnd.Range(0, 64);

    EventLog::GetInstance().Emit("challenge_made", EventLog::Later(&Fields, r),
                                 {{"completion", completion}, {"winPercent", H * 100.0f}, {"runRate", RR}});
    return r;
}

// Without this, ReverseLastBall could take the previous chase's ball off the new record, and the
// new chase's end would go unreported.
void ChallengeManager::NewActiveRecord() {
    lastBallReversible = false;
    finishReported = false;
}

void ChallengeManager::SetCurActiveChallenge(const _ChallengeDataBundle& bundle) {
    curActiveChallenge = bundle;
    curBackupeChallenge = bundle;
    NewActiveRecord();
}

// Leaves the backup alone, so the start of the chase stays the one SetCurActiveChallenge last
// stored.
void ChallengeManager::SetChallengeData(const _ChallengeDataBundle& data) {
    curActiveChallenge = data;
    NewActiveRecord();
}

void ChallengeManager::UpdateScore(int runs, bool isOut) {
    auto& a = curActiveChallenge;
    a.currentRun += runs;
    a.ballToFace -= 1;
    a.runsToMake = a.runsToMake - runs < 0 ? 0 : a.runsToMake - runs;
    a.currentBall += 1;
    if (isOut) a.currentWicket += 1;
    lastBallRun = runs;
    lastBallOut = isOut;
    lastBallReversible = true;

    // The record's JSON is made only for a reader of the log (the store is written from the record).
    EventLog::GetInstance().Emit("ball_applied", EventLog::Later(&Fields, a), {{"runs", runs}, {"isOut", isOut}});
}

bool ChallengeManager::ReverseLastBall() {
    if (!lastBallReversible) {
        Log::Debug("challenge: no ball to take back");
        return false;
    }
    auto& a = curActiveChallenge;
    a.currentBall -= 1;
    a.currentRun -= lastBallRun;
    a.ballToFace += 1;
    a.runsToMake += lastBallRun;
    if (lastBallOut) a.currentWicket -= 1;
    lastBallReversible = false;
    // The ball taken back may have ended the chase, so its end may be reported again.
    finishReported = false;

    EventLog::GetInstance().Emit("ball_reversed", EventLog::Later(&Fields, a), {{"runs", lastBallRun}, {"isOut", lastBallOut}});
    return true;
}

ChallengeManager::_ResultBundle ChallengeManager::CheckChallengeComplete() {
    const auto& a = curActiveChallenge;
    _ResultBundle result;
    const bool over = a.ballToFace == 0 || a.runsToMake < 1 || a.currentWicket == 10;
    if (over) {
        // Reaching the target wins even on the last ball or with the tenth wicket: 4 to make off 1
        // ball, and a four, leaves both counts at 0 and is a win. While the chase runs, isUserWin
        // is false as for a loss, so callers must look at isValid first.
        isChallengeWon = a.runsToMake < 1;
        result.isValid = true;
        result.isUserWin = isChallengeWon;
    }
    result.isTournament = a.isTournament;
    result.challengeData = a;
    if (over && !finishReported) {
        finishReported = true;
        EventLog::GetInstance().Emit("challenge_finished", EventLog::Later(&Fields, a), {{"isUserWin", result.isUserWin}});
    }
    return result;
}

void ChallengeManager::ResetChallengeData() {
    auto& a = curActiveChallenge;
    a.isComplete = false;
    // The backup is not cleared, so this id is what tells CodeChallenges::IsActive that the chase
    // has been put away.
    a.challengeID = INVALID_CHALLENGE;
    a.currentWicket = 0;
    isChallengeWon = false;
    a.ballToFace = a.runsToMake = a.currentBall = a.currentRun = -1;
    NewActiveRecord();
}

std::string ChallengeManager::GetChallengeString(const _ChallengeDataBundle& challenga) {
    char line[kChallengeStringSize];
    return FormatChallengeString(challenga, line);
}

const char* ChallengeManager::FormatChallengeString(const _ChallengeDataBundle& challenga, char (&line)[kChallengeStringSize]) {
    // LINE is a reference to the whole array, so sizeof is its full 64 bytes. Two 11-character
    // numbers make 45 characters, which fit with the terminator.
    std::snprintf(line, sizeof line, "Score %d runs from %d balls", challenga.runsToMake, challenga.ballToFace);
    return line;
}
