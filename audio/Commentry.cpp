#include "audio/Commentry.h"

#include <string>

#include "audio/SoundHelper.h"
#include "audio/StoredKeys.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"

Commentry& Commentry::GetInstance() { return Registry::Get<Commentry>(); }

// Only an exact 1 counts as on: anything else stored there reads as the player's "off".
Commentry::Commentry() : isCommentryEnable(!PlayerPrefs::GetInstance().HasKey(StoredKeys::CommentryKey()) ||
                                       PlayerPrefs::GetInstance().GetFlag(StoredKeys::CommentryKey(), false)) {}

void Commentry::PlayCommentry(_COMMENTRY_ID type) {
    // The commentary follows the music switch (the home screen's sound button), not the effects
    // switch; its lines still play on effect sources, so muted effects silence them too.
    auto& sound = SoundHelper::GetInstance();
    if (!sound.MusicEnabled() || !isCommentryEnable) return;
    auto& rnd = Random::GetInstance();
    switch (type) {
        case SOUND_OUT:
            sound.PlaySFX(static_cast<SoundHelper::SOUND_FILE_ID>(SoundHelper::SFX_CMNTRY_OUT_1 + rnd.Range(0, 3)));
            break;
        case SOUND_FOUR:
            sound.PlaySFX(
                static_cast<SoundHelper::SOUND_FILE_ID>(SoundHelper::SFX_CMNTRY_BOUNDARY_1 + rnd.Range(0, 3)));
            break;
        case SOUND_SIX:
            sound.PlaySFX(static_cast<SoundHelper::SOUND_FILE_ID>(SoundHelper::SFX_CMNTRY_SIX_1 + rnd.Range(0, 6)));
            break;
        default:
            Log::Debug("commentary: no lines for type " + std::to_string(static_cast<int>(type)));
            break;
    }
}

void Commentry::SetEnableCommentry(bool state) {
    isCommentryEnable = state;
    auto& prefs = PlayerPrefs::GetInstance();
    prefs.SetInt(StoredKeys::CommentryKey(), state ? 1 : 0);
    prefs.Save();
}
