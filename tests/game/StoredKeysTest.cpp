// The stored keys of every subsystem, spelled out: the players' saved stores hold these names, so
// a key spelled differently loses the player's progress. A failure here is a renamed key.
#include <gtest/gtest.h>

#include <string>

#include "audio/StoredKeys.h"
#include "game/StoredKeys.h"
#include "powerups/StoredKeys.h"
#include "shell/LegacyPrefImport.h"

namespace {
using namespace StoredKeys;

// The built key is held as a string, so the comparison with the literal goes by characters and not
// by address. The stored spelling is written out by hand, because one put together by the same
// functions would let a renamed key pass.
struct KeyCase {
    std::string built;
    const char* stored;
};

TEST(StoredKeysTest, EveryKeyFamilyKeepsItsSpelling) {
    // Numbers are joined on with nothing between them, so the digits go by position:
    // PairingKey(Pairing::Q2, 0, 11) gives Q2Teams011, slot 0 and then team 11. In a standing the
    // name in front is the team of the row and the number at the end is the tournament's owner, so
    // KKRMatchPlayed4 is KKR's row in team 4's tournament. MatchHistoryKey counts from 4, which
    // takes 0 to data_4 and 9 to data_13.
    const KeyCase cases[] = {
        {UpdatedIndexKey(0), "updatedIndex0"},
        {UpdatedIndexKey(15), "updatedIndex15"},
        {LastLeagueMatchIndexKey(4), "LastLeagueMatchIndex4"},
        {TournamentWonKey(4), "plTournamentWon4"},
        {TournamentWonTeamKey(12), "plTournamentWonTeam12"},
        {TournamentFinishStateKey(4), "plTournamentFinishState4"},
        {TournamentTeamStartedKey(7), "TournamentTeamStarted7"},
        {TournamentStartedKey(), "TournamentStarted"},
        {StandingKey(TeamData::KKR, Standing::MatchPlayed, 4), "KKRMatchPlayed4"},
        {StandingKey(TeamData::MI, Standing::MatchWon, 4), "MIMatchWon4"},
        {StandingKey(TeamData::SRH, Standing::MatchLost, 0), "SRHMatchLost0"},
        {StandingKey(TeamData::INDIA, Standing::TotalPoint, 10), "INDTotalPoint10"},
        {StandingKey(TeamData::NEWZEALAND, Standing::AvgRR, 15), "NZAvgRR15"},
        {PairingKey(Pairing::Q1, 0, 4), "Q1Teams04"},
        {PairingKey(Pairing::E1, 1, 4), "E1Teams14"},
        {PairingKey(Pairing::Q2, 0, 11), "Q2Teams011"},
        {PairingKey(Pairing::Final, 1, 15), "FinalTeams115"},
        {LastSelectedTeamKey(), "lastSelectedTeam"},
        {MatchHistoryKey(0), "data_4"},
        {MatchHistoryKey(9), "data_13"},
        {CodeHistoryKey(0), "code_history_0"},
        {CodeHistoryKey(9), "code_history_9"},
        {StatsKey("best_streak"), "stats_best_streak"},
        {StatsBeforeKey("matches"), "stats_before_matches"},
        {StatsOpenMatchKey(), "stats_open_match"},
        {StatsWheelKey(0), "stats_wheel_0"},
        {StatsWheelKey(9), "stats_wheel_9"},
        {DailyKey("date"), "daily_date"},
        {DailyKey("days_played"), "daily_days_played"},
        {LessonDoneKey(), "lesson_done"},
        {LessonLaterKey(), "lesson_later"},
        {MusicKey(), "sound_state"},
        {SfxKey(), "sfx_state"},
        {CommentryKey(), "commentry_state"},
        {PowerUpCountKey(0), "PW_Count_0"},
        {PowerUpCountKey(10), "PW_Count_10"},
        {LegacyPrefImport::kCheckedKey, "OldPrefChecked"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.stored);
}

// The team part of a standing is the team's short name, for every team that has a tournament.
TEST(StoredKeysTest, StandingsNameEveryTeamByItsShortName) {
    // The place in this list is the team id, 0 to 15, so the order matters as much as the
    // spelling.
    const char* shortNames[] = {"KKR", "MI",  "CSK", "RCB", "DD", "KXIP", "RR",  "SRH",
                                "IND", "AUS", "PAK", "SA",  "SL", "ENG",  "BAN", "NZ"};
    // The owner stays at 3 throughout, so only the team's own name changes from key to key.
    for (int team = 0; team < 16; team++)
        EXPECT_EQ(StandingKey(team, Standing::MatchPlayed, 3), std::string(shortNames[team]) + "MatchPlayed3");
}
}  // namespace
