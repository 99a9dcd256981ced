/*
 * Shows the result of a finished match, records it, and leads on to the next screen or a replay.
 * Started fills the widgets and writes the history and career figures in one save, with separate
 * paths for a code's chase, today's chase and an ordinary match. The tournament's own record waits
 * for OnContinue, so a lost tournament match can still be replayed through the retry calls. The
 * flags continued and retrying shut each other out: once one is set, neither way off the screen
 * can be taken again.
 */
#include "menu/ManagerScreenChallengeEnd.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ads/AdHelper.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "game/CareerStats.h"
#include "game/CodeChallenges.h"
#include "game/DailyChase.h"
#include "game/IPLTournament.h"
#include "game/ProfileManager.h"
#include "game/Scorecard.h"
#include "game/StoredKeys.h"
#include "game/StoredValue.h"
#include "menu/MenuController.h"
#include "match/GamePlayController.h"
#include "menu/MenuUi.h"
#include "menu/WagonWheel.h"
#include "prefs/PlayerPrefs.h"
#include "ui/Widgets.h"

const Color ManagerScreenChallengeEnd::kGood{0.30f, 0.90f, 0.40f, 1};
const Color ManagerScreenChallengeEnd::kBad{1.00f, 0.32f, 0.30f, 1};

namespace {
// Accepts null, as SetText does, so a screen without one of its widgets still fills the others.
void Show(GameObject* o, bool shown) {
    if (o) o->SetShown(shown);
}
void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

std::string ManagerScreenChallengeEnd::MarginText(const ChallengeManager::_ChallengeDataBundle& active,
                                                  const ChallengeManager::_ChallengeDataBundle& r, bool won, float draw) {
    auto runs = [](int n) { return "By " + std::to_string(n) + (n >= 2 ? " Runs" : " Run"); };
    auto wickets = [](int n) { return "By " + std::to_string(n) + (n >= 2 ? " Wickets" : " Wicket"); };
    // With no second innings played, the margin is made up from draw. A loss with draw 0.25 gives
    // 0.25 * 30 = 7.5, cut to 7 wickets; a win with 160 runs gives 40 runs. A product below 1
    // becomes 2 runs.
    if (active.isFirstInnings) {
        if (!won) return wickets(std::clamp(static_cast<int>(draw * 30.0f), 1, 10));
        const int x = static_cast<int>(draw * static_cast<float>(r.currentRun));
        return runs(x >= 1 ? x : 2);
    }
    // A chase won with 7 wickets down reads "By 3 Wickets". A loss is one run less than
    // runsToMake, so 13 gives "By 12 Runs", and neither figure drops below 1.
    if (won) return wickets(std::max(1, 10 - r.currentWicket));
    return runs(std::max(1, r.runsToMake - 1));
}

void ManagerScreenChallengeEnd::Created() {
    Show(RetryConfirmAdPopup, false);
    gameObject()->SetShown(false);
}

void ManagerScreenChallengeEnd::Started() {
    auto& challenges = ChallengeManager::GetInstance();
    const auto r = challenges.CheckChallengeComplete();
    const auto b = challenges.CurrentChallengeBackUp();
    const auto active = challenges.CurrentChallenge();
    const auto& d = r.challengeData;
    const bool won = r.isUserWin;
    // The record of this match is one save, whatever the screen's set-up asks for on the way:
    // the history, the career figures and a code's list.
    std::optional<PlayerPrefs::Step> step(std::in_place);
    // A chase from a friend's code stays out of the history (and so the difficulty).
    const bool fromCode = CodeChallenges::GetInstance().IsActive();
    // Today's chase too: it counts in the days' figures alone.
    auto& daily = DailyChase::GetInstance();
    // A code takes precedence, so at most one of the two flags is true and the branches below
    // cannot both apply.
    const bool fromDay = !fromCode && daily.IsActive();
    if (!fromCode && !fromDay) ProfileManager::GetInstance().SetMatchResult(won);

    SetText(DailyLine, "");
    // Remembered in the object because OnRetryRewardReceived checks it before it grants a replay.
    lostTournamentMatch = !won && r.isTournament;
    Show(RetrySet, lostTournamentMatch);
    Show(ContinueButton, !lostTournamentMatch);
    if (RunsMade) RunsMade->color = won ? kGood : kBad;
    if (ResultHead) {
        ResultHead->SetSprite(won ? WinSprite : LoseSprite, true);
    }
    // The totals carry on from the backup, so the difference is this chase's share: 3 wickets down
    // before and 5 after shows 2.
    const int wickets = d.currentWicket - b.currentWicket;
    if (Wickets) Wickets->color = wickets >= 1 ? kBad : kGood;
    const int runs = d.currentRun - b.currentRun;
    const int balls = d.currentBall - b.currentBall;
    SetText(RunsMade, std::to_string(runs));
    SetText(BallsFaced, std::to_string(balls));
    SetText(Wickets, std::to_string(wickets));

    const int winner = won ? d.battingTeamId : d.bowlingTeamId;
    const int loser = won ? d.bowlingTeamId : d.battingTeamId;
    MenuUi::ShowLogo(WinnerLogo, winner);
    MenuUi::ShowLogo(LoserLogo, loser);
    SetText(WinnerName, TeamData::FullName(winner));
    SetText(LoserName, TeamData::FullName(loser));
    // Drawn once and passed in, which leaves MarginText free of randomness. A second innings does
    // not use it.
    const float draw = active.isFirstInnings ? Random::GetInstance().Range(0.1f, 0.3f) : 0.0f;
    SetText(MatchResult, MarginText(active, d, won, draw));

    EventLog::GetInstance().Emit("challenge_end", {{"won", won},
                                                   {"runs", RunsMade ? RunsMade->text : ""},
                                                   {"balls", BallsFaced ? BallsFaced->text : ""},
                                                   {"wickets", Wickets ? Wickets->text : ""},
                                                   {"winner", TeamData::FullName(winner)},
                                                   {"loser", TeamData::FullName(loser)},
                                                   {"margin", MatchResult ? MatchResult->text : ""},
                                                   {"retry_offered", lostTournamentMatch}});

    ShowWheel();
    auto& stats = CareerStats::GetInstance();
    if (fromCode) {
        CodeChallenges::GetInstance().Finish();
        stats.RecordCode(won);
    } else if (fromDay) {
        // Finish says whether this result counted for the day; one that did not is shown as
        // PRACTICE.
        const bool counted = daily.Finish();
        SetText(DailyLine, "TODAY'S CHASE " + daily.ActiveDate().Text() + (counted ? "" : "  PRACTICE") + "   " +
                               DailyChase::CodeFor(daily.ActiveDate()));
    } else {
        const Scorecard& card = Scorecard::GetInstance();
        CareerStats::Chase chase;
        chase.won = won;
        chase.runs = runs;
        chase.balls = balls;
        chase.target = b.runsToMake;
        chase.fours = card.Fours();
        chase.sixes = card.Sixes();
        chase.dots = card.Dots();
        // A mismatch is only logged. The chase is still recorded, with the ball count taken from
        // the challenge.
        if (card.Count() != balls)
            Log::Info("career figures: the scorecard holds " + std::to_string(card.Count()) + " balls of a chase of " +
                      std::to_string(balls));
        std::vector<CareerStats::Shot> shots;
        for (int i = 0; i < card.Count(); i++)
            if (const Scorecard::Ball& ball = card.At(i); ball.runs > 0 && ball.placed)
                shots.push_back({ball.x, ball.y, ball.runs});
        // A tournament match is known by its team's tournament and its place in it.
        const int matchKey = r.isTournament
                                 ? d.battingTeamId * 100 + StoredValue::ReadInt(StoredKeys::UpdatedIndexKey(d.battingTeamId), -1) + 1
                                 : -1;
        // For team 3 with a stored index of 4 the key is 3 * 100 + 4 + 1 = 305. With no index
        // stored the -1 and + 1 cancel out and leave 300. Matches outside a tournament pass -1.
        stats.RecordChase(chase, matchKey, shots);
    }
    // Ends the shared save before the figures are logged.
    step.reset();
    stats.Emit();
}

void ManagerScreenChallengeEnd::ShowWheel() {
    const Scorecard& card = Scorecard::GetInstance();
    size_t shots = 0;
    std::vector<WagonWheel::Mark> marks;
    // One ball can leave two marks: a run out after a completed run gives a wicket mark at the
    // stumps and a scoring mark where the ball went.
    for (int i = 0; i < card.Count(); i++) {
        const Scorecard::Ball& b = card.At(i);
        // A catch is marked where it was held, bowled and run out at the stumps.
        if (b.wicket == GamePlayController::CAUGHT) marks.push_back({b.x, b.y, 0, true});
        else if (b.wicket != Scorecard::NO_WICKET) marks.push_back({0, 0, 0, true});
        if (b.runs <= 0) continue;
        marks.push_back({b.x, b.y, b.runs, false});
        // Rows are packed as x, y, runs, so the third scoring ball fills entries 6 to 8. shotRows
        // needs room for three floats per scoring ball.
        shotRows[shots * 3] = b.x;
        shotRows[shots * 3 + 1] = b.y;
        shotRows[shots * 3 + 2] = static_cast<float>(b.runs);
        shots++;
    }
    if (Wheel) Wheel->Show(marks);
    SetText(WheelFigures, Scorecard::FiguresLine(card.Fours(), card.Sixes(), card.Dots(), card.Runs(), card.Count()));
    // Where each scoring ball of the chase went, for a reader of the log only.
    auto& log = EventLog::GetInstance();
    // With nobody listening the event goes out without its rows.
    if (!log.Listening()) return log.Emit("wagon_wheel");
    log.Emit("wagon_wheel", {{"shots", EventLog::Rows{shotRows.data(), shots, 3}}});
}

void ManagerScreenChallengeEnd::OnContinue() {
    auto* menu = MenuController::Instance();
    if (continued || retrying || !menu) return;  // one result, however often it is tapped
    continued = true;
    Show(RetryConfirmAdPopup, false);
    auto& challenges = ChallengeManager::GetInstance();
    const auto r = challenges.CheckChallengeComplete();
    if (r.isTournament) {
        bool ended = false;
        {
            // The tournament's record of the match and the figures' closing of it are one save.
            PlayerPrefs::Step step;
            auto& tournament = IPLTournament::GetInstance();
            // Read before UpdateResult, so that endsIt is true only for the match that completes
            // the tournament and not for one continued after it was over.
            const bool wasOver = tournament.TournamentComplete();
            tournament.UpdateResult(r.challengeData.battingTeamId, r.isUserWin);
            const bool endsIt = !wasOver && tournament.TournamentComplete();
            CareerStats::GetInstance().CloseMatch(endsIt, endsIt && tournament.GetUserFinishState() == IPLTournament::CHAMPION);
            ended = endsIt;
        }
        // Runs outside the block so that the save has closed first.
        if (ended) CareerStats::GetInstance().Emit();  // the tournament now counts
        menu->ChangeScreen(MenuController::TOURNAMENT_STATUS);
    } else {
        // Only a single match clears the challenge here; the tournament branch leaves the data as
        // it is.
        challenges.ResetChallengeData();
        menu->ChangeScreen(MenuController::HOME);
    }
}

void ManagerScreenChallengeEnd::OnRetry() {
    // The pop-up opens even with no reward ad ready, but its confirm button is then disabled.
    if (BtnConfirmAd) BtnConfirmAd->interactable = AdHelper::GetInstance().CheckRewardAvailable();
    Show(RetryConfirmAdPopup, true);
}

void ManagerScreenChallengeEnd::OnRetryAdConfirm() {
    if (continued || retrying) return;
    // This only asks for the ad. The replay begins in OnRetryRewardReceived.
    AdHelper::GetInstance().ShowRewardAd(false);
}

void ManagerScreenChallengeEnd::OnRetryRewardReceived() {
    auto* menu = MenuController::Instance();
    // A retry reward with no lost match waiting here is not granted.
    if (!menu || continued || retrying || !lostTournamentMatch || !gameObject()->IsShown()) {
        Log::Info("retry reward with no lost match waiting: nothing to replay");
        return;
    }
    // Set before anything is restored: from here OnContinue returns early, so the loss does not
    // reach the tournament's record.
    retrying = true;
    auto& challenges = ChallengeManager::GetInstance();
    const auto backup = challenges.CurrentChallengeBackUp();
    // Puts the challenge back to its backup, the same state Started subtracts from, so the replay
    // starts with the original target, balls and wickets.
    challenges.SetChallengeData(backup);
    EventLog::GetInstance().Emit("retry_started", {{"challengeID", static_cast<int>(backup.challengeID)}});
    Show(RetryConfirmAdPopup, false);
    menu->InitiateLoadingGame();
    gameObject()->SetShown(false);
}
