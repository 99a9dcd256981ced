#pragma once
// The home screen: quick challenge, tournament, the music switch, the information and quit
// pop-ups, rate us, and the back key (closes a pop-up, else asks whether to quit; the menu
// controller hands the key on when no pop-up of the whole menu is up).
#include <memory>
#include <string>

#include "core/Component.h"

class GameObject;
class HowToPages;
class LessonOffer;
class Image;
class Text;
struct Sprite;

class ManagerScreenHome : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    Image* ButtonSound = nullptr;
    std::shared_ptr<const Sprite> SoundOn, SoundOff;
    GameObject* InfoBox = nullptr;  // the HOW TO pages' pop-up
    HowToPages* HowTo = nullptr;
    LessonOffer* Offer = nullptr;  // the first-run lesson's offer
    GameObject* ExitBox = nullptr;
    Text* Version = nullptr;
    // "Could not open the store page": shown a few seconds when RATE US finds no way to open it.
    GameObject* LinkFailedNote = nullptr;
    static constexpr float kNoteSeconds = 3.0f;

    void OnQuickChallenge();
    void OnTournament();
    void OnStats();
    // TODAY'S CHASE: the day's chase (by --set today, else the clock, in UTC) straight into play.
    void OnTodaysChase();
    // NETS: the nets, ball after ball with no chase (LESSON: the first-run lesson's steps in them).
    void OnNets(bool lesson = false);
    void OnSound();
    void OnInfo();
    void OnInfoClose();
    void OnRateUs();
    void OnExitBack();
    void OnExitConfirm();
    void OnBackKey();

    // "market://details?id=" and the application's identifier.
    static std::string StoreLink();

protected:
    void Started() override;

private:
    void ShowLinkFailed();
    Sequence HideNoteLater();
};
