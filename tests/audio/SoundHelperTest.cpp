/*
 * Exercises the sound manager through its two source pools, its stored switches and its place in
 * the scene system. The manager loads its clips and reads its switches when it is first accessed,
 * so tests that alter files, the resource root or stored values do so before that access. Requests
 * are then judged by which source index holds which clip, by each source's volume and mute state,
 * and by what reached the mixer. Fades and clip endings are driven by counted fixed steps, which
 * makes their lengths exact. The closing test runs the same loading against the built clips.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioFixture.h"
#include "audio/ButtonSound.h"
#include "audio/SoundHelper.h"

namespace {

using SH = SoundHelper;

TEST_F(AudioTest, FirstAccessMakesOneKeptManagerWithBothPoolsAndEveryClip) {
    // Creation writes this key, so the store has to be known empty beforehand for the defaults
    // below to mean anything.
    ASSERT_FALSE(PlayerPrefs::GetInstance().HasKey("sound_state"));
    SoundHelper& sh = SoundHelper::GetInstance();
    EXPECT_EQ(&sh, &SoundHelper::GetInstance());

    GameObject* obj = SceneManager::GetInstance().Find("SoundManager");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj, sh.gameObject());
    EXPECT_TRUE(obj->KeptAcrossScenes());

    ASSERT_EQ(sh.MusicSources().size(), 4u);
    ASSERT_EQ(sh.SFXSources().size(), 15u);
    // Child names and pool positions must agree, because the reuse rules are stated in terms of
    // source indexes.
    for (int i = 0; i < 4; i++) {
        GameObject* child = obj->Find("Source_Music_" + std::to_string(i));
        ASSERT_NE(child, nullptr) << i;
        EXPECT_EQ(child->GetComponent<AudioSource>(), sh.MusicSources()[static_cast<size_t>(i)]);
        EXPECT_TRUE(sh.MusicSources()[static_cast<size_t>(i)]->loop);
        EXPECT_FALSE(sh.MusicSources()[static_cast<size_t>(i)]->IsPlaying());
    }
    for (int i = 0; i < 15; i++) {
        GameObject* child = obj->Find("Source_SFX_" + std::to_string(i));
        ASSERT_NE(child, nullptr) << i;
        EXPECT_EQ(child->GetComponent<AudioSource>(), sh.SFXSources()[static_cast<size_t>(i)]);
        EXPECT_FALSE(sh.SFXSources()[static_cast<size_t>(i)]->loop);
        EXPECT_FALSE(sh.SFXSources()[static_cast<size_t>(i)]->IsPlaying());
    }

    // An empty store: both switches on, and written back as 1.
    EXPECT_TRUE(sh.MusicEnabled());
    EXPECT_TRUE(sh.SFXEnabled());
    EXPECT_EQ(PlayerPrefs::GetInstance().GetInt("sound_state", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInstance().GetInt("sfx_state", -1), 1);
    // Nothing pending means the values written at creation have also been saved.
    EXPECT_EQ(PlayerPrefs::GetInstance().PendingCount(), 0u);

    // Ids run without gaps from 0 to TOTAL_COUNT - 1, and a clip's path is its resource name under
    // Sounds, without an extension.
    for (int i = 0; i < SH::TOTAL_COUNT; i++) {
        auto id = static_cast<ID>(i);
        ASSERT_NE(sh.Clip(id), nullptr) << i;
        EXPECT_EQ(sh.Clip(id)->path, "Sounds/" + sh.ResourceName(id));
    }
    EXPECT_EQ(sh.ResourceName(SH::BG_MUSIC_MENU), "BG_Final");
    EXPECT_EQ(sh.ResourceName(SH::SFX_CMNTRY_BOUNDARY_1), "sfx/commentry/That's a magnificent");
    EXPECT_EQ(sh.ResourceName(SH::SFX_TAB_CLICK), "tab_click");
    // Two ids name the same line, and so share one clip.
    EXPECT_EQ(sh.Clip(SH::SFX_CMNTRY_SIX_2), sh.Clip(SH::SFX_CMNTRY_SIX_5));
}

TEST_F(AudioTest, ManagerSurvivesSceneLoadsAndAPlacedSecondCopyRemovesItself) {
    auto& scenes = SceneManager::GetInstance();
    GameObject* extra = nullptr;
    // The builder runs at each load of Menu, so extra points at the object from the latest load.
    scenes.Register("Menu", [&](Scene& s) { extra = s.CreateObject("AnotherSoundManager"); });
    scenes.LoadScene("Menu");
    SoundHelper& sh = SoundHelper::GetInstance();
    sh.PlayLoopSound(SH::BG_MUSIC_MENU, false);

    // A second manager must give way to the first: after one step its whole object is gone, and
    // the shared instance is unchanged.
    extra->AddComponent<SoundHelper>();
    Steps(1);
    EXPECT_EQ(scenes.Find("AnotherSoundManager"), nullptr);
    EXPECT_EQ(&SoundHelper::GetInstance(), &sh);

    // Loading the scene again drops its ordinary objects, but the manager is kept, and its loop
    // must still be playing on source 0.
    scenes.LoadScene("Menu");
    Steps(1);
    EXPECT_EQ(&SoundHelper::GetInstance(), &sh);
    EXPECT_EQ(PlayingOn(sh.MusicSources(), sh.Clip(SH::BG_MUSIC_MENU)), 0);
}

TEST_F(AudioTest, MissingClipIsIgnoredByEveryRequest) {
    // The files go before the first access, since the clips are loaded at that moment.
    std::filesystem::remove(root / "Sounds/sfx/ball_hit.wav");
    std::filesystem::remove(root / "Sounds/sfx/crowd_cheer_bg.wav");
    SoundHelper& sh = SoundHelper::GetInstance();
    EXPECT_EQ(sh.Clip(SH::SFX_BALL_HIT), nullptr);
    EXPECT_NE(sh.Clip(SH::SFX_BOWLED), nullptr);

    sh.PlaySFX(SH::SFX_BALL_HIT);
    sh.PlayLoopSound(SH::BG_CROWD, true);
    sh.SetVolume(SH::SFX_BALL_HIT, 0.2f);  // must not touch an idle source whose clip is also empty
    sh.StopSound(SH::BG_CROWD, true);
    EXPECT_EQ(mixer->plays, 0);
    for (auto* s : sh.MusicSources()) EXPECT_FLOAT_EQ(s->volume, 1.0f);
    for (auto* s : sh.SFXSources()) EXPECT_FLOAT_EQ(s->volume, 1.0f);

    // TOTAL_COUNT is one past the last id, so these requests check that ids without a clip are
    // ignored rather than looked up.
    sh.PlaySFX(static_cast<ID>(42));
    sh.PlayLoopSound(SH::TOTAL_COUNT, false);
    EXPECT_EQ(mixer->plays, 0);
}

// Music-pool reuse: what each source holds before (-1 idle), the loop asked for, where it lands
// and what each source plays afterwards.
struct LoopCase {
    const char* name;
    std::vector<int> before;
    int request;
    int expectSource;
    std::vector<int> after;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class MusicPoolTest : public AudioTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(MusicPoolTest, ChoosesSourceByReuseRule) {
    const LoopCase& c = GetParam();
    SoundHelper& sh = SoundHelper::GetInstance();
    auto& pool = sh.MusicSources();
    // Sources are filled directly, because PlayLoopSound would apply the very rule under test and
    // choose the slots itself.
    for (size_t i = 0; i < c.before.size(); i++) {
        if (c.before[i] < 0) continue;
        pool[i]->clip = sh.Clip(static_cast<ID>(c.before[i]));
        // A volume other than 1 shows whether a reused source is reset. It also tells the setup
        // plays from the requested one, which must reach the mixer at 1.
        pool[i]->volume = 0.3f;
        pool[i]->Play();
    }
    sh.PlayLoopSound(static_cast<ID>(c.request), false);

    for (size_t i = 0; i < c.after.size(); i++) {
        if (c.after[i] < 0) {
            EXPECT_FALSE(pool[i]->IsPlaying()) << "source " << i;
        } else {
            EXPECT_TRUE(pool[i]->IsPlaying()) << "source " << i;
            EXPECT_EQ(pool[i]->clip, sh.Clip(static_cast<ID>(c.after[i]))) << "source " << i;
        }
    }
    auto* chosen = pool[static_cast<size_t>(c.expectSource)];
    EXPECT_FLOAT_EQ(chosen->volume, 1.0f);
    // The volume has to be raised before the play starts; raising it afterwards would still leave
    // 0.3 here when a busy source is reused.
    EXPECT_FLOAT_EQ(mixer->lastPlayVolume, 1.0f);
}

constexpr int M = SH::BG_MUSIC_MENU, C = SH::BG_CROWD, H = SH::SFX_CROWD_CHEER, B = SH::SFX_BOWLED;
// The rows fix one rule: scanning from index 0, the first source that is idle or already holds the
// clip is taken, and if there is none, source 0 is cut. With {M, H, C, -1} and C requested, source
// 2 matches before idle source 3 is reached. With {-1, H, C, -1}, idle source 0 comes first, so C
// ends up on both 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Reuse, MusicPoolTest,
    ::testing::Values(
        LoopCase{"AllIdleTakesFirst", {-1, -1, -1, -1}, C, 0, {C, -1, -1, -1}},
        LoopCase{"SameClipRestartsWhereItPlays", {M, H, C, -1}, C, 2, {M, H, C, -1}},
        LoopCase{"IdleEarlierSourceWinsSoClipPlaysTwice", {-1, H, C, -1}, C, 0, {C, H, C, -1}},
        LoopCase{"FirstIdleAfterBusyOnes", {M, H, -1, B}, C, 2, {M, H, C, B}},
        LoopCase{"AllBusyWithOthersCutsSourceZero", {M, H, B, SH::SFX_BALL_HIT}, C, 0, {C, H, B, SH::SFX_BALL_HIT}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, EffectsTakeFirstFreeSourceAndSixteenthCutsSourceZero) {
    SoundHelper& sh = SoundHelper::GetInstance();
    auto& pool = sh.SFXSources();
    pool[3]->SetVolume(0.4f);
    for (int i = 0; i < 15; i++) sh.PlaySFX(SH::SFX_BALL_HIT);
    for (auto* s : pool) EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(pool[3]->volume, 0.4f);  // an effect keeps its source's volume

    sh.PlaySFX(SH::SFX_BOWLED);
    EXPECT_EQ(pool[0]->clip, sh.Clip(SH::SFX_BOWLED));
    EXPECT_TRUE(pool[0]->IsPlaying());
    // Fifteen hits filled the pool and the sixteenth effect replaced one of them, which leaves 14.
    EXPECT_EQ(CountPlaying(pool, sh.Clip(SH::SFX_BALL_HIT)), 14);

    // Once the clips have run out, their sources are free again, lowest index first.
    Steps(static_cast<int>(kClipSeconds / Time::kFixedStep) + 2);
    // The two extra steps cover the fraction lost in the cast to int, and by now the sources have
    // run out without any stop request.
    for (auto* s : pool) EXPECT_FALSE(s->IsPlaying());
    sh.PlaySFX(SH::SFX_CROWD_CHEER);
    EXPECT_EQ(PlayingOn(pool, sh.Clip(SH::SFX_CROWD_CHEER)), 0);
    // Unlike a loop, a repeated effect does not restart the source already playing it but takes
    // the next free one, so the two overlap.
    sh.PlaySFX(SH::SFX_CROWD_CHEER);
    EXPECT_EQ(CountPlaying(pool, sh.Clip(SH::SFX_CROWD_CHEER)), 2);
    EXPECT_TRUE(pool[1]->IsPlaying());
}

TEST_F(AudioTest, StopSoundStopsMusicEverywhereButOnlyTheFirstEffect) {
    SoundHelper& sh = SoundHelper::GetInstance();
    auto& music = sh.MusicSources();
    auto& sfx = sh.SFXSources();
    // Requesting the loop twice would only restart source 0, so the clip is put on two sources by
    // hand.
    music[0]->clip = music[1]->clip = sh.Clip(SH::BG_CROWD);
    music[0]->Play();
    music[1]->Play();
    sh.PlayLoopSound(SH::BG_MUSIC_MENU, false);
    sh.PlaySFX(SH::SFX_CROWD_CHEER);
    sh.PlaySFX(SH::SFX_CROWD_CHEER);

    sh.StopSound(SH::BG_CROWD, false);
    sh.StopSound(SH::SFX_CROWD_CHEER, false);
    EXPECT_FALSE(music[0]->IsPlaying());
    EXPECT_FALSE(music[1]->IsPlaying());
    // Sources 0 and 1 were busy, so the menu loop went to 2, and stopping the crowd must leave it
    // running.
    EXPECT_EQ(PlayingOn(music, sh.Clip(SH::BG_MUSIC_MENU)), 2);
    EXPECT_FALSE(sfx[0]->IsPlaying());
    // Of the two cheers, only the one on the lowest index is stopped.
    EXPECT_TRUE(sfx[1]->IsPlaying());
}

TEST_F(AudioTest, FadeInRisesFromZeroToOneOverSixtySevenFixedSteps) {
    SoundHelper& sh = SoundHelper::GetInstance();
    sh.PlayLoopSound(SH::BG_MUSIC_MENU, true);
    AudioSource* src = sh.MusicSources()[0];
    ASSERT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->volume, 0.0f);
    Steps(10);
    // Ten steps give 0.15, so each step adds 0.015. After 66 steps the volume is 0.99, and the
    // 67th would give 1.005, which is held at 1.
    EXPECT_NEAR(src->volume, 0.15f, 1e-4);
    Steps(56);
    EXPECT_LT(src->volume, 1.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(src->volume, 1.0f);
    // The fade must end its own sequence once it reaches full volume, or it would keep running for
    // nothing.
    EXPECT_FALSE(sh.HasRunningSequences());
}

TEST_F(AudioTest, FadeOutLowersToZeroOverFiftyStepsThenStops) {
    SoundHelper& sh = SoundHelper::GetInstance();
    sh.PlayLoopSound(SH::BG_CROWD, false);
    AudioSource* src = sh.MusicSources()[0];
    sh.StopSound(SH::BG_CROWD, true);
    EXPECT_TRUE(src->IsPlaying());
    Steps(25);
    // Half the volume is gone after 25 steps, so each step takes 0.02. After 49 steps 0.02 is left
    // and the source still plays; the 50th brings it to 0 and stops it.
    EXPECT_NEAR(src->volume, 0.5f, 1e-4);
    Steps(24);
    EXPECT_TRUE(src->IsPlaying());
    Steps(1);
    EXPECT_FALSE(src->IsPlaying());
    // The volume stays at 0 after the stop, so whoever reuses the source for a loop has to set it
    // back to 1.
    EXPECT_FLOAT_EQ(src->volume, 0.0f);
}

// A fade belongs to the clip it was started for: once the source is handed another job, the old
// fade must not silence or stop the new clip.
TEST_F(AudioTest, PendingFadeOutLeavesAReusedSourceAlone) {
    SoundHelper& sh = SoundHelper::GetInstance();
    sh.PlayLoopSound(SH::BG_MUSIC_MENU, false);
    sh.StopSound(SH::BG_MUSIC_MENU, true);
    // Ten steps at 0.02 bring the volume to about 0.8, leaving 40 steps of the fade to go.
    Steps(10);
    sh.StopAllSound();  // a scene switch in the middle of the fade
    sh.PlayLoopSound(SH::BG_CROWD, false);
    AudioSource* src = sh.MusicSources()[0];
    // The rest of the test depends on the new loop landing on the very source that was fading.
    ASSERT_EQ(src->clip, sh.Clip(SH::BG_CROWD));
    // Sixty steps outlast the 40 the old fade had left, so its final stop would have shown by now.
    Steps(60);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->volume, 1.0f);
}

TEST_F(AudioTest, StopAllSoundSilencesBothPools) {
    SoundHelper& sh = SoundHelper::GetInstance();
    sh.PlayLoopSound(SH::BG_MUSIC_MENU, false);
    sh.PlayLoopSound(SH::BG_CROWD, true);
    for (int i = 0; i < 5; i++) sh.PlaySFX(SH::SFX_BALL_HIT);
    sh.StopAllSound();
    for (auto* s : sh.MusicSources()) EXPECT_FALSE(s->IsPlaying());
    for (auto* s : sh.SFXSources()) EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(AudibleVoices(), 0);
    // Eighty steps are more than the 67 a full fade-in takes.
    Steps(80);  // the fade-in started above must not bring anything back
    for (auto* s : sh.MusicSources()) EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, SetVolumePrefersMusicSourceHoldingTheClipEvenIdle) {
    SoundHelper& sh = SoundHelper::GetInstance();
    auto& music = sh.MusicSources();
    auto& sfx = sh.SFXSources();
    sh.PlayLoopSound(SH::BG_CROWD, false);
    sh.StopSound(SH::BG_CROWD, false);  // idle, but still holds the clip
    // Plays the same clip in the effects pool as well, so both pools hold it when the volume is
    // set.
    sh.PlaySFX(SH::BG_CROWD);
    sh.SetVolume(SH::BG_CROWD, 0.25f);
    // The music pool is searched first and by clip alone, so the idle music source takes the
    // change and the playing effect keeps its volume.
    EXPECT_FLOAT_EQ(music[0]->volume, 0.25f);
    EXPECT_FLOAT_EQ(sfx[0]->volume, 1.0f);

    sh.PlaySFX(SH::SFX_BOWLED);
    sh.SetVolume(SH::SFX_BOWLED, 0.6f);
    // No music source holds this clip, so the search moves on to the effects, where it sits on
    // source 1 because source 0 is still busy.
    EXPECT_FLOAT_EQ(sfx[1]->volume, 0.6f);
    for (auto* s : music) EXPECT_NE(s->volume, 0.6f);
}

// Each switch mutes only its own pool; muting keeps sources playing and is saved at once.
TEST_F(AudioTest, SwitchesMuteTheirPoolWithoutStoppingAndSaveAtOnce) {
    SoundHelper& sh = SoundHelper::GetInstance();
    auto& prefs = PlayerPrefs::GetInstance();
    sh.PlayLoopSound(SH::BG_CROWD, false);
    sh.PlaySFX(SH::SFX_CROWD_CHEER);
    ASSERT_EQ(AudibleVoices(), 2);

    sh.SetEnableBgMusic(false);
    EXPECT_FALSE(sh.MusicEnabled());
    EXPECT_TRUE(sh.SFXEnabled());
    EXPECT_EQ(prefs.GetInt("sound_state", -1), 0);
    EXPECT_EQ(prefs.GetInt("sfx_state", -1), 1);
    EXPECT_EQ(prefs.PendingCount(), 0u);
    EXPECT_TRUE(sh.MusicSources()[0]->IsPlaying());
    // Idle sources are muted too, so a sound started later on one of them is also silent.
    for (auto* s : sh.MusicSources()) EXPECT_TRUE(s->mute);
    for (auto* s : sh.SFXSources()) EXPECT_FALSE(s->mute);
    EXPECT_EQ(AudibleVoices(), 1);

    sh.SetEnableSFX(false);
    EXPECT_EQ(prefs.GetInt("sfx_state", -1), 0);
    EXPECT_EQ(AudibleVoices(), 0);
    sh.PlaySFX(SH::SFX_BALL_HIT);  // effects off: it plays, but nobody hears it
    EXPECT_FLOAT_EQ(mixer->lastPlayVolume, 0.0f);
    // A loop requested while music is off still starts, muted, on source 1, which is why two
    // voices are heard once music is back on.
    sh.PlayLoopSound(SH::BG_MUSIC_MENU, false);
    EXPECT_FLOAT_EQ(mixer->lastPlayVolume, 0.0f);

    sh.SetEnableBgMusic(true);
    EXPECT_EQ(AudibleVoices(), 2);  // both loops come back where they are, nothing restarts
    EXPECT_EQ(prefs.GetInt("sound_state", -1), 1);
}

struct StoredSwitches {
    int music, sfx;
    bool musicOn, sfxOn;
};
void PrintTo(const StoredSwitches& c, std::ostream* os) { *os << "music " << c.music << ", sfx " << c.sfx; }

class StoredSwitchTest : public AudioTest, public ::testing::WithParamInterface<StoredSwitches> {};

TEST_P(StoredSwitchTest, StoredValuesAreReadAtCreationAndWrittenBackAsOneOrZero) {
    const auto& c = GetParam();
    auto& prefs = PlayerPrefs::GetInstance();
    // Both values are stored before the first access, because the switches are read when the
    // manager is created.
    prefs.SetInt("sound_state", c.music);
    prefs.SetInt("sfx_state", c.sfx);
    SoundHelper& sh = SoundHelper::GetInstance();
    EXPECT_EQ(sh.MusicEnabled(), c.musicOn);
    EXPECT_EQ(sh.SFXEnabled(), c.sfxOn);
    for (auto* s : sh.MusicSources()) EXPECT_EQ(s->mute, !c.musicOn);
    for (auto* s : sh.SFXSources()) EXPECT_EQ(s->mute, !c.sfxOn);
    EXPECT_EQ(prefs.GetInt("sound_state", -9), c.musicOn ? 1 : 0);
    EXPECT_EQ(prefs.GetInt("sfx_state", -9), c.sfxOn ? 1 : 0);
}

// In the last row 2 and -1 both read as on and are rewritten as 1. The commentary state differs:
// there, 2 and -1 read as off.
INSTANTIATE_TEST_SUITE_P(Values, StoredSwitchTest,
                         ::testing::Values(StoredSwitches{1, 1, true, true}, StoredSwitches{0, 1, false, true},
                                           StoredSwitches{1, 0, true, false}, StoredSwitches{0, 0, false, false},
                                           StoredSwitches{2, -1, true, true}));

TEST_F(AudioTest, SwitchesSurviveARestart) {
    auto dir = root / "data";
    std::filesystem::create_directories(dir);
    // The store is opened before the manager exists, so the switches come from and go to this
    // folder.
    ASSERT_TRUE(PlayerPrefs::GetInstance().Open(dir.string()));
    SoundHelper::GetInstance().SetEnableBgMusic(false);
    SoundHelper::GetInstance().SetEnableSFX(true);

    Registry::ResetAll();  // the process ends; nothing else is saved on the way out
    // The resource root and the store are set up again before the new manager is created, since it
    // loads clips and reads switches at that point.
    Resources::SetRoot(root.string());
    ASSERT_TRUE(PlayerPrefs::GetInstance().Open(dir.string()));
    SoundHelper& sh = SoundHelper::GetInstance();
    EXPECT_FALSE(sh.MusicEnabled());
    EXPECT_TRUE(sh.SFXEnabled());
    EXPECT_TRUE(sh.MusicSources()[0]->mute);
}

TEST_F(AudioTest, ButtonSoundPlaysClickOrTab) {
    auto& scenes = SceneManager::GetInstance();
    ButtonSound* bs = nullptr;
    scenes.Register("Menu", [&](Scene& s) { bs = s.CreateObject("BtnPlay")->AddComponent<ButtonSound>(); });
    scenes.LoadScene("Menu");
    // The manager has not been accessed yet, so the click has to bring it up by itself; the tab
    // sound then takes the next source.
    bs->OnButtonClick();
    bs->OnTabClick();
    SoundHelper& sh = SoundHelper::GetInstance();
    EXPECT_EQ(PlayingOn(sh.SFXSources(), sh.Clip(SH::SFX_BUTTON_CLICK)), 0);
    EXPECT_EQ(PlayingOn(sh.SFXSources(), sh.Clip(SH::SFX_TAB_CLICK)), 1);
}

}  // namespace

namespace {

// The clips the build makes must sit at exactly the names the manager loads.
TEST_F(AudioTest, BuiltClipsCoverEveryName) {
    std::filesystem::path built = RUNCHASE_RESOURCES_DIR;
    // One clip stands for the whole set: if it is absent the test is skipped, but if it is present
    // every other name must load too.
    if (!std::filesystem::exists(built / "Sounds/BG_Final.wav")) GTEST_SKIP() << "no clips were built (sox or espeak-ng missing)";
    // Switching the root has to come before the first access, or the manager would load the
    // fixture's clips instead.
    Resources::SetRoot(built.string());
    SoundHelper& sh = SoundHelper::GetInstance();
    for (int i = 0; i < SoundHelper::TOTAL_COUNT; i++) {
        auto id = static_cast<ID>(i);
        ASSERT_NE(sh.Clip(id), nullptr) << sh.ResourceName(id);
        // The bounds catch a clip that came out practically empty or far too long.
        EXPECT_GT(sh.Clip(id)->lengthSeconds, 0.02f) << sh.ResourceName(id);
        EXPECT_LT(sh.Clip(id)->lengthSeconds, 10.0f) << sh.ResourceName(id);
    }
}

}  // namespace
