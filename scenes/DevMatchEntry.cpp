#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "game/ChallengeManager.h"
#include "game/MatchMode.h"
#include "game/TeamData.h"
#include "platform/Application.h"
#include "scenes/SceneParts.h"
#include "shell/RootGameController.h"

// The developer entry `--match BAT BOWL`: the menu scene goes straight into a quick challenge for
// the two teams, made and set up as the quick-challenge screen does, once per run.
namespace {

int TeamByShortName(const std::string& name) {
    auto upper = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::toupper(ch); });
        return s;
    };
    for (int t = 0; t < TeamData::TOTAL; t++)
        if (upper(TeamData::ShortName(t)) == upper(name)) return t;
    return -1;
}

// A count of challenges: digits only; anything else is one challenge, with a log line.
int RepeatCount(const std::string& text) {
    int n = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9' || n > 100000000) {
            n = 0;
            break;
        }
        n = n * 10 + (ch - '0');
    }
    if (n > 0) return n;
    Log::Warn("match-repeat '" + text + "' is not a count of challenges; one is played");
    return 1;
}

class DeveloperMatchEntry : public Component {
protected:
    void Started() override {
        auto& app = Application::GetInstance();
        // `--nets`: once a run, straight into the nets; leaving them comes home.
        if (app.Setting("nets") == "1") {
            if (app.Setting("nets-entered") == "1") return;
            app.settings.insert_or_assign("nets-entered", std::string("1"));
            MatchModeChoice::GetInstance().Choose(MatchMode::Nets());
            RootGameController::GetController().ChangeState(RootGameController::INGAME);
            return;
        }
        std::string bat = app.Setting("match-bat"), bowl = app.Setting("match-bowl");
        if (bat.empty()) return;
        // "match-repeat" = N (benchmarks, soak runs): straight back in after every challenge, and
        // the run ends once N are played. Unset, one challenge and then the menus.
        const int entered = std::atoi(app.Setting("match-entered", "0").c_str());
        const std::string repeatText = app.Setting("match-repeat");
        const int repeat = repeatText.empty() ? 1 : RepeatCount(repeatText);
        if (entered >= repeat) {
            if (!repeatText.empty() && entered > 0) {
                Log::Info("match-repeat: " + std::to_string(entered) + " challenges played");
                app.Quit();
            }
            return;
        }
        app.settings.insert_or_assign("match-entered", std::to_string(entered + 1));
        auto t1 = static_cast<TeamData::_TEAM_IDS>(TeamByShortName(bat));
        auto t2 = static_cast<TeamData::_TEAM_IDS>(TeamByShortName(bowl));
        auto& challenges = ChallengeManager::GetInstance();
        challenges.quickChallenge = challenges.CreateNewChallenge(0.5f, t1, t2, ChallengeManager::QUICK_CHALLENGE, t1);
        challenges.SetChallengeData(challenges.quickChallenge);
        challenges.SetCurActiveChallenge(challenges.quickChallenge);
        RootGameController::GetController().ChangeState(RootGameController::INGAME);
    }
};

}  // namespace

bool CheckMatchTeams(const std::string& bat, const std::string& bowl) {
    int a = TeamByShortName(bat), b = TeamByShortName(bowl);
    std::string known;
    for (int t = 0; t < TeamData::TOTAL; t++) known += (t ? " " : "") + TeamData::ShortName(t);
    if (a < 0 || b < 0) {
        std::fprintf(stderr, "runchase: --match takes two short team names of: %s\n", known.c_str());
        return false;
    }
    if (a == b) {
        std::fprintf(stderr, "runchase: --match needs two different teams\n");
        return false;
    }
    return true;
}

void AddDeveloperMatchEntry(GameObject& menuRoot) { menuRoot.AddComponent<DeveloperMatchEntry>(); }
