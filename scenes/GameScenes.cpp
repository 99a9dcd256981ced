/*
 * Turns the command line's setup into application settings, run options and registered scenes.
 * SetUpGame writes the settings that the scenes read later, such as "nets" and "match-bat" in the
 * developer match entry, and stops at the first request it cannot accept. The run options are
 * filled only after the last check, so a false return leaves them untouched, though settings
 * already written stay.
 */
#include "scenes/GameScenes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/Log.h"
#include "game/ChallengeCode.h"
#include "core/Scene.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "prefs/PlayerPrefs.h"
#include "shell/LogoSplashController.h"
#include "resources/Resources.h"
#include "scenes/RunSettings.h"
#include "scenes/SceneParts.h"

namespace fs = std::filesystem;

namespace {
std::string ResourcesDir(const char* argv0) {
    // An empty variable counts as unset, and the folder beside the program is used.
    if (const char* env = std::getenv("RUNCHASE_RESOURCES"); env && *env) return env;
    return (fs::path(Application::ProgramDir(argv0)) / "resources").string();
}
}  // namespace

void RegisterGameScenes() {
    auto& scenes = SceneManager::GetInstance();
    scenes.Register("Splash", BuildSplashScene);
    scenes.Register("Menu", BuildMenuScene);
    scenes.Register("Game", BuildGameScene);
}

bool SetUpGame(const GameSetup& setup, const char* argv0, RunOptions& options) {
    auto& app = Application::GetInstance();
    // The setup's id wins over the environment's; with neither, the identifier is left as it is.
    if (!setup.appId.empty()) app.SetIdentifier(setup.appId);
    else if (const char* id = std::getenv("RUNCHASE_APP_ID"); id && *id) app.SetIdentifier(id);
    if (!setup.dataDir.empty()) app.SetDataDir(setup.dataDir);
    if (!setup.legacyRoot.empty()) {
        // It stands for "/data/data/", which ends with a separator.
        std::string root = setup.legacyRoot;
        if (root.back() != '/') root += '/';
        app.settings["legacy-root"] = root;
    }
    auto settings = setup.settings;
    DropBadSettings(settings);
    // Written before the dedicated options below, so those win: autoplay ends as "1" even if a
    // setting gave it another value.
    for (const auto& [key, value] : settings) app.settings.insert_or_assign(key, value);
    if (setup.autoplay) app.settings.insert_or_assign("autoplay", std::string("1"));
    if (setup.nets) {
        // The nets are a mode of their own: no chase can be asked for beside them.
        if (!setup.matchBat.empty() || setup.code) {
            // With both a match and a code given, the message names --match.
            std::fprintf(stderr, "runchase: --nets opens the nets and takes no other mode (%s)\n",
                         !setup.matchBat.empty() ? "--match" : "--code");
            return false;
        }
        app.settings["nets"] = "1";
    }
    if (!setup.matchBat.empty()) {
        if (!CheckMatchTeams(setup.matchBat, setup.matchBowl)) return false;
        app.settings["match-bat"] = setup.matchBat;
        app.settings["match-bowl"] = setup.matchBowl;
    }
    // Tests that a code was given, not that it has text, so an empty one still reaches Decode.
    if (setup.code) {
        // An empty code is as wrong as any other that this game did not make.
        if (!ChallengeCode::Decode(*setup.code)) {
            std::fprintf(stderr, "runchase: --code %s: %s\n", Log::Quoted(*setup.code).c_str(),
                         ChallengeCode::kBadCodeText);
            return false;
        }
        app.settings["code"] = *setup.code;
    }
    Resources::SetRoot(ResourcesDir(argv0));
    if (!fs::is_directory(Resources::Root())) Log::Warn("resources: no folder " + Resources::Root() + "; nothing will show");
    // The folder is copied into the callback now, so SetDataDir must come before this; a later
    // change would not reach it.
    options.beforeFirstScene = [dir = app.DataDir()] { PlayerPrefs::GetInstance().Open(dir); };
    options.lockDir = app.DataDir();
    RegisterGameScenes();
    // Must match a name registered in RegisterGameScenes.
    options.firstScene = "Splash";
    options.launchColour = kSplashBackground;
    return true;
}
