#pragma once
// The player's power-up inventory: the count of each of the eleven power-ups, kept in the
// preferences store, the power-up a rewarded video earns, and each power-up's icon.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct Sprite;
class Registry;

class PowerUpData {
public:
    enum PW_ID : int32_t {
        NONE = -1,
        GOLD_STRENGTH = 0,
        GOLD_ACCURACY,
        GOLD_TIMING,
        SILVER_STRENGTH,
        SILVER_ACCURACY,
        SILVER_TIMING,
        IRON_STRENGTH,
        IRON_ACCURACY,
        IRON_TIMING,
        SUPER_SHOT,
        REVERSE_BALL,
        TOTAL_PW
    };

    static PowerUpData& GetInstance();

    static bool IsValid(int pwid) { return pwid >= 0 && pwid < TOTAL_PW; }

    // 0 (and a debug line) for an id outside 0..10.
    int GetPowerUpCount(PW_ID pwid) const;
    void UsedPowerUp(PW_ID pwid);
    void IncreasedPowerUp(PW_ID pwid, int addCount);
    PW_ID GetRewardPowerUp() const;
    void ConnectPowerUpSprite(PW_ID pwid, std::shared_ptr<const Sprite> sprite);
    std::shared_ptr<const Sprite> GetIconSprite(PW_ID pwid) const;

    static constexpr std::array<int, TOTAL_PW> defaultPwCount = {1, 1, 1, 2, 2, 2, 3, 3, 3, 6, 6};
    // Cumulative bounds of the reward draw on 0..100: gold, silver, iron, iron, super/reverse.
    static constexpr std::array<int, 5> Pw_Probability = {8, 21, 39, 72, 100};

private:
    friend class Registry;
    PowerUpData();
    void Store(PW_ID pwid);

    std::array<int32_t, TOTAL_PW> Pw_upCounts{};
    std::array<std::shared_ptr<const Sprite>, TOTAL_PW> PW_Sprites{};
};
