#pragma once
// The menu's reward screens built as the menu scene builds them, with short ad timings (loads
// 0.5 s, videos 2 s), the house ads serving, and a stand-in for the menu controller's part: each
// frame it makes the opener usable exactly while a rewarded video is ready and hands a taken
// power-up reward to the offer's grant.
#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "ads/AdHelper.h"
#include "ads/AdMediationManager.h"
#include "ads/HouseAds.h"
#include "animation/PopupTransform.h"
#include "automation/EventLog.h"
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "platform/Application.h"
#include "powerups/MenuRewardUi.h"
#include "powerups/PowerUpData.h"
#include "powerups/PowerUpRow.h"
#include "powerups/RewardAdPopUp.h"
#include "powerups/RewardResultPanel.h"
#include "resources/Resources.h"
#include "ui/Widgets.h"

class MenuStandIn : public Component {
public:
    MenuRewardUi ui;
    int retries = 0;

protected:
    void Frame() override {
        auto& ads = AdMediationManager::GetInstance();
        ui.RewardPopUpBTN->interactable = ads.HasRewardedVideo();
        if (auto reward = ads.TakePendingReward()) {
            if (*reward) ui.offer->GrantReward();
            else retries++;
        }
    }
};

class RewardUiTest : public EngineTest {
protected:
    using PW = PowerUpData;

    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(RUNCHASE_RESOURCES_DIR);
        Set("ads-load-seconds", "0.5");
        Set("ads-close-delay", "1");
        Set("ads-video-seconds", "2");
        Set("ads-retry-seconds", "1");
        SceneManager::GetInstance().Register("Menu", [this](Scene& s) { menu = BuildMenu(s); });
        menu = BuildMenu(scene());
        RunFrames(1);
    }
    static MenuStandIn* BuildMenu(Scene& s) {
        GameObject* root = s.CreateObject("Menu");
        auto* m = root->AddComponent<MenuStandIn>();
        m->ui = BuildMenuRewardUi(root);
        AdMediationManager::GetInstance();
        return m;
    }
    static void Set(const std::string& key, const std::string& value) {
        Application::GetInstance().settings[key] = value;
    }
    void RunSeconds(float s) { RunFrames(static_cast<int>(std::ceil(s * 60.0f))); }
    // Long enough for any pop-up transition to come to rest.
    void Settle() { RunSeconds(0.6f); }
    MenuRewardUi& Ui() { return menu->ui; }
    static HouseAds& House() { return HouseAds::GetInstance(); }
    static int Count(PW::PW_ID id) { return PW::GetInstance().GetPowerUpCount(id); }
    static int Events(const char* name) { return EventLog::GetInstance().Count(name); }
    static bool Shown(GameObject* o) { return o && o->IsShown(); }
    PowerUpRow* Row(PW::PW_ID id) { return Ui().rows[id]; }
    static Button* ButtonOf(GameObject* parent, const char* path) {
        GameObject* o = parent->Find(path);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    // Lets the house video play to its end and closes it: a finished view.
    void WatchToTheEnd() {
        RunSeconds(2.1f);
        House().ClosePage();
        RunFrames(2);
    }
    void OpenOfferAndWatch() {
        Ui().RewardPopUpBTN->Click();
        Settle();
        Ui().offer->BtnShowAd->Click();
        WatchToTheEnd();
    }

    MenuStandIn* menu = nullptr;
};
