#pragma once
// A fresh game world per test: a temporary resources folder with silent clips at the sound
// manager's resource names, an in-memory preferences store, and a null mixer that also remembers
// the volume each voice is heard at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "CaseTempDir.h"
#include "audio/Audio.h"
#include "audio/SoundHelper.h"
#include "platform/GameLoop.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "prefs/PlayerPrefs.h"
#include "resources/Resources.h"

class RecordingMixer : public NullMixer {
public:
    int Play(AudioClip& clip, bool loop, float volume) override {
        int v = NullMixer::Play(clip, loop, volume);
        heard[v] = volume;
        lastPlayVolume = volume;
        plays++;
        return v;
    }
    void SetVolume(int voice, float volume) override { heard[voice] = volume; }
    std::map<int, float> heard;
    float lastPlayVolume = -1;
    int plays = 0;
};

using ID = SoundHelper::SOUND_FILE_ID;

inline void WriteSilentWav(const std::filesystem::path& file, float seconds) {
    std::filesystem::create_directories(file.parent_path());
    const uint32_t rate = 8000, byteRate = rate * 2;
    const uint32_t dataSize = static_cast<uint32_t>(seconds * static_cast<float>(byteRate)) & ~1u;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(byteRate);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    std::string zeros(dataSize, '\0');
    out.write(zeros.data(), dataSize);
}

class AudioTest : public ::testing::Test {
protected:
    // Every clip lasts this long; effects stay playing until game time passes it.
    static constexpr float kClipSeconds = 0.5f;

    void SetUp() override {
        Registry::ResetAll();
        root = CaseTempDir("rc_audio");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        MakeClips({});
        Resources::SetRoot(root.string());
        auto m = std::make_unique<RecordingMixer>();
        mixer = m.get();
        AudioMixer::Install(std::move(m));
    }

    void TearDown() override {
        Registry::ResetAll();
        std::filesystem::remove_all(root);
    }

    // Writes a clip for every resource name except those of SKIP.
    void MakeClips(const std::set<std::string>& skip) {
        static const char* names[] = {
            "BG_Final", "sfx/ball_hit", "sfx/bowled", "sfx/crowd_cheer", "sfx/crowd_cheer_bg",
            "sfx/commentry/That's a magnificent", "sfx/commentry/O what a shot", "sfx/commentry/And it is gone",
            "sfx/commentry/A brilliant catch", "sfx/commentry/A difficult catch", "sfx/commentry/Caught",
            "sfx/commentry/That was a huge", "sfx/commentry/And that's a SIX", "sfx/commentry/That one's over",
            "sfx/commentry/That is hit in the air", "sfx/commentry/A massive one", "button_click", "tab_click"};
        for (const char* n : names)
            if (!skip.count(n)) WriteSilentWav(root / "Sounds" / (std::string(n) + ".wav"), kClipSeconds);
    }

    // Runs whole frames of one fixed step each, as the game loop does.
    void Steps(int n) {
        for (int i = 0; i < n; i++) loop.RunFrame(Time::kFixedStep);
    }

    // Number of voices the mixer is playing at a volume above zero.
    int AudibleVoices() const {
        int n = 0;
        for (auto& [voice, vol] : mixer->heard) n += mixer->IsPlaying(voice) && vol > 0.0f;
        return n;
    }

    // Index of the first source of POOL that plays CLIP, or -1.
    static int PlayingOn(const std::vector<AudioSource*>& pool, const std::shared_ptr<AudioClip>& clip) {
        for (size_t i = 0; i < pool.size(); i++)
            if (pool[i]->IsPlaying() && pool[i]->clip == clip) return static_cast<int>(i);
        return -1;
    }
    static int CountPlaying(const std::vector<AudioSource*>& pool, const std::shared_ptr<AudioClip>& clip) {
        int n = 0;
        for (auto* s : pool) n += s->IsPlaying() && s->clip == clip;
        return n;
    }

    std::filesystem::path root;
    RecordingMixer* mixer = nullptr;
    GameLoop loop;
};
