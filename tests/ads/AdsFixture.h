#pragma once
// An engine with short ad timings: loads take 0.5 s, the interstitial can be closed after 1 s and
// the rewarded video lasts 2 s. Each test may change the settings before it makes the managers.
#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "ads/HouseAds.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "menu/MenuController.h"
#include "platform/Application.h"

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Set("ads-load-seconds", "0.5");
        Set("ads-close-delay", "1");
        Set("ads-video-seconds", "2");
    }
    static void Set(const std::string& key, const std::string& value) {
        Application::GetInstance().settings[key] = value;
    }
    // Rounds up to whole frames, where the engine fixture takes the nearest count.
    void RunSeconds(float s) { RunFrames(static_cast<int>(std::ceil(s * 60.0f))); }
    static int Count(const char* event) { return EventLog::GetInstance().Count(event); }
    static HouseAds& House() { return HouseAds::GetInstance(); }
    // The menu scene's controller, on an object of the running scene.
    MenuController* MakeMenu() { return scene().CreateObject("Menu")->AddComponent<MenuController>(); }
};
