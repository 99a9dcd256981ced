#pragma once
// The built-in player in the menus (`--autoplay` without `--match`): from the home screen it opens
// the quick challenge, picks a tab and two teams, and plays; or, with the setting
// autoplay-menu=tournament, it picks a tournament team, plays every match of the tournament,
// continues from each end screen, and resets the finished tournament to start another (or, with
// autoplay-tournaments=N, ends the run on the N-th finished one). Now and then it watches a rewarded video
// from the offer, and with autoplay-retry=1 it retries a lost tournament match when a video is
// ready. With autoplay-daily=1 it plays today's chase first. With autoplay-stats=1 it opens STATS from the home screen after every end screen and goes
// back. It acts
// through the screens' own actions, one step every THINK seconds, so a run can be watched.
#include <string>

#include "core/Component.h"
#include "game/TeamData.h"

class MenuController;
class ManagerScreenChallengeEnd;

class MenuAutoPlayer : public Component {
public:
    float thinkSeconds = 0.6f;

protected:
    void Frame() override;

private:
    void Step(MenuController& menu);
    // Rewarded videos and their panels; true when it acted.
    bool AdStep(MenuController& menu);
    void EndStep(ManagerScreenChallengeEnd& end);
    void QuickChallengeStep(MenuController& menu);
    void TournamentSelectStep(MenuController& menu);
    // Challenge codes (MenuAutoPlayerCodes.cpp): shares a code from some end screens, and now
    // and then keys in a code it shared and plays it; true when it acted.
    bool CodeStep(MenuController& menu);
    std::string codeToType;
    bool codeShareDone = false;
    bool codePlayDone = false;
    float wait = 1.0f;
    int qcStep = 0;
    TeamData::_TEAM_IDS tournamentTeam = TeamData::NONE;
    bool stopped = false;
    bool statsDue = false;  // autoplay-stats=1: the STATS screen from the next home screen
};
