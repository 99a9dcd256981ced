#pragma once
// The one sound manager of the game: two fixed pools of audio sources (looping music and one-shot
// effects), every clip loaded once at creation, and the player's music and effects switches kept
// in the preferences store. Lives on its own object that survives scene loads.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "core/Component.h"

class SoundHelper : public Component {
public:
    enum SOUND_FILE_ID {
        BG_MUSIC_MENU = 0,
        SFX_BALL_HIT = 1,
        SFX_BOWLED = 2,
        SFX_CROWD_CHEER = 3,
        BG_CROWD = 4,
        SFX_CMNTRY_BOUNDARY_1 = 5,
        SFX_CMNTRY_BOUNDARY_2 = 6,
        SFX_CMNTRY_BOUNDARY_3 = 7,
        SFX_CMNTRY_OUT_1 = 8,
        SFX_CMNTRY_OUT_2 = 9,
        SFX_CMNTRY_OUT_3 = 10,
        SFX_CMNTRY_SIX_1 = 11,
        SFX_CMNTRY_SIX_2 = 12,
        SFX_CMNTRY_SIX_3 = 13,
        SFX_CMNTRY_SIX_4 = 14,
        SFX_CMNTRY_SIX_5 = 15,
        SFX_CMNTRY_SIX_6 = 16,
        SFX_BUTTON_CLICK = 17,
        SFX_TAB_CLICK = 18,
        TOTAL_COUNT = 19,
    };

    static constexpr int MAX_MUSIC = 4;
    static constexpr int MAX_SFX = 15;
    static constexpr const char* BASE_PATH = "Sounds/";

    // The instance; the first call makes the "SoundManager" object that carries it.
    static SoundHelper& GetInstance();
    // The instance if one exists, without making it.
    static SoundHelper* Existing();

    void PlayLoopSound(SOUND_FILE_ID soundFile, bool isFadeIn);
    void PlaySFX(SOUND_FILE_ID soundFile);
    void StopSound(SOUND_FILE_ID soundFile, bool isFadeOut);
    void StopAllSound();
    void SetEnableBgMusic(bool enable);
    void SetEnableSFX(bool enable);
    void SetVolume(SOUND_FILE_ID soundFile, float vol);

    Sequence FadeInSound(AudioSource* asrc);
    Sequence FadeOutSound(AudioSource* asrc);

    bool MusicEnabled() const { return isMusicOn; }
    bool SFXEnabled() const { return isSFXOn; }

    // Loads the clips not loaded yet whose files are here (again after more of them came).
    void LoadClips();

    // Read-only views for the scene tools and tests.
    const std::vector<AudioSource*>& MusicSources() const { return listMusicSource; }
    const std::vector<AudioSource*>& SFXSources() const { return listSFXSource; }
    const std::shared_ptr<AudioClip>& Clip(SOUND_FILE_ID soundFile) const;
    const std::string& ResourceName(SOUND_FILE_ID soundFile) const;

protected:
    void Created() override;
    void Destroyed() override;

private:
    Sequence LoadAllClips();
    // Gives SRC a new job; any fade still running on it belongs to the old one and must end.
    void Claim(AudioSource* src);
    int PoolIndex(AudioSource* src) const;
    static bool Valid(SOUND_FILE_ID soundFile);

    bool isSFXOn = true;
    bool isMusicOn = true;
    std::array<std::string, TOTAL_COUNT> SoundFileList;
    std::array<std::shared_ptr<AudioClip>, TOTAL_COUNT> allClips;
    std::array<bool, TOTAL_COUNT> clipTried{};
    // The sources sit on children it makes for itself when created: they live as long as it does.
    std::vector<AudioSource*> listMusicSource;
    std::vector<AudioSource*> listSFXSource;
    // One counter per source (music first, then effects), bumped whenever the source is claimed:
    // a fade remembers the value it started with and stops touching the source once it changes.
    std::vector<uint32_t> sourceJob;
};
