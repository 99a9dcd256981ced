#include "audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "core/Log.h"
#include "core/Registry.h"
#include "core/Time.h"

namespace {
struct MixerSlot {
    std::unique_ptr<AudioMixer> mixer = std::make_unique<NullMixer>();
};
}  // namespace

AudioMixer& AudioMixer::Current() { return *Registry::Get<MixerSlot>().mixer; }
void AudioMixer::Install(std::unique_ptr<AudioMixer> m) {
    if (m) Registry::Get<MixerSlot>().mixer = std::move(m);
}

int NullMixer::Play(AudioClip& clip, bool loop, float) {
    double end = Time::GameTime() + clip.lengthSeconds;
    for (size_t i = 0; i < voices.size(); i++)
        if (!IsPlaying(static_cast<int>(i))) {
            voices[i] = {end, loop, true};
            return static_cast<int>(i);
        }
    voices.push_back({end, loop, true});
    return static_cast<int>(voices.size() - 1);
}

void NullMixer::Stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices.size())) voices[static_cast<size_t>(voice)].active = false;
}

bool NullMixer::IsPlaying(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices.size())) return false;
    const Voice& v = voices[static_cast<size_t>(voice)];
    return v.active && (v.loop || Time::GameTime() < v.endTime);
}

namespace {
class SdlMixer : public AudioMixer {
public:
    ~SdlMixer() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    int Play(AudioClip& clip, bool loop, float volume) override {
        if (!clip.backendData) {
            Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
            if (!chunk) {
                Log::Warn("audio: cannot decode " + clip.file + ": " + Mix_GetError());
                return -1;
            }
            clip.backendData = std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
        }
        int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.backendData.get()), loop ? -1 : 0);
        if (ch < 0) {
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
            ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.backendData.get()), loop ? -1 : 0);
        }
        if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        return ch;
    }
    void Stop(int voice) override {
        if (voice >= 0) Mix_HaltChannel(voice);
    }
    void SetVolume(int voice, float volume) override {
        if (voice >= 0) Mix_Volume(voice, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    bool IsPlaying(int voice) const override { return voice >= 0 && Mix_Playing(voice); }
    const char* Name() const override { return "sdl"; }
};
}  // namespace

std::unique_ptr<AudioMixer> MakeSdlMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn(std::string("audio: no audio device (") + SDL_GetError() + "); sound is off");
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::make_unique<SdlMixer>();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    voice = AudioMixer::Current().Play(*clip, loop, Effective());
}

void AudioSource::Stop() {
    if (voice >= 0) AudioMixer::Current().Stop(voice);
    voice = -1;
}

bool AudioSource::IsPlaying() const { return voice >= 0 && AudioMixer::Current().IsPlaying(voice); }

void AudioSource::SetMute(bool m) {
    mute = m;
    if (voice >= 0) AudioMixer::Current().SetVolume(voice, Effective());
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice >= 0) AudioMixer::Current().SetVolume(voice, Effective());
}
