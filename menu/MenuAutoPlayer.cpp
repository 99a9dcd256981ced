#include "menu/MenuAutoPlayer.h"

#include <cstdlib>

#include "ads/AdHelper.h"
#include "ads/AdMediationManager.h"
#include "ads/HouseAds.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "game/IPLTournament.h"
#include "game/ProfileManager.h"
#include "menu/HowToPages.h"
#include "menu/LessonOffer.h"
#include "menu/LogoIconSelection.h"
#include "menu/ManagerScreenChallengeEnd.h"
#include "menu/ManagerScreenHome.h"
#include "menu/ManagerScreenQcSelect.h"
#include "menu/ManagerScreenTDetails.h"
#include "menu/ManagerScreenTSelect.h"
#include "menu/MenuController.h"
#include "platform/Application.h"
#include "powerups/RewardAdPopUp.h"
#include "ui/Widgets.h"

namespace {
bool Shown(GameObject* o) { return o && o->IsShown(); }
bool TournamentMode() { return Application::GetInstance().Setting("autoplay-menu") == "tournament"; }
// "autoplay-tournaments" = N stops after N finished tournaments (0 or unset: never).
int TournamentLimit() {
    const std::string v = Application::GetInstance().Setting("autoplay-tournaments");
    int n = 0;
    for (char ch : v) {
        if (ch < '0' || ch > '9' || n > 100000) return 0;
        n = n * 10 + (ch - '0');
    }
    return n > 0 ? n : 1 << 30;
}
// With autoplay-howto=1 the bot opens HOW TO once a run from the home screen and reads every page
// with NEXT; the last page's NEXT closes it.
bool HowToStep(MenuController& menu) {
    auto& app = Application::GetInstance();
    HowToPages* howTo = menu.Parts().HomeScreen ? menu.Parts().HomeScreen->HowTo : nullptr;
    if (!howTo || app.Setting("autoplay-howto") != "1") return false;
    if (howTo->IsOpen()) {
        howTo->Next();
        return true;
    }
    if (menu.CurrentState() != MenuController::HOME || !app.Setting("autoplay-howto-read").empty()) return false;
    app.settings.insert_or_assign("autoplay-howto-read", std::string("1"));
    menu.Parts().HomeScreen->OnInfo();
    return true;
}
}  // namespace

void MenuAutoPlayer::Frame() {
    wait -= Time::DeltaTime();
    if (wait > 0) return;
    wait = thinkSeconds;
    auto* menu = MenuController::Instance();
    if (menu && !menu->LoadingStarted() && !stopped) Step(*menu);
}

bool MenuAutoPlayer::AdStep(MenuController& menu) {
    auto& house = HouseAds::GetInstance();
    if (house.OpenPage() != HouseAds::Page::NONE) {
        if (house.CloseButtonShown()) house.ClosePage();  // watched to the end
        return true;
    }
    RewardAdPopUp* offer = menu.Parts().RewardAdPop ? menu.Parts().RewardAdPop->GetComponent<RewardAdPopUp>() : nullptr;
    if (offer && offer->IsOpen()) {
        if (AdMediationManager::GetInstance().HasRewardedVideo()) offer->OnShowAd();
        else offer->Close();
        return true;
    }
    // A reward panel or any other pop-up: its OK, else its own close. The retry's and the reset's
    // confirmations are answered by the end screen's and the status screen's steps.
    GameObject* retryPopup = menu.Parts().ChallengeResult ? menu.Parts().ChallengeResult->RetryConfirmAdPopup : nullptr;
    GameObject* resetPopup = menu.Parts().TournamentDetail ? menu.Parts().TournamentDetail->ResetConfirmation : nullptr;
    for (const Handle<GameObject>& handle : menu.Parts().BackClosablePopups) {
        GameObject* popup = handle.Get();
        if (!Shown(popup) || popup == retryPopup || popup == resetPopup) continue;
        GameObject* ok = popup->Find("Card/BtnOk");
        auto* button = ok ? ok->GetComponent<Button>() : nullptr;
        if (button && ok->IsShown()) button->Click();
        else popup->SetShown(false);
        return true;
    }
    return false;
}

void MenuAutoPlayer::Step(MenuController& menu) {
    // The lesson's offer: taken with autoplay-lesson=1, else put off in passing, so that the bot's
    // course from the home screen is the one it takes with no offer made.
    if (LessonOffer* offer = menu.Parts().HomeScreen ? menu.Parts().HomeScreen->Offer : nullptr; offer && offer->IsOpen()) {
        if (Application::GetInstance().Setting("autoplay-lesson") == "1") {
            offer->Learn();
            return;
        }
        offer->Later();
    }
    if (CodeStep(menu)) return;
    if (AdStep(menu)) return;
    if (HowToStep(menu)) return;
    // A pop-up in the way is closed first, as a player would.
    if (menu.Parts().HomeScreen && (Shown(menu.Parts().HomeScreen->InfoBox) || Shown(menu.Parts().HomeScreen->ExitBox))) {
        menu.Parts().HomeScreen->OnBackKey();
        return;
    }
    switch (menu.CurrentState()) {
        case MenuController::HOME:
            qcStep = 0;
            if (!menu.Parts().HomeScreen) return;
            // With autoplay-daily=1 today's chase comes first, once a run.
            if (auto& app = Application::GetInstance();
                app.Setting("autoplay-daily") == "1" && app.Setting("autoplay-daily-done") != "1") {
                app.settings.insert_or_assign("autoplay-daily-done", std::string("1"));
                menu.Parts().HomeScreen->OnTodaysChase();
                return;
            }
            // With autoplay-stats=1 a look at the records after every match.
            if (statsDue) {
                statsDue = false;
                menu.Parts().HomeScreen->OnStats();
                return;
            }
            // Now and then a free power-up from the offer, when a video is ready.
            if (menu.Parts().RewardPopUpBTN && menu.Parts().RewardPopUpBTN->interactable && Random::GetInstance().Range(0, 2) == 0) {
                menu.OpenRewardAdPopUp();
                return;
            }
            // For measuring the hardest chases: the bot comes to every pick as a player who has
            // won the last ten.
            if (Application::GetInstance().Setting("autoplay-difficulty") == "hardest")
                while (ProfileManager::GetInstance().WinCount() < ProfileManager::MATCH_HISTORY_COUNT)
                    ProfileManager::GetInstance().SetMatchResult(true);
            if (TournamentMode()) menu.Parts().HomeScreen->OnTournament();
            else menu.Parts().HomeScreen->OnQuickChallenge();
            break;
        case MenuController::QC_SELECT:
            QuickChallengeStep(menu);
            break;
        case MenuController::TOURNAMENT_SELECT:
            TournamentSelectStep(menu);
            break;
        case MenuController::TOURNAMENT_STATUS: {
            ManagerScreenTDetails* td = menu.Parts().TournamentDetail.Get();
            if (!td) return;
            if (Shown(td->BtnEnter)) {
                td->OnPlay();
            } else if (Shown(td->ResetConfirmation)) {
                tournamentTeam = TeamData::NONE;  // the next tournament is drawn anew
                td->OnResetConfirm();
            } else if (Shown(td->BtnReset)) {
                // Counted for the run (the menu scene, and this bot with it, is made anew after
                // every match).
                auto& app = Application::GetInstance();
                const int finished = std::atoi(app.Setting("autoplay-tournaments-finished", "0").c_str()) + 1;
                app.settings.insert_or_assign("autoplay-tournaments-finished", std::to_string(finished));
                if (finished < TournamentLimit()) {
                    td->OnReset();
                } else {
                    // The N-th outcome ends the run; under a flow script it stays shown and the
                    // script ends the run.
                    stopped = true;
                    Log::Info("autoplay: " + std::to_string(finished) + " tournaments finished");
                    if (!app.scripted) app.Quit();
                }
            }
            break;
        }
        case MenuController::CHALLENGE_END:
            if (menu.Parts().ChallengeResult) EndStep(*menu.Parts().ChallengeResult.Get());
            break;
        case MenuController::STATS:
            if (menu.Parts().StatsScreen) menu.Parts().StatsScreen->OnBack();
            break;
    }
}

void MenuAutoPlayer::QuickChallengeStep(MenuController& menu) {
    ManagerScreenQcSelect* qc = menu.Parts().QuickChallenge.Get();
    if (!qc) return;
    auto& rnd = Random::GetInstance();
    switch (qcStep++) {
        case 0:
            if (rnd.Range(0, 2) == 1) qc->OnInternationalHead();
            break;
        case 1:
            if (auto* panel = qc->PanelInUse()) panel->OnUserTeamSelect(rnd.Range(0, static_cast<int>(panel->UserTeamList.size())));
            break;
        case 2:
            if (auto* panel = qc->PanelInUse()) {
                const int n = static_cast<int>(panel->OppTeamList.size());
                int pick = rnd.Range(0, n);
                // The player's own team cannot be the opponent: take the next one along.
                if (n > 1 && panel->OppTeamList[pick]->ThisTeam == panel->SelectedUser) pick = (pick + 1) % n;
                panel->OnOppTeamSelect(pick);
            }
            break;
        default:
            qcStep = 0;
            qc->OnPlay();
            break;
    }
}

void MenuAutoPlayer::TournamentSelectStep(MenuController& menu) {
    ManagerScreenTSelect* ts = menu.Parts().TournamentSelect.Get();
    if (!ts) return;
    if (tournamentTeam == TeamData::NONE) {
        tournamentTeam = static_cast<TeamData::_TEAM_IDS>(Random::GetInstance().Range(0, IPLTournament::PICKABLE_TEAM_COUNT));
        if (tournamentTeam < 8) {
            ts->OnIPLHead();
            if (ts->IPLPanel) ts->IPLPanel->OnUserTeamSelect(tournamentTeam);
        } else {
            ts->OnInternationalHead();
            if (ts->InternationalPanel) ts->InternationalPanel->OnUserTeamSelect(tournamentTeam & 7);
        }
        return;
    }
    ts->OnPlay();
}

void MenuAutoPlayer::EndStep(ManagerScreenChallengeEnd& end) {
    if (Application::GetInstance().Setting("autoplay-stats") == "1") statsDue = true;
    const bool offered = Shown(end.RetrySet);
    const bool retry = Application::GetInstance().Setting("autoplay-retry") == "1";
    if (offered && retry && AdHelper::GetInstance().CheckRewardAvailable()) {
        if (!Shown(end.RetryConfirmAdPopup)) end.OnRetry();
        else if (end.BtnConfirmAd && end.BtnConfirmAd->interactable) end.OnRetryAdConfirm();
        return;
    }
    end.OnContinue();  // on a retry offer: "no thanks"
}
