/*
 * Checks that a commentary request turns into one line on an effects source, and that the switches
 * can hold it back. The line tests script the random draw, or leave it free, and then look at
 * which clip the effects pool plays. The switch tests play the crowd cheer first, so a line that
 * is allowed lands on the second source. The remaining tests cover the stored commentary state,
 * which is read and written through PlayerPrefs. The sound manager, the commentary and the random
 * source are reached as shared instances, so their state has to be set before the call under test.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/Commentry.h"
#include "core/Random.h"

namespace {

using SH = SoundHelper;
using CM = Commentry;

// The draw the random source gives, and the line that must play. A draw beyond a type's range is
// clamped into the range actually asked for, so a wrong range shows as a wrong line.
struct LineCase {
    CM::_COMMENTRY_ID type;
    int draw;
    int expectLine;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct; otherwise a failure prints raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << "type " << c.type << ", draw " << c.draw; }

class CommentaryLineTest : public AudioTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CommentaryLineTest, PlaysTheDrawnLineOfItsTypeOnAnEffectSource) {
    const auto& c = GetParam();
    SoundHelper& sh = SoundHelper::GetInstance();
    // The draw is queued before the request, because PlayCommentry uses it up while choosing the
    // line.
    Random::GetInstance().ScriptInts({c.draw});
    CM::GetInstance().PlayCommentry(c.type);
    EXPECT_EQ(PlayingOn(sh.SFXSources(), sh.Clip(static_cast<ID>(c.expectLine))), 0);
    EXPECT_EQ(mixer->plays, 1);
    for (auto* s : sh.MusicSources()) EXPECT_FALSE(s->IsPlaying());
}

// Draw 5 for SOUND_OUT is clamped to 2, the last of three lines, and draw 9 for SOUND_SIX is
// clamped to 5, the last of six. A range one too wide or too narrow would therefore end on another
// clip or none.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommentaryLineTest,
    ::testing::Values(LineCase{CM::SOUND_OUT, 0, SH::SFX_CMNTRY_OUT_1}, LineCase{CM::SOUND_OUT, 1, SH::SFX_CMNTRY_OUT_2},
                      LineCase{CM::SOUND_OUT, 2, SH::SFX_CMNTRY_OUT_3}, LineCase{CM::SOUND_OUT, 5, SH::SFX_CMNTRY_OUT_3},
                      LineCase{CM::SOUND_FOUR, 0, SH::SFX_CMNTRY_BOUNDARY_1},
                      LineCase{CM::SOUND_FOUR, 1, SH::SFX_CMNTRY_BOUNDARY_2},
                      LineCase{CM::SOUND_FOUR, 2, SH::SFX_CMNTRY_BOUNDARY_3},
                      LineCase{CM::SOUND_FOUR, 5, SH::SFX_CMNTRY_BOUNDARY_3},
                      LineCase{CM::SOUND_SIX, 0, SH::SFX_CMNTRY_SIX_1}, LineCase{CM::SOUND_SIX, 1, SH::SFX_CMNTRY_SIX_2},
                      LineCase{CM::SOUND_SIX, 2, SH::SFX_CMNTRY_SIX_3}, LineCase{CM::SOUND_SIX, 3, SH::SFX_CMNTRY_SIX_4},
                      LineCase{CM::SOUND_SIX, 4, SH::SFX_CMNTRY_SIX_5}, LineCase{CM::SOUND_SIX, 5, SH::SFX_CMNTRY_SIX_6},
                      LineCase{CM::SOUND_SIX, 9, SH::SFX_CMNTRY_SIX_6}));

TEST_F(AudioTest, UnscriptedSixesDrawEveryLineAndOnlySixLines) {
    SoundHelper& sh = SoundHelper::GetInstance();
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; i++) {
        // Stopping everything frees source 0, so the next line lands there and can be read from a
        // fixed index.
        sh.StopAllSound();
        CM::GetInstance().PlayCommentry(CM::SOUND_SIX);
        ASSERT_TRUE(sh.SFXSources()[0]->IsPlaying());
        // Counting by path merges the two ids that share a recording.
        seen[sh.SFXSources()[0]->clip->path]++;
    }
    ASSERT_EQ(seen.size(), 5u);  // six ids, five distinct recordings
    for (int id = SH::SFX_CMNTRY_SIX_1; id <= SH::SFX_CMNTRY_SIX_6; id++)
        EXPECT_TRUE(seen.count(sh.Clip(static_cast<ID>(id))->path)) << id;
    // "And that's a SIX" has two chances in six: roughly 100 of 300.
    EXPECT_GT(seen[sh.Clip(SH::SFX_CMNTRY_SIX_2)->path], 65);
}

TEST_F(AudioTest, UnknownCommentaryTypePlaysNothing) {
    // Creates the manager first, so the zero play count is measured with sources and clips ready.
    SoundHelper::GetInstance();
    CM::GetInstance().PlayCommentry(static_cast<CM::_COMMENTRY_ID>(3));
    CM::GetInstance().PlayCommentry(static_cast<CM::_COMMENTRY_ID>(-1));
    EXPECT_EQ(mixer->plays, 0);
}

// What a six does in the match (cheer, then a line) under each combination of the switches.
struct SwitchCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    bool music, sfx, commentary;
    int expectPlays;      // the cheer, plus the line when it is allowed
    bool lineAudible;     // whether the line is heard (effects muted keep it silent)
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class CommentarySwitchTest : public AudioTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CommentarySwitchTest, SixUnderSwitches) {
    const auto& c = GetParam();
    SoundHelper& sh = SoundHelper::GetInstance();
    sh.SetEnableBgMusic(c.music);
    sh.SetEnableSFX(c.sfx);
    CM::GetInstance().SetEnableCommentry(c.commentary);

    sh.PlaySFX(SH::SFX_CROWD_CHEER);
    CM::GetInstance().PlayCommentry(CM::SOUND_SIX);
    EXPECT_EQ(mixer->plays, c.expectPlays);
    EXPECT_TRUE(sh.SFXSources()[0]->IsPlaying());
    // The cheer holds source 0, so a second play can only show on source 1.
    EXPECT_EQ(sh.SFXSources()[1]->IsPlaying(), c.expectPlays == 2);
    // lastPlayVolume belongs to the latest play, which is the line only when two plays happened;
    // otherwise it would be the cheer's.
    if (c.expectPlays == 2) {
        EXPECT_EQ(mixer->lastPlayVolume > 0.0f, c.lineAudible);
    }
}

// Music off drops the line completely, leaving one play, whereas effects off still plays it, at
// volume 0.
INSTANTIATE_TEST_SUITE_P(Switches, CommentarySwitchTest,
                         ::testing::Values(SwitchCase{"AllOn", true, true, true, 2, true},
                                           SwitchCase{"MusicOffSilencesLines", false, true, true, 1, false},
                                           SwitchCase{"CommentaryOff", true, true, false, 1, false},
                                           SwitchCase{"EffectsOffLinePlaysMuted", true, false, true, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredCommentary {
    bool store;
    int value;
    bool on;
};
void PrintTo(const StoredCommentary& c, std::ostream* os) {
    *os << (c.store ? "stored " + std::to_string(c.value) : std::string("nothing stored"));
}

class StoredCommentaryTest : public AudioTest, public ::testing::WithParamInterface<StoredCommentary> {};

TEST_P(StoredCommentaryTest, OnlyAnExactOneReadsAsOn) {
    const auto& c = GetParam();
    // The value goes in before the first access, so it counts even if the state is read at
    // creation.
    if (c.store) PlayerPrefs::GetInstance().SetInt("commentry_state", c.value);
    EXPECT_EQ(CM::GetInstance().CommentryEnable(), c.on);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredCommentaryTest,
                         ::testing::Values(StoredCommentary{false, 0, true}, StoredCommentary{true, 1, true},
                                           StoredCommentary{true, 0, false}, StoredCommentary{true, 2, false},
                                           StoredCommentary{true, -1, false}));

TEST_F(AudioTest, CommentarySwitchIsWrittenAsOneOrZeroAndSaved) {
    auto& prefs = PlayerPrefs::GetInstance();
    // Starting from 2, which reads as off, makes the later change to 1 visible, since an empty
    // store would already read as on.
    prefs.SetInt("commentry_state", 2);
    CM& cm = CM::GetInstance();
    ASSERT_FALSE(cm.CommentryEnable());
    cm.SetEnableCommentry(true);
    EXPECT_TRUE(cm.CommentryEnable());
    // The fallback -9 is never written, so a missing key fails here.
    EXPECT_EQ(prefs.GetInt("commentry_state", -9), 1);
    EXPECT_EQ(prefs.PendingCount(), 0u);
    cm.SetEnableCommentry(false);
    EXPECT_EQ(prefs.GetInt("commentry_state", -9), 0);
    EXPECT_EQ(prefs.PendingCount(), 0u);
}

}  // namespace
