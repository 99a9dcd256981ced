/*
 * Plays clips through whichever mixer is installed and keeps an old sound's id from reaching a
 * later sound on the same channel. An AudioSource holds one voice id and hands it to
 * AudioMixer::Current(), which is the silent mixer until Install replaces it. Both mixers turn a
 * channel into an id with Claim when a sound starts, and turn the id back with Channel before
 * acting on it. The silent mixer tells the end of a sound by game time, while the SDL one asks
 * SDL_mixer.
 */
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
    // A null from MakeSdlMixer leaves the present mixer in place, so Current() still has one to
    // return.
    if (!m) return;
    auto& slot = Registry::Get<MixerSlot>().mixer;
    // The pause state is carried over before the assignment below destroys the old mixer.
    m->SetPaused(slot->Paused());
    slot = std::move(m);
}

int VoiceIds::Claim(int channel) {
    if (channel < 0 || channel >= kMaxChannels) return -1;
    if (owner.size() <= static_cast<size_t>(channel)) owner.resize(static_cast<size_t>(channel) + 1, -1);
    // The serial runs in the bits above the channel and wraps long before the int would.
    serial = (serial + 1) & ((1 << 20) - 1);
    // The channel takes the low 10 bits and the serial the 20 above, so an id is never negative.
    // Serial 3 on channel 5 gives 3 * 1024 + 5 = 3077.
    int id = (serial << 10) | channel;
    owner[static_cast<size_t>(channel)] = id;
    return id;
}

int VoiceIds::Channel(int voice) const {
    if (voice < 0) return -1;
    const size_t channel = static_cast<size_t>(voice & (kMaxChannels - 1));
    // Once channel 5 is claimed again its owner differs from 3077, and the old id yields -1.
    return channel < owner.size() && owner[channel] == voice ? static_cast<int>(channel) : -1;
}

int NullMixer::Play(AudioClip& clip, bool loop, float) {
    double end = Time::GameTime() + clip.lengthSeconds;
    size_t slot = 0;
    // Takes the first slot that is stopped or past its end; a looping voice keeps its slot until
    // Stop.
    while (slot < voices.size() && voices[slot].active && (voices[slot].loop || Time::GameTime() < voices[slot].endTime))
        slot++;
    if (slot >= static_cast<size_t>(VoiceIds::kMaxChannels)) return -1;
    if (slot == voices.size()) voices.push_back({});
    voices[slot] = {end, loop, true};
    return ids.Claim(static_cast<int>(slot));
}

void NullMixer::Stop(int voice) {
    int slot = ids.Channel(voice);
    if (slot >= 0) voices[static_cast<size_t>(slot)].active = false;
}

bool NullMixer::IsPlaying(int voice) const {
    int slot = ids.Channel(voice);
    if (slot < 0) return false;
    const Voice& v = voices[static_cast<size_t>(slot)];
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
        // The clip is decoded on its first play and the chunk stays with it for later plays. A
        // failed decode stores nothing, so the next Play tries again.
        if (!clip.backendData) {
            Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
            if (!chunk) {
                Log::Warn("audio: cannot decode " + clip.file + ": " + Mix_GetError());
                return -1;
            }
            clip.backendData = std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
        }
        int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.backendData.get()), loop ? -1 : 0);
        // Passing -1 only asks for the current channel count. When no channel was free, 16 more
        // are added, for example 32 to 48, up to the limit that the id's channel bits can hold.
        const int channels = Mix_AllocateChannels(-1);
        if (ch < 0 && channels < VoiceIds::kMaxChannels) {
            Mix_AllocateChannels(std::min(channels + 16, VoiceIds::kMaxChannels));
            ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.backendData.get()), loop ? -1 : 0);
        }
        if (ch < 0) return -1;
        // The channel is known only after the sound starts, and it may still have the volume of
        // its previous sound.
        Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        return ids.Claim(ch);
    }
    void Stop(int voice) override {
        if (int ch = ids.Channel(voice); ch >= 0) Mix_HaltChannel(ch);
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = ids.Channel(voice); ch >= 0)
            Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    bool IsPlaying(int voice) const override {
        int ch = ids.Channel(voice);
        return ch >= 0 && Mix_Playing(ch);
    }
    const char* Name() const override { return "sdl"; }

protected:
    // The whole device stops asking for sound, music and every channel together.
    void HoldOutput(bool hold) override { SDL_PauseAudio(hold ? 1 : 0); }

private:
    VoiceIds ids;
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
    // Stop also sets voice to -1, so a missing clip leaves the source silent with no old id.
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
    // With no voice the flag is just stored, and the next Play applies it through Effective().
    if (voice >= 0) AudioMixer::Current().SetVolume(voice, Effective());
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice >= 0) AudioMixer::Current().SetVolume(voice, Effective());
}
