/*
 * Remembers who asked for the rewarded video and turns an earned reward into inventory and log
 * entries. Asked records a request, OfferClosed may withdraw it, and Take hands it over and clears
 * it. RewardAdPopUp reads the taken request to decide whether to call Grant and which source name
 * to pass. Only one request is held at a time.
 */
#include "powerups/RewardGrant.h"

#include <array>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"

PowerUpRewardRequest& PowerUpRewardRequest::GetInstance() { return Registry::Get<PowerUpRewardRequest>(); }

// Withdrawn starts false again, so closing an earlier offer does not count against the new video.
void PowerUpRewardRequest::Asked(Source source) { open = {source, false}; }

void PowerUpRewardRequest::OfferClosed() {
    // A row's request stands. After Take the source is NONE, so the close that follows when
    // GrantReward hides the offer marks nothing.
    if (open.source == Source::OFFER) open.withdrawn = true;
}

PowerUpRewardRequest::Taken PowerUpRewardRequest::Take() {
    Taken t = open;
    open = {};
    return t;
}

namespace PowerUpReward {
const char* SourceName(PowerUpRewardRequest::Source source) {
    return source == PowerUpRewardRequest::Source::ROW ? "row" : "offer";
}

void Grant(PowerUpData::PW_ID pwid, int amount, const char* source) {
    PlayerPrefs::Step step;  // a grant is one save
    auto& inventory = PowerUpData::GetInstance();
    inventory.IncreasedPowerUp(pwid, amount);
    const int count = inventory.GetPowerUpCount(pwid);
    Log::Debug(std::string("powerups: granted ") + std::to_string(amount) + " " + DisplayName(pwid) + " (" + source +
               "), now " + std::to_string(count));
    EventLog::GetInstance().Emit("powerup_granted", {{"pwid", static_cast<int>(pwid)},
                                                     {"amount", amount},
                                                     {"count", count},
                                                     {"source", source}});
}

const char* DisplayName(PowerUpData::PW_ID pwid) {
    // Indexed by PW_ID, so the order must follow the enum: 9 reads "Super Shot". A missing entry
    // would leave a null pointer at the end.
    static constexpr std::array<const char*, PowerUpData::TOTAL_PW> names = {
        "Golden Strength", "Golden Accuracy", "Golden Timing", "Silver Strength", "Silver Accuracy", "Silver Timing",
        "Iron Strength",   "Iron Accuracy",   "Iron Timing",   "Super Shot",      "Ball Reverse"};
    return PowerUpData::IsValid(pwid) ? names[pwid] : "";
}

// As the match applies them: strength speeds the hit ball up, accuracy widens the bat's reach and
// pulls the aim towards the ball, timing lengthens the band where the bat meets it.
const char* Effect(PowerUpData::PW_ID pwid) {
    static constexpr std::array<const char*, PowerUpData::TOTAL_PW> effects = {
        "Hits fly 50% faster", "Much wider reach",    "50% more time to hit", "Hits fly 20% faster",
        "Wider reach",          "20% more time to hit", "Hits fly 10% faster", "A little more reach",
        "10% more time to hit", "Every swing connects", "Undo the last ball"};
    return PowerUpData::IsValid(pwid) ? effects[pwid] : "";
}
}  // namespace PowerUpReward
