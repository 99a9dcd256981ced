// The menu bot's use of challenge codes: after some challenges it opens CHALLENGE A FRIEND (the
// code goes to the log as code_shared) and closes it; now and then on the home screen it opens
// ENTER CODE, keys in a code it shared earlier one key at a time, and plays it. A code given on
// the command line opens its card by itself; the bot plays it. With autoplay-share=1 it shares
// from every end screen.
#include "ads/HouseAds.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "game/CodeChallenges.h"
#include "menu/CodePopups.h"
#include "menu/ManagerScreenChallengeEnd.h"
#include "menu/ManagerScreenHome.h"
#include "menu/MenuAutoPlayer.h"
#include "menu/MenuController.h"
#include "platform/Application.h"
#include "ui/Widgets.h"

bool MenuAutoPlayer::CodeStep(MenuController& menu) {
    if (HouseAds::GetInstance().OpenPage() != HouseAds::Page::NONE) return false;
    auto* enter = menu.Parts().HomeScreen ? menu.Parts().HomeScreen->gameObject()->GetComponent<EnterCodePopup>() : nullptr;
    auto* share = menu.Parts().ChallengeResult ? menu.Parts().ChallengeResult->gameObject()->GetComponent<ChallengeFriendPopup>() : nullptr;
    auto& rnd = Random::GetInstance();

    if (share && share->IsOpen()) {
        share->OnClose();
        return true;
    }
    if (enter && enter->IsOpen()) {
        const size_t typed = enter->Entered().size();
        if (typed < codeToType.size()) {
            // A tap on the key, as a finger would.
            GameObject* key = enter->Popup->Find(std::string("Card/Keypad/Key_") + codeToType[typed]);
            auto* button = key ? key->GetComponent<Button>() : nullptr;
            if (button) button->Click();
            else enter->OnKey(codeToType[typed]);
            return true;
        }
        codeToType.clear();
        if (static_cast<int>(typed) == ChallengeCode::kLength && ChallengeCode::Decode(enter->Entered())) enter->OnPlay();
        else enter->OnClose();
        return true;
    }
    if (!codeShareDone && menu.CurrentState() == MenuController::CHALLENGE_END && share && share->OpenButton &&
        share->OpenButton->IsShown()) {
        codeShareDone = true;
        // autoplay-share=1 shares from every end screen (for tests of the codes).
        const bool always = Application::GetInstance().Setting("autoplay-share") == "1";
        if (!always && rnd.Range(0, 3) != 0) return false;
        share->OnOpen();
        return true;
    }
    if (!codePlayDone && menu.CurrentState() == MenuController::HOME && enter) {
        codePlayDone = true;
        const auto& codes = CodeChallenges::GetInstance().SharedCodes();
        if (codes.empty() || rnd.Range(0, 3) != 0) return false;
        codeToType = codes[static_cast<size_t>(rnd.Range(0, static_cast<int>(codes.size())))];
        std::erase(codeToType, '-');
        enter->OnOpen();
        return true;
    }
    return false;
}
