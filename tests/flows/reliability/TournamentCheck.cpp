// tournament_check: reads the store in DATA_DIR and requires every stored tournament to agree
// with itself (the checks the game makes when it loads one), and the career figures to be sound
// and to agree with the history: the figures and the last result are one save, so the newest
// result is a win exactly when the figures' current streak is under way.
//   tournament_check DATA_DIR [--reset-finished]
// --reset-finished then starts finished tournaments again, as the player's reset does, so that
// a long kill test keeps playing. Prints "tournaments N, league results R, finished F"; exit 1
// naming the team and the key of a tournament that does not agree, 2 when the store cannot be read.
#include <cstdio>
#include <string>

#include "game/CareerStats.h"
#include "game/IPLTournament.h"
#include "game/StoredKeys.h"
#include "game/TeamData.h"
#include "prefs/PlayerPrefs.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tournament_check DATA_DIR [--reset-finished]\n");
        return 2;
    }
    const bool reset = argc > 2 && std::string(argv[2]) == "--reset-finished";
    auto& prefs = PlayerPrefs::GetInstance();
    if (!prefs.Open(argv[1])) return 2;
    int tournaments = 0, results = 0, finished = 0, bad = 0;
    for (int tid = 0; tid < IPLTournament::PICKABLE_TEAM_COUNT; tid++) {
        const std::string T = std::to_string(tid);
        if (!prefs.HasKey("updatedIndex" + T)) continue;
        tournaments++;
        if (const std::string key = IPLTournament::StoredDisagreement(tid); !key.empty()) {
            std::fprintf(stderr, "tournament_check: the tournament of %s does not agree at '%s'\n",
                         TeamData::ShortName(tid).c_str(), key.c_str());
            bad++;
            continue;
        }
        const int base = tid < 8 ? 0 : 8;
        for (int s = 0; s < 8; s++)
            results += prefs.GetInt(StoredKeys::StandingKey(base + s, StoredKeys::Standing::MatchPlayed, tid));
        if (prefs.GetInt("plTournamentWon" + T) == 1) {
            finished++;
            if (reset) IPLTournament::GetInstance().ResetTournamentForTeam(static_cast<TeamData::_TEAM_IDS>(tid));
        }
    }
    CareerStats::Figures f;
    for (const auto& k : CareerStats::kFields) f.*k.value = prefs.GetInt(StoredKeys::StatsKey(k.name), 0);
    if (const std::string key = CareerStats::Impossible(f); !key.empty()) {
        std::fprintf(stderr, "tournament_check: the career figures do not agree at 'stats_%s'\n", key.c_str());
        bad++;
    } else if (f.matches > 0 && (prefs.GetInt(StoredKeys::MatchHistoryKey(9), 0) == 1) != (f.streak > 0)) {
        std::fprintf(stderr, "tournament_check: the last result (%s) and the career streak %d do not agree\n",
                     prefs.GetInt(StoredKeys::MatchHistoryKey(9), 0) ? "won" : "lost", f.streak);
        bad++;
    }
    prefs.Save();
    std::printf("tournaments %d, league results %d, finished %d, career matches %d\n", tournaments, results / 2, finished,
                f.matches);
    return bad ? 1 : 0;
}
