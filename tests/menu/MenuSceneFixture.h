#pragma once
// The real menu scene for each test: the build's pictures and sounds, an in-memory store, a mixer
// that counts what it is asked to play, and helpers to reach the screens.
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "audio/Audio.h"
#include "core/GameObject.h"
#include "game/ChallengeManager.h"
#include "menu/MenuController.h"
#include "platform/Application.h"
#include "resources/Resources.h"
#include "scenes/SceneParts.h"
#include "ui/Widgets.h"

class CountingMixer : public NullMixer {
public:
    int Play(AudioClip& clip, bool loop, float volume) override {
        plays++;
        return NullMixer::Play(clip, loop, volume);
    }
    int plays = 0;
};

class MenuSceneTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Resources::SetRoot(RUNCHASE_RESOURCES_DIR);
        auto m = std::make_unique<CountingMixer>();
        mixer = m.get();
        AudioMixer::Install(std::move(m));
        SceneManager::GetInstance().Register("Menu", BuildMenuScene);
        Application::GetInstance().headless = true;  // links are logged, not opened
    }
    // Loads the menu scene and lets it open (and its sounds load).
    MenuController& OpenMenu() {
        SceneManager::GetInstance().LoadScene("Menu");
        RunFrames(5);
        return *MenuController::Instance();
    }
    static GameObject* Find(const std::string& path) { return SceneManager::GetInstance().Find("Menu/" + path); }
    static bool Shown(const std::string& path) {
        GameObject* o = Find(path);
        return o && o->IsShown();
    }
    // Clicks the button on the object at PATH (as a tap does) and runs a frame.
    void Tap(const std::string& path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Click();
        RunFrames(1);
    }
    static std::string TextOf(const std::string& path) {
        GameObject* o = Find(path);
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Puts a challenge of KIND into play as a match left it: set up at START, now at NOW.
    static void PlayedChallenge(ChallengeManager::MATCH_TYPE kind, const ChallengeManager::_ChallengeDataBundle& start,
                                const ChallengeManager::_ChallengeDataBundle& now) {
        auto& cm = ChallengeManager::GetInstance();
        auto s = start, n = now;
        s.challengeID = n.challengeID = kind;
        s.isTournament = n.isTournament = kind == ChallengeManager::IPL;
        cm.SetCurActiveChallenge(s);
        cm.SetChallengeData(n);
    }
    CountingMixer* mixer = nullptr;
};
