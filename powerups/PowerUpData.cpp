/*
 * Keeps the counts in memory as the working copy and writes them through to the preferences store.
 * The constructor loads them, and a use or an increase then changes the array first and calls
 * Store for that one entry. Ids are checked before they index an array, so an unknown one is
 * logged and changes nothing.
 */
#include "powerups/PowerUpData.h"

#include <climits>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Registry.h"
#include "game/StoredValue.h"
#include "powerups/StoredKeys.h"
#include "prefs/PlayerPrefs.h"

namespace {
bool Check(int pwid, const char* what) {
    if (PowerUpData::IsValid(pwid)) return true;
    Log::Debug(std::string("powerups: ") + what + " with unknown power-up id " + std::to_string(pwid));
    return false;
}
}  // namespace

PowerUpData& PowerUpData::GetInstance() { return Registry::Get<PowerUpData>(); }

PowerUpData::PowerUpData() {
    auto& prefs = PlayerPrefs::GetInstance();
    for (int id = 0; id < TOTAL_PW; id++) {
        const std::string key = StoredKeys::PowerUpCountKey(id);
        // A negative count cannot be spent from; treat it as none left.
        Pw_upCounts[id] = StoredValue::ReadIntClamped(key, defaultPwCount[id], 0, INT_MAX);
        // Written back even when just read, so that a default or a clamped value is in the store
        // from the first run; one Save after the loop covers all the rows.
        prefs.SetInt(key, Pw_upCounts[id]);
        Log::Debug("powerups: " + key + " = " + std::to_string(Pw_upCounts[id]));
    }
    prefs.Save();
}

void PowerUpData::Store(PW_ID pwid) {
    auto& prefs = PlayerPrefs::GetInstance();
    prefs.SetInt(StoredKeys::PowerUpCountKey(pwid), Pw_upCounts[pwid]);
    prefs.Save();
}

int PowerUpData::GetPowerUpCount(PW_ID pwid) const {
    return Check(pwid, "GetPowerUpCount") ? Pw_upCounts[pwid] : 0;
}

void PowerUpData::UsedPowerUp(PW_ID pwid) {
    if (!Check(pwid, "UsedPowerUp")) return;
    if (Pw_upCounts[pwid] > 0) Pw_upCounts[pwid] -= 1;
    Store(pwid);
}

void PowerUpData::IncreasedPowerUp(PW_ID pwid, int addCount) {
    if (!Check(pwid, "IncreasedPowerUp")) return;
    // Summed in 64 bits so that the range test sees the true result. A negative addCount is
    // accepted: a count of 2 plus -5 gives -3, stored as 0.
    long long sum = static_cast<long long>(Pw_upCounts[pwid]) + addCount;
    if (sum < 0 || sum > INT_MAX) {
        Log::Debug("powerups: adding " + std::to_string(addCount) + " to " + StoredKeys::PowerUpCountKey(pwid) +
                   " clamped");
        sum = sum < 0 ? 0 : INT_MAX;
    }
    Pw_upCounts[pwid] = static_cast<int32_t>(sum);
    Store(pwid);
}

// Draws a grade, then a kind within it, relying on strength, accuracy and timing being neighbours
// in PW_ID. With r = 25 the first bound above it is 39, so first is IRON_STRENGTH (6); k = 45
// gives kind 1, hence 7, IRON_ACCURACY.
PowerUpData::PW_ID PowerUpData::GetRewardPowerUp() const {
    auto& rnd = Random::GetInstance();
    const int r = rnd.Range(0, 100);
    Log::Debug("powerups: reward draw " + std::to_string(r));
    int first;
    if (r < Pw_Probability[0]) first = GOLD_STRENGTH;
    else if (r < Pw_Probability[1]) first = SILVER_STRENGTH;
    else if (r < Pw_Probability[2]) first = IRON_STRENGTH;
    else if (r < Pw_Probability[3]) first = IRON_STRENGTH;
    else if (r < Pw_Probability[4]) return rnd.Range(0, 100) < 50 ? SUPER_SHOT : REVERSE_BALL;
    else return NONE;
    const int k = rnd.Range(0, 90);
    const int kind = k < 30 ? 0 : (k < 60 ? 1 : 2);
    return static_cast<PW_ID>(first + kind);
}

void PowerUpData::ConnectPowerUpSprite(PW_ID pwid, std::shared_ptr<const Sprite> sprite) {
    if (Check(pwid, "ConnectPowerUpSprite")) PW_Sprites[pwid] = std::move(sprite);
}

// Null until ConnectPowerUpSprite has been called for the id.
std::shared_ptr<const Sprite> PowerUpData::GetIconSprite(PW_ID pwid) const {
    return Check(pwid, "GetIconSprite") ? PW_Sprites[pwid] : nullptr;
}
