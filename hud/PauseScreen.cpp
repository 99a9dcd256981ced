#include "hud/PauseScreen.h"

#include <string>

#include "audio/Commentry.h"
#include "audio/SoundHelper.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "game/ChallengeManager.h"
#include "hud/NextBallInfo.h"
#include "match/GamePlayController.h"
#include "ui/Widgets.h"

namespace {
void Show(GameObject* o, bool shown) {
    if (o) o->SetShown(shown);
}
}  // namespace

void PauseScreen::Started() {
    showNextBall = false;
    ShowSwitches();
    Show(QuitPopup.Get(), false);
    gameObject()->SetShown(false);
    started = true;
}

void PauseScreen::ShowSwitches() {
    const bool music = SoundHelper::GetInstance().MusicEnabled();
    Show(BtnSound, music);
    Show(BtnNoSound, !music);
    const bool commentary = Commentry::GetInstance().CommentryEnable();
    Show(BtnCommentry, commentary);
    Show(BtnNoCommentry, !commentary);
}

void PauseScreen::UpdatePauseDta(bool nextballPause) {
    showNextBall = nextballPause;
    auto c = ChallengeManager::GetInstance().CurrentChallenge();
    if (ChallengeString && !Note.empty())
        ChallengeString->text = Note;
    else if (ChallengeString)
        ChallengeString->text = "Only " + std::to_string(c.runsToMake) + " runs remaining from " +
                                std::to_string(c.ballToFace) + " balls to complete this challenge";
    ShowSwitches();
}

// Before it starts the screen is still built shown; it is not open then.
bool PauseScreen::IsOpen() const {
    return started && (gameObject()->IsShownSelf() || (QuitPopup && QuitPopup->IsShownSelf()));
}

void PauseScreen::OnResume() {
    gameObject()->SetShown(false);
    auto* gpc = GamePlayController::GetInstance();
    // The match goes back to the state the player left it in, or the one the ball reached under
    // the pause: between balls it waits for the player to face the bowler.
    if (gpc && gpc->WaitingToFace()) showNextBall = true;
    if (showNextBall) {
        // Still between balls: the match stays paused until the player faces the bowler.
        if (gpc && NextBall) NextBall->gameObject()->SetShown(true);
        if (gpc && PauseButton) PauseButton->SetShown(true);
    } else if (gpc) {
        gpc->SetPauseState(false);
    }
    EventLog::GetInstance().Emit("resumed", {{"nextBallPanel", showNextBall}});
}

void PauseScreen::OnHome() {
    gameObject()->SetShown(false);
    Show(QuitPopup.Get(), true);
}

void PauseScreen::OnQuitPopClose() {
    gameObject()->SetShown(true);
    Show(QuitPopup.Get(), false);
}

void PauseScreen::OnQuitContinue() {
    EventLog::GetInstance().Emit("quit", EventLog::Later(&ChallengeManager::Fields, ChallengeManager::GetInstance().CurrentChallenge()));
    Show(QuitPopup.Get(), false);
    if (auto* gpc = GamePlayController::GetInstance())
        gpc->LoadMenu();
    else
        Log::Debug("hud: quit outside a match");
}

void PauseScreen::OnSound(bool state) {
    auto& sound = SoundHelper::GetInstance();
    sound.SetEnableBgMusic(!state);
    sound.SetEnableSFX(!state);
    ShowSwitches();
}

void PauseScreen::OnCommentry(bool state) {
    Commentry::GetInstance().SetEnableCommentry(!state);
    ShowSwitches();
}
