/*
 * Turns a clip id into sound: the id indexes the name and clip tables, and a play call takes an
 * idle source from the music or effects pool, or the first source when none is free. Created
 * builds both pools and their job counters before it applies the stored switches, because those
 * act on the pooled sources. Play and stop calls bump a source's job counter, which ends a fade
 * still running on it. Calls for a clip that is not loaded do nothing.
 */
#include "audio/SoundHelper.h"

#include <algorithm>

#include "audio/StoredKeys.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "platform/Application.h"
#include "prefs/PlayerPrefs.h"
#include "resources/Resources.h"

namespace {
constexpr float kFadeInStep = 0.015f;
constexpr float kFadeOutStep = 0.02f;
// Float steps of 0.015 and 0.02 never land exactly on 1 or 0; this keeps the step counts at the
// intended 67 and 50 instead of one more by rounding.
constexpr float kFadeSlack = 1e-4f;

// Indexed by SOUND_FILE_ID, so the order must match the enum: entry 8 is SFX_CMNTRY_OUT_1. The
// "sfx/" prefix also decides which clips LoadClips holds back until the match content is here.
const std::array<std::string, SoundHelper::TOTAL_COUNT> kResourceNames = {
    "BG_Final",
    "sfx/ball_hit",
    "sfx/bowled",
    "sfx/crowd_cheer",
    "sfx/crowd_cheer_bg",
    "sfx/commentry/That's a magnificent",
    "sfx/commentry/O what a shot",
    "sfx/commentry/And it is gone",
    "sfx/commentry/A brilliant catch",
    "sfx/commentry/A difficult catch",
    "sfx/commentry/Caught",
    "sfx/commentry/That was a huge",
    "sfx/commentry/And that's a SIX",
    "sfx/commentry/That one's over",
    "sfx/commentry/That is hit in the air",
    "sfx/commentry/And that's a SIX",
    "sfx/commentry/A massive one",
    "button_click",
    "tab_click",
};
}  // namespace

SoundHelper* SoundHelper::Existing() { return Registry::Instance<SoundHelper>(); }

SoundHelper& SoundHelper::GetInstance() {
    if (SoundHelper* sound = Existing()) return *sound;
    // Made straight among the kept objects: the first request may come before any scene.
    GameObject* obj = SceneManager::GetInstance().Persistent().CreateObject("SoundManager");
    obj->AddComponent<SoundHelper>();
    // Relies on Created having claimed the registry slot by the time AddComponent returns.
    return *Existing();
}

void SoundHelper::Created() {
    if (!Registry::Claim(this, "SoundHelper")) {
        // A second copy placed in a scene takes its whole object with it.
        gameObject()->Destroy();
        // Leaves before the pools are built or the preferences are touched, so a duplicate changes
        // no settings.
        return;
    }
    gameObject()->KeepAcrossScenes();

    SoundFileList = kResourceNames;
    for (int i = 0; i < MAX_MUSIC; i++) {
        auto* src = gameObject()->CreateChild("Source_Music_" + std::to_string(i))->AddComponent<AudioSource>();
        src->loop = true;
        listMusicSource.push_back(src);
    }
    for (int i = 0; i < MAX_SFX; i++) {
        auto* src = gameObject()->CreateChild("Source_SFX_" + std::to_string(i))->AddComponent<AudioSource>();
        src->loop = false;
        listSFXSource.push_back(src);
    }
    // One counter per source, 4 + 15 = 19, laid out as PoolIndex numbers them.
    sourceJob.assign(MAX_MUSIC + MAX_SFX, 0);

    auto& prefs = PlayerPrefs::GetInstance();
    bool sfxOn = prefs.GetFlag(StoredKeys::SfxKey(), true);
    bool musicOn = prefs.GetFlag(StoredKeys::MusicKey(), true);
    // The setters also write the value back, so a first launch stores both switches as on.
    SetEnableBgMusic(musicOn);
    SetEnableSFX(sfxOn);
    EventLog::GetInstance().Emit("sound_settings", {{"music", musicOn}, {"sfx", sfxOn}});

    StartSequence(LoadAllClips());
}

void SoundHelper::Destroyed() { Registry::Release(this); }

Sequence SoundHelper::LoadAllClips() {
    LoadClips();
    co_await WaitFrameTime();
}

void SoundHelper::LoadClips() {
    // A page fetches the match's sounds (those under sfx/) with the match's pictures, after the
    // menus': they are loaded once they are here.
    const bool matchHere = Application::GetInstance().ContentHere(Application::Content::Match);
    // Read before the loop below sets these flags, otherwise the first loading would count as a
    // later one.
    const bool later = std::find(clipTried.begin(), clipTried.end(), true) != clipTried.end();
    int missing = 0, loaded = 0;
    for (size_t i = 0; i < allClips.size(); i++) {
        if (clipTried[i] || (!matchHere && SoundFileList[i].starts_with("sfx/"))) continue;
        // Marked before the result is known: a missing file is tried once, while a held-back clip
        // stays unmarked for the next call. Without match content the first call tries 3 names,
        // and a later one the other 16.
        clipTried[i] = true;
        allClips[i] = Resources::LoadClip(BASE_PATH + SoundFileList[i]);
        if (allClips[i]) loaded++;
        else missing++;
    }
    if (missing > 0) Log::Info("sound: " + std::to_string(missing) + " of " + std::to_string(TOTAL_COUNT) +
                               " clips are missing and stay silent");
    // Clips that came after the first loading (a page's later stage) are told, with how many are here.
    if (later && loaded > 0) {
        const auto here = std::count_if(allClips.begin(), allClips.end(), [](const auto& c) { return c != nullptr; });
        EventLog::GetInstance().Emit("sound_clips", {{"loaded", loaded}, {"here", here}, {"of", TOTAL_COUNT}});
    }
}

bool SoundHelper::Valid(SOUND_FILE_ID soundFile) {
    if (soundFile >= 0 && soundFile < TOTAL_COUNT) return true;
    Log::Debug("sound: no clip with id " + std::to_string(static_cast<int>(soundFile)));
    return false;
}

// A bad id gives a reference to a static null pointer, so callers need just one null test for both
// a bad id and a clip that is not loaded.
const std::shared_ptr<AudioClip>& SoundHelper::Clip(SOUND_FILE_ID soundFile) const {
    static const std::shared_ptr<AudioClip> none;
    if (!Valid(soundFile)) return none;
    return allClips[static_cast<size_t>(soundFile)];
}

const std::string& SoundHelper::ResourceName(SOUND_FILE_ID soundFile) const {
    static const std::string none;
    if (!Valid(soundFile)) return none;
    return SoundFileList[static_cast<size_t>(soundFile)];
}

// Music sources map to 0..3 and effects to 4..18, so the third effect source gives 6. A source
// from neither pool gives -1 and has no job counter.
int SoundHelper::PoolIndex(AudioSource* src) const {
    for (size_t i = 0; i < listMusicSource.size(); i++)
        if (listMusicSource[i] == src) return static_cast<int>(i);
    for (size_t i = 0; i < listSFXSource.size(); i++)
        if (listSFXSource[i] == src) return MAX_MUSIC + static_cast<int>(i);
    return -1;
}

void SoundHelper::Claim(AudioSource* src) {
    int idx = PoolIndex(src);
    if (idx >= 0) sourceJob[static_cast<size_t>(idx)]++;
}

void SoundHelper::PlayLoopSound(SOUND_FILE_ID soundFile, bool isFadeIn) {
    const auto& clip = Clip(soundFile);
    if (!clip || listMusicSource.empty()) return;

    AudioSource* chosen = nullptr;
    for (AudioSource* src : listMusicSource) {
        if (!src->IsPlaying()) {
            chosen = src;
            break;
        }
        if (src->clip == clip) {
            src->Stop();
            chosen = src;
            break;
        }
    }
    if (!chosen) {
        // Every source is busy with another clip: the oldest slot gives way.
        chosen = listMusicSource[0];
        chosen->Stop();
    }
    // Claimed before the volume is touched, so that an older fade on this source ends at its next
    // step instead of changing the new clip's volume.
    Claim(chosen);
    chosen->clip = clip;
    // A finished fade-out leaves the source at volume 0, so it has to be raised again here.
    chosen->SetVolume(1.0f);
    chosen->Play();
    if (isFadeIn) {
        // FadeInSound climbs from the current volume, so it must start at 0.
        chosen->SetVolume(0.0f);
        StartSequence(FadeInSound(chosen));
    }
}

void SoundHelper::PlaySFX(SOUND_FILE_ID soundFile) {
    const auto& clip = Clip(soundFile);
    if (!clip || listSFXSource.empty()) return;

    AudioSource* chosen = nullptr;
    for (AudioSource* src : listSFXSource)
        if (!src->IsPlaying()) {
            chosen = src;
            break;
        }
    if (!chosen) {
        // With all 15 sources busy, the first one is cut off for the new effect.
        chosen = listSFXSource[0];
        chosen->Stop();
    }
    Claim(chosen);
    chosen->clip = clip;
    chosen->Play();
}

// The fade applies to music only. Each music source playing the clip is stopped, but just the
// first matching effect source.
void SoundHelper::StopSound(SOUND_FILE_ID soundFile, bool isFadeOut) {
    const auto& clip = Clip(soundFile);
    if (!clip) return;
    for (AudioSource* src : listMusicSource) {
        if (!src->IsPlaying() || src->clip != clip) continue;
        // Must come before the fade starts, since the fade remembers the counter it finds; a
        // fade-in still running then gives way.
        Claim(src);
        if (isFadeOut) StartSequence(FadeOutSound(src));
        else src->Stop();
    }
    for (AudioSource* src : listSFXSource)
        if (src->IsPlaying() && src->clip == clip) {
            Claim(src);
            src->Stop();
            break;
        }
}

void SoundHelper::StopAllSound() {
    for (AudioSource* src : listMusicSource) {
        Claim(src);
        src->Stop();
    }
    for (AudioSource* src : listSFXSource) {
        Claim(src);
        src->Stop();
    }
}

// Sources are muted, not stopped, and the play calls don't check the switch: music started while
// it is off runs on a muted source.
void SoundHelper::SetEnableBgMusic(bool enable) {
    auto& prefs = PlayerPrefs::GetInstance();
    prefs.SetInt(StoredKeys::MusicKey(), enable ? 1 : 0);
    prefs.Save();
    isMusicOn = enable;
    for (AudioSource* src : listMusicSource) src->SetMute(!enable);
}

void SoundHelper::SetEnableSFX(bool enable) {
    auto& prefs = PlayerPrefs::GetInstance();
    prefs.SetInt(StoredKeys::SfxKey(), enable ? 1 : 0);
    prefs.Save();
    isSFXOn = enable;
    for (AudioSource* src : listSFXSource) src->SetMute(!enable);
}

// Looks for a source holding the clip, playing or not, music first, and changes only the first
// match. It does not claim the source, so a running fade goes on from the new volume.
void SoundHelper::SetVolume(SOUND_FILE_ID soundFile, float vol) {
    const auto& clip = Clip(soundFile);
    if (!clip) return;
    float v = std::clamp(vol, 0.0f, 1.0f);
    for (AudioSource* src : listMusicSource)
        if (src->clip == clip) {
            src->SetVolume(v);
            return;
        }
    for (AudioSource* src : listSFXSource)
        if (src->clip == clip) {
            src->SetVolume(v);
            return;
        }
}

// From 0, 66 steps reach about 0.99 and the 67th is capped at 1. A source outside the pools has no
// counter, so its fade can't be cut short by a claim.
Sequence SoundHelper::FadeInSound(AudioSource* asrc) {
    if (!asrc) co_return;
    int idx = PoolIndex(asrc);
    uint32_t job = idx >= 0 ? sourceJob[static_cast<size_t>(idx)] : 0;
    auto stillOurs = [&] { return idx < 0 || sourceJob[static_cast<size_t>(idx)] == job; };
    while (asrc->volume < 1.0f - kFadeSlack) {
        co_await WaitFixedStep();
        // Checked after each wait, because the source may have been given to another clip
        // meanwhile.
        if (!stillOurs()) co_return;
        asrc->SetVolume(std::min(1.0f, asrc->volume + kFadeInStep));
    }
    asrc->SetVolume(1.0f);
}

// Falls from the current volume: about 50 steps from 1, about 25 from 0.5.
Sequence SoundHelper::FadeOutSound(AudioSource* asrc) {
    if (!asrc) co_return;
    int idx = PoolIndex(asrc);
    uint32_t job = idx >= 0 ? sourceJob[static_cast<size_t>(idx)] : 0;
    auto stillOurs = [&] { return idx < 0 || sourceJob[static_cast<size_t>(idx)] == job; };
    while (asrc->volume > kFadeSlack) {
        co_await WaitFixedStep();
        if (!stillOurs()) co_return;
        asrc->SetVolume(std::max(0.0f, asrc->volume - kFadeOutStep));
    }
    asrc->SetVolume(0.0f);
    // Stopping makes the source idle, so the play calls can pick it again.
    asrc->Stop();
}
