// The menu scene's screens: which screen it opens on, the screen changes and the banner, the
// selection rules, the remembered tournament team, the status screen's texts, the end screen's
// figures and what continuing does, the back key, and taps that must count once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "CaseTempDir.h"
#include "MenuSceneFixture.h"
#include "ads/AdMediationManager.h"
#include "ads/HouseAds.h"
#include "game/IPLTournament.h"
#include "game/ProfileManager.h"
#include "menu/LogoIconSelection.h"
#include "menu/ManagerScreenChallengeEnd.h"
#include "menu/ManagerScreenHome.h"
#include "menu/ManagerScreenQcSelect.h"
#include "menu/ManagerScreenTDetails.h"
#include "menu/ManagerScreenTSelect.h"
#include "platform/Application.h"
#include "prefs/PlayerPrefs.h"
#include "ads/AdHelper.h"
#include "audio/SoundHelper.h"
#include "audio/StoredKeys.h"
#include "input/Input.h"

namespace {
using Bundle = ChallengeManager::_ChallengeDataBundle;
using M = MenuController;

// Builds one moment of a match, with CSK batting and RR bowling. The arguments run: score, wickets
// lost, balls gone, runs still to make, balls still to face, so Score(95, 4, 66, 20, 0) is 95/4
// after 66 balls, 20 short with none left. Fields not named here keep the bundle's defaults;
// PlayedChallenge fills in the kind and the tournament flag.
Bundle Score(int run, int wicket, int ball, int toMake, int toFace) {
    Bundle b;
    b.battingTeamId = TeamData::CSK;
    b.bowlingTeamId = TeamData::RR;
    b.currentRun = run, b.currentWicket = wicket, b.currentBall = ball;
    b.runsToMake = toMake, b.ballToFace = toFace;
    return b;
}

// The opening screen follows from what ChallengeManager holds when the scene loads, so each case
// prepares the manager first and calls OpenMenu after it.
TEST_F(MenuSceneTest, OpensOnTheEndScreenWhenAChallengeWasPlayedElseHome) {
    struct Case {
        ChallengeManager::MATCH_TYPE kind;
        M::_MENU_STATE screen;
    };
    for (Case c : {Case{ChallengeManager::INVALID_CHALLENGE, M::HOME}, Case{ChallengeManager::QUICK_CHALLENGE, M::CHALLENGE_END},
                   Case{ChallengeManager::IPL, M::CHALLENGE_END}}) {
        // GoogleTest runs SetUp once for the whole test, not once for each pass of a loop. Each
        // case therefore resets and sets up by hand, or the challenge of the case before would
        // decide this one's screen. MIXER points to a new object afterwards.
        Registry::ResetAll();
        MenuSceneTest::SetUp();
        // The INVALID_CHALLENGE case puts nothing into play: it stands for a start with no match
        // behind it.
        if (c.kind != ChallengeManager::INVALID_CHALLENGE) PlayedChallenge(c.kind, Score(10, 1, 6, 20, 12), Score(12, 1, 8, 18, 10));
        auto& menu = OpenMenu();
        EXPECT_EQ(menu.CurrentState(), c.screen) << c.kind;
        EXPECT_EQ(Shown("HomeScreen"), c.screen == M::HOME);
        EXPECT_EQ(Shown("ChallengeResult"), c.screen == M::CHALLENGE_END);
        for (const char* s : {"QuickChallenge", "TournamentSelect", "TournamentDetail", "LoadingTimeInfo"}) EXPECT_FALSE(Shown(s)) << s;
        // LastEvent gives a pointer, so it is asserted before the next line reads through it.
        ASSERT_NE(LastEvent("menu_screen"), nullptr);
        EXPECT_EQ(LastEvent("menu_screen")->value("screen", ""), c.screen == M::HOME ? "HOME" : "CHALLENGE_END");
    }
}

// Walks through the screens by ChangeScreen alone and checks after each step the state, the one
// visible screen, the banner and the logged name. The order of the steps matters, since some of
// them inherit the banner from the step before.
TEST_F(MenuSceneTest, ScreenChangesShowOneScreenAndMoveTheBanner) {
    Application::GetInstance().settings["ads-fill"] = "ready";
    auto& menu = OpenMenu();
    RunSeconds(8);  // the banner has loaded
    auto banner = [] { return HouseAds::GetInstance().BannerShown(); };
    struct Step {
        M::_MENU_STATE to;
        const char* screen;
        const char* logged;
        int banner;  // 1 shown, 0 hidden, -1 as it was
    };
    // The end screen too, though only the scene's opening shows it today: a switch to it shows it.
    const Step steps[] = {{M::QC_SELECT, "QuickChallenge", "QC_SELECT", 0},
                          {M::HOME, "HomeScreen", "HOME", 1},
                          {M::TOURNAMENT_SELECT, "TournamentSelect", "TOURNAMENT_SELECT", 0},
                          {M::TOURNAMENT_STATUS, "TournamentDetail", "TOURNAMENT_STATUS", -1},
                          {M::HOME, "HomeScreen", "HOME", 1},
                          {M::TOURNAMENT_STATUS, "TournamentDetail", "TOURNAMENT_STATUS", -1},
                          {M::CHALLENGE_END, "ChallengeResult", "CHALLENGE_END", -1},
                          {M::QC_SELECT, "QuickChallenge", "QC_SELECT", 0},
                          {M::CHALLENGE_END, "ChallengeResult", "CHALLENGE_END", -1},
                          {M::HOME, "HomeScreen", "HOME", 1}};
    for (const Step& s : steps) {
        // Read before the switch, for the steps marked -1. TOURNAMENT_STATUS is entered once from
        // the team selection, where the banner is hidden and must stay so, and once from HOME,
        // where it must stay shown. CHALLENGE_END is likewise reached with the banner on and with
        // it off.
        const bool before = banner();
        menu.ChangeScreen(s.to);
        RunFrames(1);
        EXPECT_EQ(menu.CurrentState(), s.to);
        // All five screens are checked, not just the new one, so a screen left visible under
        // another fails here.
        for (const char* name : {"HomeScreen", "QuickChallenge", "TournamentSelect", "TournamentDetail", "ChallengeResult"})
            EXPECT_EQ(Shown(name), std::string(name) == s.screen) << name << " after " << s.screen;
        EXPECT_EQ(banner(), s.banner < 0 ? before : s.banner == 1) << s.screen;
        EXPECT_EQ(LastEvent("menu_screen")->value("screen", ""), s.logged);
    }
}

// The rules of the two team rows: a pick that changes nothing or clashes with the opponent is
// ignored without a sound, a real one clicks and makes a new challenge, and each tab has its own
// pair.
TEST_F(MenuSceneTest, QuickChallengeSelectionRules) {
    auto& menu = OpenMenu();
    menu.ChangeScreen(M::QC_SELECT);
    RunFrames(2);
    ManagerScreenQcSelect* qc = menu.Parts().QuickChallenge.Get();
    QC_SelectionTeams* panel = qc->PanelInUse();
    ASSERT_EQ(panel, qc->IPLPanel);  // the franchise tab opens first
    EXPECT_TRUE(Shown("QuickChallenge/IPLHeadActive"));
    EXPECT_FALSE(Shown("QuickChallenge/IPLHeadBtn"));
    ASSERT_EQ(panel->UserTeamList.size(), 8u);
    EXPECT_NE(panel->SelectedUser, panel->SelectedOpp);
    EXPECT_EQ(qc->SelectedUserName->text, TeamData::FullName(panel->SelectedUser));
    const std::string shown = qc->ChallengeText->text;
    // The text on show belongs to the challenge held in quickChallenge. Comparing both again
    // further down proves that a refused pick neither rolled a new challenge nor rewrote the text.
    EXPECT_EQ(shown, ChallengeManager::GetChallengeString(qc->quickChallenge));

    // The selected icon again, or the opponent's team on the player's row: nothing, not even a click.
    int oppTeamPos = -1;
    for (size_t i = 0; i < panel->UserTeamList.size(); i++)
        if (panel->UserTeamList[i]->ThisTeam == panel->SelectedOpp) oppTeamPos = static_cast<int>(i);
    // Still -1 if no icon carries the opponent's team; the position is used as an index below, so
    // the test must stop here in that case.
    ASSERT_GE(oppTeamPos, 0);
    const Bundle before = qc->quickChallenge;
    // Only the difference counts: sounds may have played while the scene opened, so the mixer's
    // counter is noted now and compared after the picks.
    const int plays = mixer->plays;
    // Two refusals on the player's row: first the icon already selected, then the team the
    // opponent has.
    for (int pos : {panel->UserTeamIndex, oppTeamPos}) {
        panel->OnUserTeamSelect(pos);
        RunFrames(1);
    }
    panel->OnOppTeamSelect(panel->OppTeamIndex);
    EXPECT_EQ(mixer->plays, plays);
    EXPECT_EQ(qc->quickChallenge, before);
    EXPECT_EQ(qc->ChallengeText->text, shown);

    // A real change: a click and a fresh challenge for the new pair.
    const int other = oppTeamPos == 5 ? 6 : 5;
    // OTHER is position 5, or 6 when the opponent's team sits at 5, because picking that team
    // would be refused as above.
    panel->OnUserTeamSelect(other);
    // Exactly one sound: a pick that clicked twice would fail as surely as a silent one.
    EXPECT_EQ(mixer->plays, plays + 1);
    EXPECT_EQ(panel->SelectedUser, panel->UserTeamList[other]->ThisTeam);
    EXPECT_TRUE(panel->UserTeamList[other]->isSelected());
    EXPECT_EQ(qc->quickChallenge.battingTeamId, panel->SelectedUser);
    // The default of -1 is no team, so a log entry without the field cannot pass by chance.
    EXPECT_EQ(LastEvent("challenge_made")->value("battingTeamId", -1), panel->SelectedUser);

    // The other tab keeps its own pair and rolls a challenge for it.
    qc->OnInternationalHead();
    EXPECT_EQ(qc->PanelInUse(), qc->InternationalPanel);
    EXPECT_EQ(qc->quickChallenge.battingTeamId, qc->InternationalPanel->SelectedUser);
    // The international teams are numbered after the franchises, so a number below INDIA would
    // mean the challenge was still made for the other tab's pair.
    EXPECT_GE(qc->quickChallenge.battingTeamId, TeamData::INDIA);
}

// What the player saw on the selection screen must be what is played, and once loading has begun
// neither a second play nor a screen change may get through.
TEST_F(MenuSceneTest, PlayingAQuickChallengeStartsTheShownChallengeOnce) {
    auto& menu = OpenMenu();
    menu.ChangeScreen(M::QC_SELECT);
    RunFrames(2);
    // A copy, not a reference: the expectation must stay as it was on show even if the screen's
    // own challenge changes later.
    const Bundle shown = menu.Parts().QuickChallenge->quickChallenge;
    Tap("QuickChallenge/BtnPlay");
    EXPECT_TRUE(menu.LoadingStarted());
    EXPECT_TRUE(Shown("LoadingTimeInfo"));
    EXPECT_FALSE(Shown("QuickChallenge"));
    EXPECT_EQ(ChallengeManager::GetInstance().CurrentChallenge(), shown);
    // The back-up must match too, because a retry puts the match back to it.
    EXPECT_EQ(ChallengeManager::GetInstance().CurrentChallengeBackUp(), shown);
    menu.Parts().QuickChallenge->OnPlay();  // a second tap while it loads
    menu.ChangeScreen(M::HOME);     // nor does anything else move the screens now
    EXPECT_TRUE(Shown("LoadingTimeInfo"));
    EXPECT_FALSE(Shown("HomeScreen"));
}

// The cases are: nothing stored, a national team, a franchise, and a number that is no team. The
// last must fall back to the same choice as nothing stored, the first icon of the national tab,
// and not index past the lists.
TEST_F(MenuSceneTest, TheRememberedTournamentTeamIsSelectedOnTheFirstVisit) {
    struct Case {
        int stored;
        bool nationalTab;
        int position;
    };
    for (Case c : {Case{-1, true, 0}, Case{TeamData::PAKISTAN, true, 2}, Case{TeamData::RCB, false, 3}, Case{99, true, 0}}) {
        Registry::ResetAll();
        MenuSceneTest::SetUp();
        // Stored after the reset, which would otherwise undo it, and before the screen's first
        // visit, which is when it is read. For -1 the key is left unset rather than set to -1.
        if (c.stored != -1) PlayerPrefs::GetInstance().SetInt("lastSelectedTeam", c.stored);
        auto& menu = OpenMenu();
        menu.ChangeScreen(M::TOURNAMENT_SELECT);
        RunFrames(2);
        ManagerScreenTSelect* ts = menu.Parts().TournamentSelect.Get();
        TournamentTeamSelect* panel = ts->PanelInUse();
        EXPECT_EQ(panel == ts->InternationalPanel, c.nationalTab) << c.stored;
        EXPECT_EQ(Shown("TournamentSelect/InternationalHeadActive"), c.nationalTab);
        EXPECT_EQ(Shown("TournamentSelect/IPLHeadActive"), !c.nationalTab);
        EXPECT_EQ(panel->UserTeamIndex, c.position) << c.stored;
        const int team = panel->SelectedUser;
        // Each tab has eight teams and the franchises come first, so a team's number is its
        // position, plus 8 on the national tab: PAKISTAN at position 2 is 10, RCB at position 3 is
        // 3.
        EXPECT_EQ(team, (c.nationalTab ? 8 : 0) + c.position);
        EXPECT_TRUE(panel->UserTeamList[c.position]->isSelected());
        EXPECT_EQ(ts->SelectedUserName->text, TeamData::FullName(team));
        // The strengths are percentages and a bar's fill runs from 0 to 1, so 80 fills 0.8 of it.
        // Column 0 is batting, column 1 bowling.
        EXPECT_FLOAT_EQ(ts->BarBat->fillAmount, TeamData::TeamStrengthList[team][0] / 100.0f);
        EXPECT_FLOAT_EQ(ts->BarBowl->fillAmount, TeamData::TeamStrengthList[team][1] / 100.0f);
    }
}

// Follows one choice of team through everything that depends on it: the stored preference, the
// tournament itself, the status screen's parts and texts, and the logged table.
TEST_F(MenuSceneTest, PlayingATournamentRemembersTheTeamAndShowsItsStatus) {
    auto& menu = OpenMenu();
    menu.ChangeScreen(M::TOURNAMENT_SELECT);
    RunFrames(2);
    menu.Parts().TournamentSelect->OnIPLHead();
    // OnUserTeamSelect takes a position in the row, not a team. RR can be passed because the
    // franchise tab lists its teams in the order of their numbers.
    menu.Parts().TournamentSelect->IPLPanel->OnUserTeamSelect(TeamData::RR);
    Tap("TournamentSelect/BtnPlay");
    EXPECT_EQ(menu.CurrentState(), M::TOURNAMENT_STATUS);
    EXPECT_EQ(PlayerPrefs::GetInstance().GetInt("lastSelectedTeam", -1), TeamData::RR);
    EXPECT_EQ(IPLTournament::GetInstance().teamId, TeamData::RR);
    ManagerScreenTDetails* td = menu.Parts().TournamentDetail.Get();
    EXPECT_TRUE(td->NextMatchInfo->IsShown());
    EXPECT_TRUE(td->BtnEnter->IsShown());
    EXPECT_FALSE(td->BtnReset->IsShown());
    EXPECT_TRUE(td->PointTable->gameObject()->IsShown());  // the league runs: standings
    EXPECT_EQ(td->UserTeamName->text, TeamData::FullName(TeamData::RR));
    EXPECT_EQ(td->ChallengeString->text, ChallengeManager::GetInstance().GetChallengeString());
    // The standings agree with the tournament, row by row, and the log says what is shown.
    auto& t = IPLTournament::GetInstance();
    // The order in which the table should list the teams, taken from the tournament, so the test
    // does not depend on how the other teams' matches went.
    const auto order = t.GetLeagueTeamOrder();
    const auto* status = LastEvent("tournament_status");
    ASSERT_NE(status, nullptr);
    for (size_t i = 0; i < 8; i++) {
        // The tournament's arrays have one slot for each of its eight teams, and the remainder
        // turns a team number into a slot. The slot serves as the team number for FullName as
        // well, which holds here because this is a franchise tournament.
        const int slot = order[i] % 8;
        const auto& row = (*status)["rows"][i];
        EXPECT_EQ(row["name"], TeamData::FullName(slot));
        // The log holds the cells as the texts on show, so the numbers are turned into strings
        // before they are compared.
        EXPECT_EQ(row["played"], std::to_string(t.MatchPlayed[slot]));
        EXPECT_EQ(row["points"], std::to_string(t.TotalPoint[slot]));
        EXPECT_EQ(row["rr"], TeamStandingRow::RunRateText(t.AvgRR[slot]));
    }
    // No play-off team may be named while the league still runs.
    for (const auto& pair : (*status)["playoffs"]) EXPECT_EQ(pair[0], "Not yet decided");
    EXPECT_EQ((*status)["over"], false);
}

// Cut towards zero, not rounded: 0.756 gives 0.75 and -0.756 gives -0.75. Zeros at the end are
// dropped, as in 1.5, and a value that is cut to nothing, such as -0.004, must read 0 without a
// minus sign.
TEST(MenuTexts, RunRateIsCutToTwoDecimals) {
    struct Row {
        float rr;
        const char* text;
    };
    for (Row r : {Row{0.756f, "0.75"}, Row{-0.756f, "-0.75"}, Row{0, "0"}, Row{-0.3f, "-0.3"}, Row{1.5f, "1.5"},
                  Row{-0.004f, "0"}, Row{2, "2"}})
        EXPECT_EQ(TeamStandingRow::RunRateText(r.rr), r.text) << r.rr;
}

// A state outside the known ones, here 7, gives an empty text, and the champion's line leaves out
// the team name.
TEST(MenuTexts, FinishTexts) {
    struct Row {
        int state;
        const char* text;
    };
    for (Row r : {Row{IPLTournament::LEAGUE_STAGE, "You Finished LEAGUE STAGE With MI"},
                  Row{IPLTournament::E1_LOST, "You Reached ELIMINATION STAGE With MI"},
                  Row{IPLTournament::Q2_LOST, "You Reached SEMIFINAL With MI"},
                  Row{IPLTournament::RUNNER_UP, "You Finished RUNNER UP With MI"},
                  Row{IPLTournament::CHAMPION, "You Hold the Title !!"}, Row{7, ""}})
        EXPECT_EQ(ManagerScreenTDetails::FinishText(r.state, "MI"), r.text) << r.state;
}

// MarginText picks its wording by who batted first and who won. DRAW is passed in, so the figures
// that rest on it are fixed here: 0.2 of 85 runs is 17, 0.2 of 5 is 1, but 0.2 of 4 is under one
// run and becomes 2. A margin of one takes the singular.
TEST(MenuTexts, MarginLines) {
    struct Row {
        bool firstInnings, won;
        int run, wicket, toMake;
        float draw;
        const char* text;
    };
    const Row rows[] = {
        // Batted first and won: a share of the runs made, 2 when the share is under one run.
        {true, true, 4, 0, 0, 0.2f, "By 2 Runs"}, {true, true, 5, 0, 0, 0.2f, "By 1 Run"},
        {true, true, 85, 3, 0, 0.2f, "By 17 Runs"},
        // Batted first and lost (or quit at ball 0): the side yet to bat wins by wickets, not runs.
        {true, false, 70, 0, 14, 0.2f, "By 6 Wickets"}, {true, false, 0, 0, 60, 0.1f, "By 3 Wickets"},
        // A chase won: the wickets in hand.
        {false, true, 50, 9, 0, 0, "By 1 Wicket"}, {false, true, 50, 3, -2, 0, "By 7 Wickets"},
        // A chase lost, all out or out of balls: the runs short, less the one that would tie.
        {false, false, 50, 10, 12, 0, "By 11 Runs"}, {false, false, 50, 4, 3, 0, "By 2 Runs"},
        {false, false, 50, 10, 2, 0, "By 1 Run"}, {false, false, 50, 10, 1, 0, "By 1 Run"}};
    for (const Row& r : rows) {
        // New bundles for each row, so nothing carries over. ACTIVE supplies only the innings; the
        // score and the runs still to make come from END.
        Bundle active, end;
        active.isFirstInnings = r.firstInnings;
        end.currentRun = r.run;
        end.currentWicket = r.wicket;
        end.runsToMake = r.toMake;
        EXPECT_EQ(ManagerScreenChallengeEnd::MarginText(active, end, r.won, r.draw), r.text) << r.text;
    }
}

// Adds nothing to the fixture; it gives the end screen's tests a suite name of their own, so they
// can be run by themselves.
class EndScreenTest : public MenuSceneTest {};

// Each match is taken over at 60/2 after 48 balls, and the end screen must count from there:
// finishing at 95/4 after 66 balls shows 35 runs, 18 balls and 2 wickets, not the whole innings.
TEST_F(EndScreenTest, FiguresColoursAndSidesCountOnlyThisMatch) {
    struct Case {
        ChallengeManager::MATCH_TYPE kind;
        Bundle now;
        bool won;
    };
    // What is left to make decides the result. With 0 to make the chase is won, at 95/4 by 6
    // wickets; 20 short with no balls left it is lost by 19 runs. The last case wins from an
    // unchanged score, so all three figures are 0.
    const Case cases[] = {{ChallengeManager::QUICK_CHALLENGE, Score(95, 4, 66, 0, 54), true},
                          {ChallengeManager::QUICK_CHALLENGE, Score(95, 4, 66, 20, 0), false},
                          {ChallengeManager::IPL, Score(95, 4, 66, 20, 0), false},
                          {ChallengeManager::IPL, Score(60, 2, 48, 0, 40), true}};
    for (const Case& c : cases) {
        // As in the opening test, each case needs a clean start, or the history and the last
        // logged event could come from the case before.
        Registry::ResetAll();
        MenuSceneTest::SetUp();
        PlayedChallenge(c.kind, Score(60, 2, 48, 45, 72), c.now);
        OpenMenu();
        auto* end = MenuController::Instance()->Parts().ChallengeResult.Get();
        // Only a lost tournament match can be tried again. The retry buttons then take the place
        // of the continue button, so exactly one of the two is on show.
        const bool tournamentLoss = !c.won && c.kind == ChallengeManager::IPL;
        EXPECT_EQ(end->RetrySet->IsShown(), tournamentLoss);
        EXPECT_EQ(end->ContinueButton->IsShown(), !tournamentLoss);
        EXPECT_EQ(end->RunsMade->text, std::to_string(c.now.currentRun - 60));
        EXPECT_EQ(end->BallsFaced->text, std::to_string(c.now.currentBall - 48));
        EXPECT_EQ(end->Wickets->text, std::to_string(c.now.currentWicket - 2));
        EXPECT_EQ(end->RunsMade->color, c.won ? ManagerScreenChallengeEnd::kGood : ManagerScreenChallengeEnd::kBad);
        // The runs take their colour from the result, but the wickets from whether any fell in
        // this match: the winner at 95/4 still has them in the bad colour, since two were lost
        // after the start at 60/2.
        EXPECT_EQ(end->Wickets->color, c.now.currentWicket > 2 ? ManagerScreenChallengeEnd::kBad : ManagerScreenChallengeEnd::kGood);
        EXPECT_EQ(end->ResultHead->sprite, c.won ? end->WinSprite : end->LoseSprite);
        // CSK bats in all the cases, so a successful chase is CSK's win and a failed one RR's.
        EXPECT_EQ(end->WinnerName->text, TeamData::FullName(c.won ? TeamData::CSK : TeamData::RR));
        EXPECT_EQ(end->LoserName->text, TeamData::FullName(c.won ? TeamData::RR : TeamData::CSK));
        // The winner's margin: the chase's wickets in hand, or the bowling side's runs to spare.
        EXPECT_EQ(end->MatchResult->text, c.won ? "By " + std::to_string(10 - c.now.currentWicket) + " Wickets"
                                                : "By " + std::to_string(c.now.runsToMake - 1) + " Runs");
        // The newest result sits at the end of the history. Opening the end screen is enough to
        // record it; nothing has been tapped yet.
        EXPECT_EQ(ProfileManager::GetInstance().History()[ProfileManager::MATCH_HISTORY_COUNT - 1], c.won);
        const auto* logged = LastEvent("challenge_end");
        ASSERT_NE(logged, nullptr);
        EXPECT_EQ((*logged)["runs"], end->RunsMade->text);
        EXPECT_EQ((*logged)["retry_offered"], tournamentLoss);
    }
}

// At 70/2 with 35 to make and 68 balls left, the match is neither won nor played out. It must show
// and be recorded as lost.
TEST_F(EndScreenTest, AMatchLeftBeforeItsEndIsALoss) {
    PlayedChallenge(ChallengeManager::QUICK_CHALLENGE, Score(60, 2, 48, 45, 72), Score(70, 2, 52, 35, 68));
    OpenMenu();
    auto* end = MenuController::Instance()->Parts().ChallengeResult.Get();
    EXPECT_EQ(end->ResultHead->sprite, end->LoseSprite);
    EXPECT_FALSE(ProfileManager::GetInstance().History()[ProfileManager::MATCH_HISTORY_COUNT - 1]);
    Tap("ChallengeResult/ContinueButton");
    // Cleared: the next menu scene opens on the home screen, not on a stale end screen.
    EXPECT_EQ(ChallengeManager::GetInstance().CurrentChallenge().challengeID, ChallengeManager::INVALID_CHALLENGE);
    EXPECT_EQ(MenuController::Instance()->CurrentState(), M::HOME);
}

// Three continues in a row must record the match once. Recording it again would add a match that
// was never played to the standings.
TEST_F(EndScreenTest, ContinuingATournamentMatchRecordsItOnceAndShowsTheStatus) {
    IPLTournament::GetInstance().InitTournament(TeamData::MI);
    // InitTournament has prepared the team's first match. A copy of it is turned into a win by
    // leaving nothing to make, then handed back as the match's present state.
    Bundle next = ChallengeManager::GetInstance().tournamentChallenge;
    Bundle won = next;
    won.runsToMake = 0;
    won.currentRun += 30;
    ChallengeManager::GetInstance().SetChallengeData(won);
    OpenMenu();
    auto& t = IPLTournament::GetInstance();
    const int slot = TeamData::MI % 8;
    // Read before the first tap, so the check below sees just what continuing adds.
    const int played = t.MatchPlayed[slot];
    Tap("ChallengeResult/ContinueButton");
    Tap("ChallengeResult/ContinueButton");  // hidden by now, but a double tap lands twice
    // Calls the handler itself, as a third attempt that does not go through the button.
    MenuController::Instance()->Parts().ChallengeResult->OnContinue();
    EXPECT_EQ(MenuController::Instance()->CurrentState(), M::TOURNAMENT_STATUS);
    EXPECT_EQ(t.MatchPlayed[slot], played + 1);
    EXPECT_EQ(t.MatchWon[slot], 1);
    // Unlike a quick challenge, which is cleared on continuing, a tournament still has a challenge
    // set here.
    EXPECT_NE(ChallengeManager::GetInstance().CurrentChallenge().challengeID, ChallengeManager::INVALID_CHALLENGE);
}

// All out for 70 with 35 still to make is a lost tournament match, the one result that offers a
// retry.
TEST_F(EndScreenTest, TheRetryOfferWaitsForAVideo) {
    PlayedChallenge(ChallengeManager::IPL, Score(60, 2, 48, 45, 72), Score(70, 10, 58, 35, 62));
    auto& menu = OpenMenu();
    auto* end = menu.Parts().ChallengeResult.Get();
    Tap("ChallengeResult/RetrySet/BtnRetry");
    RunSeconds(0.5f);
    EXPECT_TRUE(end->RetryConfirmAdPopup->IsShown());
    // Compared with whatever the ad side reports, so the check holds with and without a video
    // ready.
    EXPECT_EQ(end->BtnConfirmAd->interactable, AdHelper::GetInstance().CheckRewardAvailable());
    // The back key closes the pop-up first; then it continues, as "no thanks" does.
    Input::GetInstance().PressBack();
    RunFrames(1);
    EXPECT_FALSE(end->RetryConfirmAdPopup->IsShown());
    // The first press was used up by the pop-up. Had it continued as well, the loss would be
    // recorded and the retry gone.
    EXPECT_EQ(menu.CurrentState(), M::CHALLENGE_END);
    // A retry reward with the match waiting replays it from where it began.
    menu.RewardPowerUpReceived(false);
    EXPECT_TRUE(menu.LoadingStarted());
    // PlayedChallenge had moved the current data on to 70/10, so being equal to the back-up shows
    // that the retry put the match back.
    EXPECT_EQ(ChallengeManager::GetInstance().CurrentChallenge(), ChallengeManager::GetInstance().CurrentChallengeBackUp());
    ASSERT_NE(LastEvent("retry_started"), nullptr);
}

// Both pop-ups are opened at once to fix their order. Three presses close the info, close the quit
// question, then ask it again; the back key alone never quits, only the confirm button does.
TEST_F(MenuSceneTest, TheHomeBackKeyClosesTheInfoFirstThenTheQuitPopupElseAsksToQuit) {
    auto& menu = OpenMenu();
    ManagerScreenHome* home = menu.Parts().HomeScreen.Get();
    auto back = [this] {
        Input::GetInstance().PressBack();
        // The press is handled on the next frame, so each one needs a frame before the result is
        // checked.
        RunFrames(1);
    };
    home->OnInfo();
    home->ExitBox->SetShown(true);
    back();
    EXPECT_FALSE(home->InfoBox->IsShown());
    EXPECT_TRUE(home->ExitBox->IsShown());
    back();
    EXPECT_FALSE(home->ExitBox->IsShown());
    back();
    EXPECT_TRUE(home->ExitBox->IsShown());
    EXPECT_FALSE(Application::GetInstance().QuitRequested());
    Tap("HomeScreen/ExitBox/Card/BtnExitConfirm");
    EXPECT_TRUE(Application::GetInstance().QuitRequested());
}

TEST_F(MenuSceneTest, TheHomePopUpsCoverEveryButtonOfTheHomeScreen) {
    // The how-to and quit pop-ups' dims lie over the whole home screen, the power-up openers and
    // ENTER CODE too: a touch there reaches the pop-up, never a button under it.
    auto& menu = OpenMenu();
    ManagerScreenHome* home = menu.Parts().HomeScreen.Get();
    for (GameObject* popup : {home->InfoBox, home->ExitBox}) {
        popup->SetShown(true);
        RunFrames(1);
        for (const char* button : {"HomeScreen/BtnInventory", "HomeScreen/BtnRewardPopUp", "HomeScreen/BtnEnterCode",
                                   "HomeScreen/BtnQuickChallenge"}) {
            GameObject* b = Find(button);
            ASSERT_NE(b, nullptr) << button;
            // Asks what a touch at the button's own position would reach. Tap would not show this,
            // as it calls the button's Click directly and ignores whatever lies over it.
            Graphic* hit = UiEvents::GetInstance().HitTest(b->WorldPosition());
            ASSERT_NE(hit, nullptr) << button;
            // rfind with position 0 looks only at the start, so a result of 0 means the path of
            // the object hit begins with the pop-up's path: the pop-up itself or something inside
            // it.
            EXPECT_EQ(hit->gameObject()->Path().rfind(popup->Path(), 0), 0u)
                << button << " is reached through " << popup->Name() << ": " << hit->gameObject()->Path();
        }
        // Hidden again, or the first pop-up could cover the buttons while the second is checked.
        popup->SetShown(false);
    }
}

// The status screen goes back one step to the team selection, the other two straight home.
TEST_F(MenuSceneTest, TheBackKeyOnOtherScreensGoesBack) {
    auto& menu = OpenMenu();
    struct Step {
        M::_MENU_STATE from, to;
    };
    for (Step s : {Step{M::QC_SELECT, M::HOME}, Step{M::TOURNAMENT_SELECT, M::HOME}, Step{M::TOURNAMENT_STATUS, M::TOURNAMENT_SELECT}}) {
        // The status screen shows a running tournament, so one is started before it is opened.
        if (s.from == M::TOURNAMENT_STATUS) IPLTournament::GetInstance().InitTournament(TeamData::KKR);
        menu.ChangeScreen(s.from);
        RunFrames(2);
        Input::GetInstance().PressBack();
        RunFrames(1);
        EXPECT_EQ(menu.CurrentState(), s.to) << s.from;
    }
}

TEST_F(MenuSceneTest, HomeButtonsSwitchMusicAndOpenTheStorePage) {
    auto& menu = OpenMenu();
    ManagerScreenHome* home = menu.Parts().HomeScreen.Get();
    // The checks are made against the setting found here, so they hold whether music starts on or
    // off.
    const bool on = SoundHelper::GetInstance().MusicEnabled();
    Tap("HomeScreen/BtnMusic");
    EXPECT_EQ(SoundHelper::GetInstance().MusicEnabled(), !on);
    EXPECT_EQ(home->ButtonSound->sprite, on ? home->SoundOff : home->SoundOn);
    // The switch must be stored as well as shown. The default of -1 matches neither value, so a
    // key that was never written fails.
    EXPECT_EQ(PlayerPrefs::GetInstance().GetInt(StoredKeys::MusicKey(), -1), on ? 0 : 1);
    // The store link is built from this identifier. The fixture's headless setting makes the link
    // a log entry, which is read back below.
    Application::GetInstance().SetIdentifier("org.example.game");
    Tap("HomeScreen/BtnRateUs");
    ASSERT_NE(LastEvent("open_url"), nullptr);
    EXPECT_EQ(LastEvent("open_url")->value("url", ""), "market://details?id=org.example.game");
    // The web page's build has no store: its own page stands for it.
    Application::GetInstance().settings["store-page"] = "https://example.org/runchase/";
    Tap("HomeScreen/BtnRateUs");
    EXPECT_EQ(LastEvent("open_url")->value("url", ""), "https://example.org/runchase/");
    EXPECT_EQ(home->Version->text, "Version 1.0");
}

// On the desktop RATE US goes through xdg-open: when there is none, or it finds nothing that opens
// the store's link (it exits with an error on a later frame), the home screen says so; when it
// opens the link, nothing is said.
TEST_F(MenuSceneTest, RateUsSaysSoWhenTheStorePageCannotBeOpened) {
    namespace fs = std::filesystem;
    const fs::path bin = CaseTempDir("rateus");
    fs::create_directories(bin);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because the setenv calls below may invalidate what getenv returned. An
    // unset PATH is kept as empty text.
    const std::string savedPath = oldPath ? oldPath : "";
    struct Case {
        const char* name;
        int exitCode;  // of the xdg-open in BIN; -1: none there
        bool said;
    };
    auto& menu = OpenMenu();
    ManagerScreenHome* home = menu.Parts().HomeScreen.Get();
    ASSERT_NE(home->LinkFailedNote, nullptr);
    EXPECT_FALSE(home->LinkFailedNote->IsShown());
    // While headless, links are only logged. This test needs the handler really started, so the
    // setting is off until the cases are done.
    Application::GetInstance().headless = false;
    for (const Case& c : {Case{"no handler", -1, true}, Case{"handler fails", 3, true}, Case{"handler opens", 0, false}}) {
        // Takes away the script of the case before; for a file that is not there, remove just
        // returns false.
        fs::remove(bin / "xdg-open");
        if (c.exitCode >= 0) {
            // The unnamed stream closes at the end of the statement, so the script is complete
            // before it is made executable and run.
            std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit " << c.exitCode << "\n";
            fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        }
        // PATH holds nothing but BIN, so an xdg-open installed on the machine cannot be found. The
        // script still runs, as it names its shell by full path.
        setenv("PATH", bin.c_str(), 1);
        Tap("HomeScreen/BtnRateUs");
        // The handler's verdict comes within a few frames of its exit.
        for (int i = 0; i < 200 && !home->LinkFailedNote->IsShown(); i++) {
            // The frame lets the game look at the handler and the sleep gives that process real
            // time to finish. A failure ends the wait as soon as the note shows; the success case
            // uses all 200 rounds, at least a second, to prove that no note comes.
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Put back before the checks, so the changed PATH lasts no longer than the wait.
        setenv("PATH", savedPath.c_str(), 1);
        EXPECT_EQ(home->LinkFailedNote->IsShown(), c.said) << c.name;
        if (c.said) {
            EXPECT_EQ(TextOf("HomeScreen/LinkFailed/Text"), "Could not open the store page") << c.name;
            // Runs just past the note's time, which also leaves it hidden for the next case.
            RunSeconds(ManagerScreenHome::kNoteSeconds + 0.1f);
            EXPECT_FALSE(home->LinkFailedNote->IsShown()) << c.name << ": the note goes after a while";
        }
    }
    Application::GetInstance().headless = true;
    fs::remove_all(bin);
}

// A finished tournament offers a reset in place of the next match. Confirming twice must act once,
// and a new tournament with the same team must start from nothing.
TEST_F(MenuSceneTest, AFinishedTournamentCanBeResetOnceAndStartsAnew) {
    auto& t = IPLTournament::GetInstance();
    t.InitTournament(TeamData::SRH);
    // Play the whole tournament out in the background: lose every match.
    for (int guard = 0; guard < 80 && !t.isCompletePlaying; guard++) t.UpdateResult(TeamData::SRH, false);
    // The loop's limit of 80 only keeps it from running for ever; this line fails if the
    // tournament had not ended by then.
    ASSERT_TRUE(t.isCompletePlaying);
    auto& menu = OpenMenu();
    menu.ChangeScreen(M::TOURNAMENT_STATUS);
    RunFrames(2);
    ManagerScreenTDetails* td = menu.Parts().TournamentDetail.Get();
    EXPECT_TRUE(td->TournamentComplete->IsShown());
    EXPECT_TRUE(td->BtnReset->IsShown());
    EXPECT_FALSE(td->BtnEnter->IsShown());
    EXPECT_TRUE(td->KnockOutTable->gameObject()->IsShown());
    // The stage reached is asked of the tournament rather than written down here, and SRH is the
    // short name the text uses.
    EXPECT_EQ(td->UserFinishState->text, ManagerScreenTDetails::FinishText(t.GetUserFinishState(), "SRH"));
    // The enter button is hidden, so the handler is called directly: it must refuse by itself, not
    // rely on the button being out of reach.
    td->OnPlay();
    EXPECT_FALSE(menu.LoadingStarted());  // no match to play
    Tap("TournamentDetail/BtnReset");
    EXPECT_TRUE(td->ResetConfirmation->IsShown());
    td->OnResetConfirm();
    // A second confirm, as from a double tap, arrives when the screen has already changed and must
    // leave the selection screen in place.
    td->OnResetConfirm();
    EXPECT_EQ(menu.CurrentState(), M::TOURNAMENT_SELECT);
    EXPECT_FALSE(t.isCompletePlaying);
    t.InitTournament(TeamData::SRH);
    EXPECT_FALSE(t.isCompletePlaying);
    // The matches lost above must not be carried into the new tournament, although the team and so
    // its slot are the same.
    EXPECT_EQ(t.MatchPlayed[TeamData::SRH % 8], 0);
}
}  // namespace
