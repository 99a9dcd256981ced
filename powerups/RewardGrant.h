#pragma once
// What a rewarded video earns in the menu: who asked for the video that is playing (the offer or
// an inventory row), and the one place where a reward is added to the inventory and logged.
#include "powerups/PowerUpData.h"

class Registry;

// The rewarded video asked for last, kept across scene loads so that a reward that arrives while
// the menu reloads is still known for what it is.
class PowerUpRewardRequest {
public:
    enum class Source { NONE, OFFER, ROW };
    struct Taken {
        Source source = Source::NONE;
        bool withdrawn = false;  // the offer that asked was closed before the reward came
    };

    static PowerUpRewardRequest& GetInstance();
    // A rewarded video is being played for SOURCE (it replaces any earlier request).
    void Asked(Source source);
    // The offer was closed: a video it asked for earns nothing any more.
    void OfferClosed();
    // The request the arriving reward answers; the request is cleared.
    Taken Take();

private:
    friend class Registry;
    PowerUpRewardRequest() = default;
    Taken open;
};

namespace PowerUpReward {
// "offer" or "row", as the event log names the source (NONE counts as the offer).
const char* SourceName(PowerUpRewardRequest::Source source);
// Adds AMOUNT of PWID to the inventory (saved at once) and logs "powerup_granted"
// {"pwid", "amount", "count", "source"}, count being the stored count after it.
void Grant(PowerUpData::PW_ID pwid, int amount, const char* source);
// The power-up's name as the player reads it ("Golden Strength", "Super Shot").
const char* DisplayName(PowerUpData::PW_ID pwid);
// What the power-up does, in one short line ("Hits fly 50% faster").
const char* Effect(PowerUpData::PW_ID pwid);
}  // namespace PowerUpReward
