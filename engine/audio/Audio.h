#pragma once
// Audio sources over a mixer. The SDL_mixer backend plays for real; the null mixer (headless, or
// when no audio device opens) plays nothing but still tracks which source plays and for how long,
// on game time. Muting keeps a source playing silently.
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "resources/Resources.h"

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // Starts CLIP; returns a voice id (>= 0) or -1.
    virtual int Play(AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void Update() {}
    virtual const char* Name() const = 0;

    // The mixer in use: null until the backend installs one.
    static AudioMixer& Current();
    static void Install(std::unique_ptr<AudioMixer> mixer);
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
