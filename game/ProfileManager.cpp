/*
 * Keeps a sliding window of ten win flags, oldest first, filled from the store at construction and
 * written back in full after each new result. The win count is recounted whenever the window
 * shifts, so reading the percentage needs no store access.
 */
#include "game/ProfileManager.h"

#include "core/Registry.h"
#include "game/StoredKeys.h"
#include "game/StoredValue.h"
#include "prefs/PlayerPrefs.h"

ProfileManager& ProfileManager::GetInstance() { return Registry::Get<ProfileManager>(); }

ProfileManager::ProfileManager() {
    last10WinCount = 0;
    // A missing key reads as 0, a loss, so three stored wins and nothing else give 30 percent.
    for (int i = 0; i < MATCH_HISTORY_COUNT; i++) {
        // Anything other than 0 or 1 is a damaged entry; it still counts as "not 0", a win.
        lastMatchHistoryList[i] = StoredValue::ReadIntClamped(StoredKeys::MatchHistoryKey(i), 0, 0, 1) != 0;
        if (lastMatchHistoryList[i]) last10WinCount++;
    }
}

float ProfileManager::GetWinPercentHistory() const {
    return static_cast<float>(last10WinCount) * 100.0f / static_cast<float>(MATCH_HISTORY_COUNT);
}

void ProfileManager::SetMatchResult(bool isWon) {
    // Each flag moves one place down, which drops the oldest and frees the last slot.
    for (int i = 0; i + 1 < MATCH_HISTORY_COUNT; i++) lastMatchHistoryList[i] = lastMatchHistoryList[i + 1];
    lastMatchHistoryList[MATCH_HISTORY_COUNT - 1] = isWon;
    last10WinCount = 0;
    auto& prefs = PlayerPrefs::GetInstance();
    for (int i = 0; i < MATCH_HISTORY_COUNT; i++) {
        if (lastMatchHistoryList[i]) last10WinCount++;
        prefs.SetInt(StoredKeys::MatchHistoryKey(i), lastMatchHistoryList[i] ? 1 : 0);
    }
    prefs.Save();
}
