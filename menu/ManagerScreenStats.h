#pragma once
// The player's records (STATS from the home screen): matches, won, lost, win %, the current and
// best winning streaks, runs, balls, strike rate, fours, sixes, the highest chase completed,
// tournaments and friend codes played and won, and the wagon wheel of the last ten chases.
// RESET STATS asks first and then clears only these figures.
#include <string>
#include <vector>

#include "core/Component.h"
#include "game/CareerStats.h"
#include "game/DailyChase.h"

class GameObject;
class Text;
class WagonWheel;

class ManagerScreenStats : public Component {
public:
    // The texts below are in this component's own subtree, made with it; one value per figure
    // row, in the order of Rows().
    std::vector<Text*> Values;
    WagonWheel* Wheel = nullptr;
    Text* WheelCaption = nullptr;
    GameObject* ResetConfirmation = nullptr;

    // The rows: caption and the value's text for FIGURES.
    struct Row {
        const char* caption;
        std::string value;
    };
    // DAYRUN: the days' run as it stands today.
    static std::vector<Row> Rows(const CareerStats::Figures& figures, const DailyChase::Figures& days = {}, int dayRun = 0);

    // Fills the texts and the wheel from the stored figures, and logs career_stats.
    void Refresh();
    void OnBack();
    void OnReset();
    void OnResetConfirm();
    void OnResetClose();

protected:
    void Enabled() override;
};
