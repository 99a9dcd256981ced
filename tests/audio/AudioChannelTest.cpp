// A source owns its mixer channel only while its own sound plays there: once the sound has ended
// and the mixer has given the channel to another sound, the old source's mute, volume and stop
// reach nothing (turning the effects off must not silence the music).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "AudioFixture.h"
#include "EngineFixture.h"
#include "core/GameObject.h"

TEST(VoiceIdsTest, AnIdControlsItsChannelUntilTheChannelPlaysAnotherSound) {
    VoiceIds ids;
    const int first = ids.Claim(3);
    EXPECT_EQ(ids.Channel(first), 3);
    const int second = ids.Claim(3);
    EXPECT_NE(first, second);
    EXPECT_EQ(ids.Channel(first), -1);
    EXPECT_EQ(ids.Channel(second), 3);
    const int other = ids.Claim(0);
    EXPECT_EQ(ids.Channel(other), 0);
    EXPECT_EQ(ids.Channel(second), 3);
    for (int bad : {-1, 7, 1 << 30}) EXPECT_EQ(ids.Channel(bad), -1) << bad;
    EXPECT_EQ(ids.Claim(VoiceIds::kMaxChannels), -1);
    EXPECT_EQ(ids.Claim(-2), -1);
}

namespace {

struct MixerCase {
    const char* name;
    bool realTime;  // the sound device plays on the wall clock, not on game time
    std::function<std::unique_ptr<AudioMixer>()> make;
};
void PrintTo(const MixerCase& c, std::ostream* os) { *os << c.name; }

class ChannelTest : public EngineTest, public ::testing::WithParamInterface<MixerCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = CaseTempDir("rc_channel");
        std::filesystem::create_directories(dir);
        auto mixer = GetParam().make();
        if (!mixer) GTEST_SKIP() << "no audio device";
        AudioMixer::Install(std::move(mixer));
    }
    void TearDown() override {
        EngineTest::TearDown();  // the mixer goes with the registry, before its clips' files
        std::filesystem::remove_all(dir);
    }
    AudioSource* Source(const char* name, float seconds, bool loop) {
        auto clip = std::make_shared<AudioClip>();
        clip->path = name;
        clip->file = (dir / (std::string(name) + ".wav")).string();
        clip->lengthSeconds = seconds;
        WriteSilentWav(clip->file, seconds);
        auto* source = scene().CreateObject(name)->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = loop;
        return source;
    }
    // Runs frames (and, for a real device, lets its clock run too) until DONE or 3 s.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); i++) {
            RunFrames(1);
            if (GetParam().realTime) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_P(ChannelTest, AFinishedSourceNoLongerControlsTheChannelItPlayedOn) {
    AudioSource* effect = Source("click", 0.05f, false);
    AudioSource* music = Source("music", 2.0f, true);
    effect->Play();
    ASSERT_TRUE(effect->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return !effect->IsPlaying(); }));
    // The channel the effect had is free again: the mixer gives it to the music.
    music->Play();
    ASSERT_TRUE(music->IsPlaying());

    effect->SetMute(true);
    effect->SetVolume(0.0f);
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    if (std::string(AudioMixer::Current().Name()) == "sdl") {
        int playing = 0;
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ch++)
            if (Mix_Playing(ch)) {
                playing++;
                EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME) << "channel " << ch;
            }
        EXPECT_EQ(playing, 1);
    }
    // The music's own source still does control it.
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Mixers, ChannelTest,
    ::testing::Values(MixerCase{"null", false, [] { return std::unique_ptr<AudioMixer>(new NullMixer()); }},
                      MixerCase{"sdl", true, [] { return MakeSdlMixer(); }}),
    [](const auto& info) { return std::string(info.param.name); });
