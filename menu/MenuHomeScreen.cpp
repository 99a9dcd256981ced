// The home screen: the game's badge and name, the two ways into a match, the round buttons and
// the information and quit pop-ups.
#include "animation/Tween.h"
#include "art/HudPictures.h"
#include "art/MenuPictures.h"
#include "audio/SoundHelper.h"
#include "core/GameObject.h"
#include "menu/CodePopups.h"
#include "menu/HowToPages.h"
#include "menu/LessonOffer.h"
#include "menu/ManagerScreenHome.h"
#include "menu/MenuParts.h"
#include "menu/MenuScreens.h"
#include "resources/Resources.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

using namespace MenuParts;

namespace {
constexpr const char* kVersion = "Version 1.0";
}  // namespace

ManagerScreenHome* BuildHomeScreen(GameObject* root) {
    GameObject* screen = Screen(root, "HomeScreen");
    // The game's badge and name.
    Image* logo = ui::Picture(screen, "GameLogo", "Sprites/UI/Logo", {0, 250});
    logo->raycastTarget = false;
    logo->gameObject()->localScale = {0.78f, 0.78f};
    Image* plate = ui::AddImage(screen, "TitlePlate", {0, 88}, {540, 64}, {0.03f, 0.06f, 0.18f, 0.85f});
    plate->raycastTarget = false;
    ui::Label(plate->gameObject(), "Title", "RUN CHASE CRICKET", {0, 0}, {520, 56}, 40, kGoldText, true);

    auto* home = screen->AddComponent<ManagerScreenHome>();
    // The play button pulses to say "start here".
    Image* quick = WideButton(screen, "BtnQuickChallenge", MenuPictures::kButtonGold, "QUICK CHALLENGE", {0, -10},
                              [home] { home->OnQuickChallenge(); });
    auto* pulse = quick->gameObject()->AddComponent<AutoTween>();
    pulse->TweenLimitMin = {1, 1, 1};
    pulse->TweenLimitMax = {1.07f, 1.07f, 1};
    pulse->TweenTime = 0.08f;
    WideButton(screen, "BtnTournament", MenuPictures::kButtonBlue, "TOURNAMENT", {-112, -118},
               [home] { home->OnTournament(); }, 0.64f);
    WideButton(screen, "BtnNets", MenuPictures::kButtonGreen, "NETS", {142, -118}, [home] { home->OnNets(); }, 0.52f);

    // The row of round buttons.
    const bool musicOn = SoundHelper::GetInstance().MusicEnabled();
    home->SoundOn = Resources::LoadSprite(HudPictures::kSoundOn);
    home->SoundOff = Resources::LoadSprite(HudPictures::kSoundOff);
    // Five across: 104 apart keeps each caption clear of its neighbours'.
    Image* music = RoundButton(screen, "BtnMusic", musicOn ? HudPictures::kSoundOn : HudPictures::kSoundOff, "MUSIC",
                               {-208, -250}, [home] { home->OnSound(); });
    home->ButtonSound = music;
    Image* stats = RoundButton(screen, "BtnStats", MenuPictures::kIconStats, "STATS", {-104, -250}, [home] { home->OnStats(); });
    Image* howTo = RoundButton(screen, "BtnInfo", MenuPictures::kIconInfo, "HOW TO", {0, -250}, [home] { home->OnInfo(); });
    Image* rate = RoundButton(screen, "BtnRateUs", MenuPictures::kIconRate, "RATE US", {104, -250}, [home] { home->OnRateUs(); });
    Image* quit = RoundButton(screen, "BtnExit", MenuPictures::kIconExit, "QUIT", {208, -250},
                              [home] { home->ExitBox->SetShown(true); });
    for (Image* b : {music, stats, howTo, rate, quit}) b->gameObject()->localScale = {0.74f, 0.74f};
    home->Version = ui::Label(screen, "Version", kVersion, {0, -440}, {300, 24}, 16, kPaleText);
    // What RATE US says when no handler opens the store page.
    Image* note = ui::AddImage(screen, "LinkFailed", {0, -408}, {440, 34}, {0.45f, 0.05f, 0.05f, 0.92f});
    note->raycastTarget = false;
    ui::Label(note->gameObject(), "Text", "Could not open the store page", {0, 0}, {430, 30}, 20, Color::White(), true);
    home->LinkFailedNote = note->gameObject();

    // The first-run lesson's offer, under HOW TO and the quit question.
    home->Offer = LessonOffer::Build(screen, [home] { home->OnNets(true); });
    // How to play: pages of pictures. The last page, like the offer, opens the lesson in the nets.
    home->HowTo = HowToPages::Build(screen);
    home->InfoBox = home->HowTo->Root();
    home->HowTo->OnLearn = [home] {
        home->HowTo->Close();
        home->OnNets(true);
    };

    // Quit?
    Popup exit = MakePopup(screen, "ExitBox", "QUIT GAME?");
    ui::Label(exit.card, "Body", "Leave Run Chase Cricket now?", {0, 60}, {400, 80}, 25, Color::White());
    WideButton(exit.card, "BtnExitConfirm", MenuPictures::kButtonRed, "QUIT", {-110, -110},
               [home] { home->OnExitConfirm(); }, 0.66f);
    WideButton(exit.card, "BtnExitBack", MenuPictures::kButtonGreen, "STAY", {110, -110}, [home] { home->OnExitBack(); },
               0.66f);
    home->ExitBox = exit.root;
    return home;
}

EnterCodePopup* BuildEnterCodeEntry(GameObject* homeScreen) {
    WideButton(homeScreen, "BtnEnterCode", MenuPictures::kButtonGreen, "ENTER CODE", {-128, -356}, [homeScreen] {
        if (auto* e = homeScreen->GetComponent<EnterCodePopup>()) e->OnOpen();
    }, 0.6f);
    // Beside it, the chase of the day.
    WideButton(homeScreen, "BtnTodaysChase", MenuPictures::kButtonGold, "TODAY'S CHASE", {128, -356}, [homeScreen] {
        if (auto* h = homeScreen->GetComponent<ManagerScreenHome>()) h->OnTodaysChase();
    }, 0.6f);
    return BuildEnterCode(homeScreen);
}
