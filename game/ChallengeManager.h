#pragma once
// The challenge records: making a new run chase for two teams, applying and undoing balls, and
// deciding when the chase is over and whether it was won.
#include <cstdint>
#include <string>

#include "automation/EventLog.h"
#include "game/TeamData.h"

class Registry;

class ChallengeManager {
public:
    enum MATCH_TYPE : int32_t { INVALID_CHALLENGE = 0, QUICK_CHALLENGE = 1, IPL = 2 };

    // Copied whole between holders.
    struct _ChallengeDataBundle {
        int32_t ballToFace = 0;
        int32_t runsToMake = 0;
        int32_t currentBall = 0;
        int32_t currentRun = 0;
        int32_t currentWicket = 0;
        TeamData::_TEAM_IDS battingTeamId = TeamData::KKR;
        TeamData::_TEAM_IDS bowlingTeamId = TeamData::KKR;
        bool isTournament = false;
        bool isFirstInnings = false;
        int32_t oppRun = 0;
        int32_t oppBall = 0;
        int32_t oppWicket = 0;
        bool isComplete = false;
        MATCH_TYPE challengeID = INVALID_CHALLENGE;
        // Seeds the chase's own stream of deliveries (with the rest of the record), 0..63.
        int32_t deliverySeed = 0;
        bool operator==(const _ChallengeDataBundle&) const = default;
    };

    struct _ResultBundle {
        bool isValid = false;
        bool isUserWin = false;
        bool isTournament = false;
        _ChallengeDataBundle challengeData;
    };

    static ChallengeManager& GetInstance();

    _ChallengeDataBundle CurrentChallenge() const { return curActiveChallenge; }
    _ChallengeDataBundle CurrentChallengeBackUp() const { return curBackupeChallenge; }

    _ChallengeDataBundle quickChallenge;
    _ChallengeDataBundle tournamentChallenge;

    // completion: progress through a tournament, 0 to 1. userTeam must be t1 or t2.
    _ChallengeDataBundle CreateNewChallenge(float completion, TeamData::_TEAM_IDS t1, TeamData::_TEAM_IDS t2,
                                            MATCH_TYPE tag, TeamData::_TEAM_IDS userTeam);
    void SetCurActiveChallenge(const _ChallengeDataBundle& bundle);
    void SetChallengeData(const _ChallengeDataBundle& data);
    void UpdateScore(int runs, bool isOut);
    // Undoes the ball last applied by UpdateScore, once: true when a ball was undone.
    bool ReverseLastBall();
    _ResultBundle CheckChallengeComplete();
    void ResetChallengeData();

    static std::string GetChallengeString(const _ChallengeDataBundle& challenga);
    // The same line written into LINE (for a text shown every ball: no allocation).
    static constexpr size_t kChallengeStringSize = 64;
    static const char* FormatChallengeString(const _ChallengeDataBundle& challenga, char (&line)[kChallengeStringSize]);
    std::string GetChallengeString() const { return GetChallengeString(curActiveChallenge); }

    int GetBallCount() const { return curActiveChallenge.currentBall; }
    int GetScore() const { return curActiveChallenge.currentRun; }
    int GetWicketCount() const { return curActiveChallenge.currentWicket; }
    TeamData::_TEAM_IDS GetBattingTeamID() const { return curActiveChallenge.battingTeamId; }
    TeamData::_TEAM_IDS GetBowlingTeamID() const { return curActiveChallenge.bowlingTeamId; }

    bool IsChallengeWon() const { return isChallengeWon; }
    int LastBallRun() const { return lastBallRun; }
    bool LastBallOut() const { return lastBallOut; }
    bool CanReverseLastBall() const { return lastBallReversible; }

    // Every field of a record under its own name, for the event log (as plain fields, and as JSON).
    static void Fields(const _ChallengeDataBundle& record, EventLog::FieldSet& out);
    static EventLog::Json ToJson(const _ChallengeDataBundle& record);

private:
    friend class Registry;
    ChallengeManager();
    void NewActiveRecord();

    _ChallengeDataBundle curActiveChallenge;
    _ChallengeDataBundle curBackupeChallenge;
    bool isChallengeWon = false;
    int lastBallRun = -1;
    bool lastBallOut = false;
    // A recorded ball can be taken back once; a new ball or a new record ends that chance.
    bool lastBallReversible = false;
    // The end of a record is reported once, however often the check is asked.
    bool finishReported = false;
};
