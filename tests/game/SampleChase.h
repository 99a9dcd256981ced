#pragma once
// The chase the code tests send between friends: MI need 47 off 30 balls at 88/3 after ten overs,
// with the sender's 47/2 off 28 balls unless told otherwise.
#include <optional>

#include "game/ChallengeCode.h"

inline ChallengeCode::Challenge SampleChase(int deliverySeed, bool firstInnings,
                                            std::optional<ChallengeCode::Result> theirs = ChallengeCode::Result{47, 28, 2, true}) {
    ChallengeCode::Challenge c;
    auto& r = c.record;
    r.ballToFace = 30;
    r.runsToMake = 47;
    r.currentBall = 60;
    r.currentRun = 88;
    r.currentWicket = 3;
    r.battingTeamId = TeamData::MI;
    r.bowlingTeamId = TeamData::CSK;
    r.isFirstInnings = firstInnings;
    if (!firstInnings) {
        r.oppRun = 180;
        r.oppBall = 120;
        r.oppWicket = 6;
    }
    r.challengeID = ChallengeManager::QUICK_CHALLENGE;
    r.deliverySeed = deliverySeed;
    c.theirs = theirs;
    return c;
}
