/*
 * Presents the tournament's standing: the points table, the play-off pairs, and either the next
 * match or the final outcome. The figures come from IPLTournament and the next match from
 * ChallengeManager; the panels and rows here only turn them into texts and logos. SetNextChallenge
 * chooses between the two views and picks the tab to open. LogStatus reports the texts already on
 * screen, so it belongs after the panels have been filled.
 */
#include "menu/ManagerScreenTDetails.h"

#include <charconv>
#include <cmath>

#include "core/GameObject.h"
#include "game/ChallengeManager.h"
#include "menu/MenuController.h"
#include "menu/MenuUi.h"
#include "ui/Widgets.h"

namespace {
void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}
constexpr const char* kUndecided = "Not yet decided";
}  // namespace

std::string TeamStandingRow::RunRateText(float rr) {
    // Cuts to two decimals toward zero without rounding: 1.239 becomes 123 and then 1.23, and
    // -1.239 becomes -1.23.
    const float cut = static_cast<float>(static_cast<int>(rr * 100.0f)) / 100.0f;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, cut);
    // to_chars writes no terminating null, so the end comes from res.ptr. It gives the shortest
    // form, so 1.5 stays "1.5" and 2 is "2".
    std::string text(buf, res.ptr);
    return text == "-0" ? "0" : text;
}

void TeamStandingRow::SetData(const std::string& team, int played, int won, int lost, int point, float rr) {
    SetText(TeamName, team);
    SetText(MatchPlayed, std::to_string(played));
    SetText(MatchWon, std::to_string(won));
    SetText(MatchLost, std::to_string(lost));
    SetText(TotalPoint, std::to_string(point));
    // An infinite or undefined rate is shown as 0, since converting such a value to int in
    // RunRateText would be undefined behaviour.
    SetText(RunRate, RunRateText(std::isfinite(rr) ? rr : 0.0f));
    team_id = TeamData::GetIdFromName(team);
    // A name that gives no team id leaves the row's logo as it was.
    if (TeamLogo && team_id != TeamData::NONE) MenuUi::ShowLogo(TeamLogo, team_id);
}

void TournamentStandingPanel::SetPointTable(int forTeam) {
    // Team ids come in two blocks of eight, and forTeam picks the block whose names are shown: 5
    // gives first = 0, 10 gives first = 8.
    const int first = forTeam > 7 ? 8 : 0;
    // The table is filled only when exactly eight rows are attached; with any other number nothing
    // is written.
    if (pointRow.size() != 8) return;
    auto& t = IPLTournament::GetInstance();
    const auto order = t.GetLeagueTeamOrder();
    for (size_t i = 0; i < pointRow.size() && i < order.size(); i++) {
        const int team = order[i];
        // An unfilled place keeps its row as it was; a negative id would also give a negative slot
        // and index before the arrays.
        if (team < 0) continue;
        // The statistics are stored by place within the block. With first = 8, an order entry of
        // 11 gives slot 3, so the row shows the name of team 11 with the figures at index 3.
        const int slot = team % 8;
        pointRow[i]->SetData(TeamData::FullName(first + slot), t.MatchPlayed[slot], t.MatchWon[slot], t.MatchLost[slot],
                             t.TotalPoint[slot], t.AvgRR[slot]);
    }
}

// Returns both sides to the undecided state. SetTeams relies on this, because it never removes a
// team by itself.
void FinalsRow::Clear() {
    for (Image* logo : {Team1Logo, Team2Logo})
        if (logo) logo->gameObject()->SetShown(false);
    SetText(Team1Name, kUndecided);
    SetText(Team2Name, kUndecided);
}

void FinalsRow::SetTeams(int t1, int t2) {
    auto fill = [](Image* logo, Text* name, int team) {
        // An undecided side is left alone, so after Clear it keeps the "Not yet decided" text and
        // its hidden logo while the other side can already be filled.
        if (team == -1) return;
        MenuUi::ShowLogo(logo, team);
        SetText(name, TeamData::FullName(team));
        if (logo) logo->gameObject()->SetShown(true);
    };
    fill(Team1Logo, Team1Name, t1);
    fill(Team2Logo, Team2Name, t2);
}

void TournamentFinalsPanel::SetFinalsData() {
    auto& t = IPLTournament::GetInstance();
    // The order here fixes what each display row means, so DisplayRows must be built in the same
    // order: Q1, E1, Q2, final.
    const std::array<IPLTournament::TeamId, 2>* pairs[4] = {&t.Q1Teams, &t.E1Teams, &t.Q2Teams, &t.FinalTeams};
    // A reset tournament followed by another in the same visit must not show the old play-offs.
    for (size_t i = 0; i < DisplayRows.size() && i < 4; i++) {
        DisplayRows[i]->Clear();
        DisplayRows[i]->SetTeams((*pairs[i])[0], (*pairs[i])[1]);
    }
}

std::string ManagerScreenTDetails::FinishText(int state, const std::string& shortName) {
    switch (state) {
        case IPLTournament::LEAGUE_STAGE: return "You Finished LEAGUE STAGE With " + shortName;
        case IPLTournament::E1_LOST: return "You Reached ELIMINATION STAGE With " + shortName;
        case IPLTournament::Q2_LOST: return "You Reached SEMIFINAL With " + shortName;
        case IPLTournament::RUNNER_UP: return "You Finished RUNNER UP With " + shortName;
        case IPLTournament::CHAMPION: return "You Hold the Title !!";
        // A state without a line of its own gives an empty text, which SetNextChallenge takes as a
        // sign to leave the label unchanged.
        default: return "";
    }
}

void ManagerScreenTDetails::Created() {
    if (ResetConfirmation) ResetConfirmation->SetShown(false);
    // The points table is the tab open at first, until SetNextChallenge picks one to suit the
    // stage.
    OnPointTable();
}

void ManagerScreenTDetails::OnPointTable() {
    MenuUi::Open({PointsActive, PointTable ? PointTable->gameObject() : nullptr, KOStageBtn},
                 {PointsBtn, KOStageActive, KnockOutTable ? KnockOutTable->gameObject() : nullptr});
}

void ManagerScreenTDetails::OnKOState() {
    MenuUi::Open({KOStageActive, KnockOutTable ? KnockOutTable->gameObject() : nullptr, PointsBtn},
                 {KOStageBtn, PointsActive, PointTable ? PointTable->gameObject() : nullptr});
}

void ManagerScreenTDetails::SetNextChallenge() {
    auto& t = IPLTournament::GetInstance();
    // Arms the reset confirmation again, so a tournament played after an earlier reset can be
    // reset in its turn.
    resetDone = false;
    if (t.isCompletePlaying) {
        MenuUi::Open({TournamentComplete, BtnReset}, {NextMatchInfo, BtnEnter});
        const int winner = t.GetWinnerTeam();
        // With no winner known the logo and name are left as they are, as a negative id names no
        // team.
        if (winner >= 0) {
            MenuUi::ShowLogo(WinnerTeamLogo, winner);
            SetText(WinnerTeamName, TeamData::FullName(winner));
        }
        const std::string line = FinishText(t.GetUserFinishState(), TeamData::ShortName(t.teamId));
        if (!line.empty()) SetText(UserFinishState, line);
        OnKOState();
    } else {
        MenuUi::Open({NextMatchInfo, BtnEnter}, {TournamentComplete, BtnReset});
        // The player's side is the batting team of the tournament challenge and the opponent the
        // bowling team.
        const auto& next = ChallengeManager::GetInstance().tournamentChallenge;
        MenuUi::ShowLogo(UserTeamLogo, next.battingTeamId);
        SetText(UserTeamName, TeamData::FullName(next.battingTeamId));
        MenuUi::ShowLogo(OppTeamLogo, next.bowlingTeamId);
        SetText(OppTeamName, TeamData::FullName(next.bowlingTeamId));
        SetText(ChallengeString, ChallengeManager::GetChallengeString(next));
        // While the first place of Q1 is empty the play-offs have no pairs to show, so the points
        // table opens; once it is filled the knockout tab does.
        if (t.Q1Teams[0] == TeamData::NONE) OnPointTable();
        else OnKOState();
    }
}

void ManagerScreenTDetails::LogStatus() const {
    auto& t = IPLTournament::GetInstance();
    EventLog::Json rows = EventLog::Json::array();
    if (PointTable)
        for (TeamStandingRow* r : PointTable->pointRow)
            rows.push_back({{"name", r->TeamName ? r->TeamName->text : ""},
                            {"played", r->MatchPlayed ? r->MatchPlayed->text : ""},
                            {"won", r->MatchWon ? r->MatchWon->text : ""},
                            {"lost", r->MatchLost ? r->MatchLost->text : ""},
                            {"points", r->TotalPoint ? r->TotalPoint->text : ""},
                            {"rr", r->RunRate ? r->RunRate->text : ""}});
    EventLog::Json playoffs = EventLog::Json::array();
    if (KnockOutTable)
        for (FinalsRow* r : KnockOutTable->DisplayRows)
            playoffs.push_back({r->Team1Name ? r->Team1Name->text : "", r->Team2Name ? r->Team2Name->text : ""});
    const bool over = t.isCompletePlaying;
    EventLog::GetInstance().Emit("tournament_status",
                                 {{"team", TeamData::ShortName(t.teamId)},
                                  {"over", over},
                                  {"rows", rows},
                                  {"playoffs", playoffs},
                                  {"finish", over && UserFinishState ? UserFinishState->text : ""}});
}

void ManagerScreenTDetails::OnBack() {
    if (auto* menu = MenuController::Instance()) menu->ChangeScreen(MenuController::TOURNAMENT_SELECT);
}

void ManagerScreenTDetails::OnPlay() {
    auto* menu = MenuController::Instance();
    // Besides a second tap during loading, this refuses a completed tournament, which has no next
    // match to start.
    if (!menu || menu->LoadingStarted() || IPLTournament::GetInstance().isCompletePlaying) return;
    menu->InitiateLoadingGame();
    gameObject()->SetShown(false);
}

void ManagerScreenTDetails::OnReset() {
    // Only asks; the tournament stays untouched until OnResetConfirm.
    if (ResetConfirmation) ResetConfirmation->SetShown(true);
}

void ManagerScreenTDetails::OnResetConfirm() {
    if (resetDone) return;  // a second tap on the confirmation resets nothing more
    // Stays set until SetNextChallenge next runs, which covers the time in which this screen is
    // being left.
    resetDone = true;
    if (ResetConfirmation) ResetConfirmation->SetShown(false);
    auto& t = IPLTournament::GetInstance();
    // The new tournament is for the same team, whose id is read from the one being reset.
    t.ResetTournamentForTeam(t.teamId);
    OnBack();
}
