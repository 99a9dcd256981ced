/*
 * Feeds match results to ProfileManager and reads the outcome back both from the manager and from
 * the stored keys. The last ten results are kept oldest first: history slot i is key data_(i+4),
 * so the newest sits in slot 9, data_13. The win percentage is ten points per win.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "game/ProfileManager.h"

class ProfileTest : public ModelTest {
protected:
    static std::vector<int> StoredHistory() {
        std::vector<int> v;
        for (int i = 4; i <= 13; i++) v.push_back(PlayerPrefs::GetInstance().GetInt("data_" + std::to_string(i), -1));
        return v;
    }
};

TEST_F(ProfileTest, ResultsShiftTowardTheOldestKey) {
    auto& p = ProfileManager::GetInstance();
    EXPECT_EQ(p.GetWinPercentHistory(), 0.0f);
    p.SetMatchResult(true);
    EXPECT_EQ(p.GetWinPercentHistory(), 10.0f);
    EXPECT_EQ(StoredHistory(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    p.SetMatchResult(false);
    p.SetMatchResult(true);
    EXPECT_EQ(StoredHistory(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0, 1}));
    // Seven losses after win, loss, win make exactly ten results, so the first win reaches data_4
    // without being dropped yet.
    for (int i = 0; i < 7; i++) p.SetMatchResult(false);
    EXPECT_EQ(StoredHistory(), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.GetWinPercentHistory(), 20.0f);
    p.SetMatchResult(false);  // the first win falls off
    EXPECT_EQ(StoredHistory(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.WinCount(), 1);
    for (int i = 0; i < 4; i++) EXPECT_FALSE(PlayerPrefs::GetInstance().HasKey("data_" + std::to_string(i)));
    EXPECT_FALSE(PlayerPrefs::GetInstance().HasKey("data_14"));
}

TEST_F(ProfileTest, HistoryComesBackAfterARestart) {
    OpenStore();
    for (bool won : {true, true, false, true}) ProfileManager::GetInstance().SetMatchResult(won);
    Restart();
    auto& p = ProfileManager::GetInstance();
    // The four results fill slots 6 to 9 and the six slots without a match count as losses: 3 wins
    // of 10 give 30.
    EXPECT_EQ(p.GetWinPercentHistory(), 30.0f);
    const auto& h = p.History();
    EXPECT_TRUE(h[6] && h[7] && !h[8] && h[9]);
    EXPECT_FALSE(h[0]);
}

TEST_F(ProfileTest, DamagedEntriesAreReadSafely) {
    auto& prefs = PlayerPrefs::GetInstance();
    prefs.SetInt("data_4", 1);      // oldest: a win
    prefs.SetString("data_5", "1");  // wrong type: not a win
    prefs.SetFloat("data_6", 1.0f);  // wrong type too
    prefs.SetInt("data_7", 500);     // any non-zero int was a win
    prefs.SetInt("data_8", -3);      // below 0: clamped to a loss
    prefs.SetInt("data_0", 1);       // never read
    auto& p = ProfileManager::GetInstance();
    EXPECT_EQ(p.WinCount(), 2);
    EXPECT_TRUE(p.History()[0]);
    EXPECT_FALSE(p.History()[1]);
    EXPECT_TRUE(p.History()[3]);
    EXPECT_FALSE(p.History()[4]);
    p.SetMatchResult(false);
    // The shift drops the win in slot 0 and moves the 500 from data_7 to data_6 as a plain 1: what
    // is written back is win or loss, not the raw value.
    EXPECT_EQ(StoredHistory(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}
