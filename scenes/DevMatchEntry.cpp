#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "game/ChallengeManager.h"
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

class DeveloperMatchEntry : public Component {
protected:
    void Started() override {
        auto& app = Application::GetInstance();
        std::string bat = app.Setting("match-bat"), bowl = app.Setting("match-bowl");
        // "match-repeat" (benchmarks, soak runs): straight back in after every challenge.
        if (bat.empty() || (!app.Setting("match-entered").empty() && app.Setting("match-repeat") != "1")) return;
        app.settings.insert_or_assign("match-entered", std::string("1"));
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
