#pragma once
// The player's last ten challenge results, kept in the preferences store, and the win
// percentage that sets the difficulty of new challenges.
#include <array>
#include <string>

class Registry;

class ProfileManager {
public:
    static constexpr int MATCH_HISTORY_COUNT = 10;

    static ProfileManager& GetInstance();

    // 0, 10, 20 ... 100.
    float GetWinPercentHistory() const;
    void SetMatchResult(bool isWon);

    const std::array<bool, MATCH_HISTORY_COUNT>& History() const { return lastMatchHistoryList; }
    int WinCount() const { return last10WinCount; }

private:
    friend class Registry;
    ProfileManager();

    std::array<bool, MATCH_HISTORY_COUNT> lastMatchHistoryList{};
    int last10WinCount = 0;
};
