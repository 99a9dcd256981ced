#pragma once
// Audio sources over a mixer. The SDL_mixer backend plays for real; the null mixer (headless, or
// when no audio device opens) plays nothing but still tracks which source plays and for how long,
// on game time. Muting keeps a source playing silently.
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "resources/Resources.h"

// Voice ids that name one sound on one channel. The mixer hands a finished sound's channel to the
// next sound: from then on the old id controls nothing, so a source whose sound ended can never
// mute or stop whatever plays on its old channel now.
class VoiceIds {
public:
    static constexpr int kMaxChannels = 1024;
    // A new id for the sound now starting on CHANNEL (0 <= CHANNEL < kMaxChannels).
    int Claim(int channel);
    // The channel VOICE still owns, or -1.
    int Channel(int voice) const;

private:
    std::vector<int> owner;  // per channel, the id of the sound it plays
    int serial = 0;
};

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // Starts CLIP; returns a voice id (>= 0) that controls this sound only, or -1.
    virtual int Play(AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void Update() {}
    virtual const char* Name() const = 0;
    // Holds all sound (the player left the game) and lets it go on where it stopped.
    void SetPaused(bool hold) {
        if (hold != paused) HoldOutput(hold);
        paused = hold;
    }
    bool Paused() const { return paused; }

    // The mixer in use: null until the backend installs one.
    static AudioMixer& Current();
    static void Install(std::unique_ptr<AudioMixer> mixer);

protected:
    // The device's part of SetPaused; the null mixer plays on game time, which stands still then.
    virtual void HoldOutput(bool) {}

private:
    bool paused = false;
};

class NullMixer : public AudioMixer {
public:
    int Play(AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int, float) override {}
    bool IsPlaying(int voice) const override;
    const char* Name() const override { return "null"; }

private:
    struct Voice {
        double endTime;
        bool loop;
        bool active;
    };
    std::vector<Voice> voices;
    VoiceIds ids;
};

// Opens the audio device; returns null (and logs one line) if it cannot.
std::unique_ptr<AudioMixer> MakeSdlMixer();

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetMute(bool m);
    void SetVolume(float v);

protected:
    void Destroyed() override { Stop(); }

private:
    int voice = -1;
    float Effective() const { return mute ? 0.0f : volume; }
};
