/*
 * Loads the kits of the current challenge's two teams and reports them to the event log; the
 * report reads back what the load left in the team catalogue, so loading comes first.
 */
#include "shell/MatchEntry.h"

#include "game/ChallengeManager.h"
#include "game/TeamData.h"
#include "resources/Resources.h"

void PrepareMatchKits() {
    auto c = ChallengeManager::GetInstance().CurrentChallenge();
    TeamData::LoadMatchKits(c.battingTeamId, c.bowlingTeamId);
    EventLog::GetInstance().Emit("match_kits", MatchKitsJson());
}

EventLog::Json MatchKitsJson() {
    auto c = ChallengeManager::GetInstance().CurrentChallenge();
    auto kit = [](const std::shared_ptr<const Material>& m, Color col) {
        // A missing material is logged as an empty path, and the colour as an array of red, green,
        // blue and alpha.
        return EventLog::Json{{"material", m ? m->path : std::string()}, {"color", {col.r, col.g, col.b, col.a}}};
    };
    return {{"battingTeam", std::string(TeamData::EnumName(c.battingTeamId))},
            {"bowlingTeam", std::string(TeamData::EnumName(c.bowlingTeamId))},
            {"battingKit", kit(TeamData::BattingTeamMaterial(), TeamData::BattingTeamColor())},
            {"bowlingKit", kit(TeamData::BowlingTeamMaterial(), TeamData::BowlingTeamColor())}};
}
