#pragma once
// The game's scenes ("Splash", "Menu", "Game") and the start-up that the command line asks for.
#include <map>
#include <optional>
#include <string>

struct RunOptions;

struct GameSetup {
    std::string dataDir;     // the folder of prefs.sqlite3; the XDG data folder by default
    std::string legacyRoot;  // stands for "/data/data/" in the legacy preferences path
    std::string appId;
    std::string matchBat, matchBowl;  // developer entry: straight into a quick challenge
    std::optional<std::string> code;   // a friend's challenge code: the menu opens on its card
    bool autoplay = false;
    bool nets = false;                 // straight into the nets
    std::map<std::string, std::string> settings;  // --set KEY=VALUE (ads-fill, ...)
};

// Registers the scenes and the resources, picks the first scene and leaves the opening of the
// preferences store to options.beforeFirstScene. Returns false (after a message) for a bad setup such as an unknown team.
bool SetUpGame(const GameSetup& setup, const char* argv0, RunOptions& options);
void RegisterGameScenes();
