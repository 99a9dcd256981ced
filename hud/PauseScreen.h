#pragma once
#include <string>
// The pause menu: resume, the music/effects and commentary switches, and the quit confirmation.
// The component sits on the pause screen's own object; build that object shown: it hides itself
// when the scene starts. QuitPopup must not be a child of it (it is shown while the screen hides).
#include "core/Component.h"
#include "core/Handle.h"
#include "hud/NextBallInfo.h"

class GameObject;
class Text;

class PauseScreen : public Component {
public:
    GameObject* BtnResume = nullptr;
    GameObject* BtnSound = nullptr;
    GameObject* BtnNoSound = nullptr;
    GameObject* BtnCommentry = nullptr;
    GameObject* BtnNoCommentry = nullptr;
    GameObject* BtnHome = nullptr;
    Handle<GameObject> QuitPopup;
    // Shown instead of the chase's state when set (the nets have no chase).
    std::string Note;
    Text* ChallengeString = nullptr;
    // What resuming between balls brings back.
    Handle<NextBallInfo> NextBall;
    Handle<GameObject> PauseButton;
    bool showNextBall = false;  // the next-ball panel was up when the game was paused

    void UpdatePauseDta(bool nextballPause);
    // The pause screen or its quit confirmation is on screen.
    bool IsOpen() const;
    // A ball ended under the pause screen: resuming brings its next-ball panel.
    void KeepNextBallPanel() { showNextBall = true; }
    void OnResume();
    void OnHome();
    // `state` true is the button that switches off.
    void OnCommentry(bool state);
    void OnSound(bool state);
    void OnQuitPopClose();
    void OnQuitContinue();

protected:
    void Started() override;

private:
    void ShowSwitches();
    bool started = false;
};
