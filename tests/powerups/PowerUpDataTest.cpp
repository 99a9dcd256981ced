/*
 * Checks the power-up store through its public calls and, beside many of the counts it reports,
 * the integer kept for them in PlayerPrefs. Tests that need a stored value put it there before
 * their first GetInstance call, because the store takes up saved counts when it starts. Rewards
 * are drawn through the shared Random, so one test scripts the integers to reach exact bounds and
 * another seeds it to measure the odds. The draw only names a power-up; adding it to the counts is
 * a separate call.
 */
#include <gtest/gtest.h>

#include <climits>

#include "TestSupport.h"
#include "core/Random.h"
#include "powerups/PowerUpData.h"
#include "powerups/StoredKeys.h"
#include "resources/Resources.h"

using PW = PowerUpData;

class PowerUpDataTest : public ModelTest {
protected:
    // The fallback of -999 is a count no test expects, so a missing key cannot pass for a stored
    // 0.
    static int Stored(int id) { return PlayerPrefs::GetInstance().GetInt(StoredKeys::PowerUpCountKey(id), -999); }
};

TEST_F(PowerUpDataTest, FirstStartGivesTheStartingCountsAndWritesEveryKey) {
    OpenStore();
    auto& pw = PW::GetInstance();
    // Indexed by id: one of each gold (0 to 2), two of each silver (3 to 5), three of each iron (6
    // to 8) and six of each of the last two.
    const int expected[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 6, 6};
    for (int id = 0; id < PW::TOTAL_PW; id++) {
        EXPECT_EQ(pw.GetPowerUpCount(static_cast<PW::PW_ID>(id)), expected[id]) << id;
        EXPECT_EQ(Stored(id), expected[id]) << id;
    }
    EXPECT_EQ(PlayerPrefs::GetInstance().PendingCount(), 0u) << "saved at once";
    // The last valid id is 10, so a key for 11 would mean the first start wrote one entry too
    // many.
    EXPECT_FALSE(PlayerPrefs::GetInstance().HasKey("PW_Count_11"));
}

TEST_F(PowerUpDataTest, SpendingStopsAtZeroAndAddingSurvivesARestart) {
    OpenStore();
    // Stored before the first GetInstance, so the store starts with none of this kind instead of
    // the usual one.
    PlayerPrefs::GetInstance().SetInt(StoredKeys::PowerUpCountKey(PW::GOLD_TIMING), 0);
    auto& pw = PW::GetInstance();
    // Using one at zero must leave 0, not -1, both in memory and in the preferences.
    pw.UsedPowerUp(PW::GOLD_TIMING);
    EXPECT_EQ(pw.GetPowerUpCount(PW::GOLD_TIMING), 0);
    EXPECT_EQ(Stored(PW::GOLD_TIMING), 0);
    pw.UsedPowerUp(PW::SUPER_SHOT);
    EXPECT_EQ(pw.GetPowerUpCount(PW::SUPER_SHOT), 5);
    pw.IncreasedPowerUp(PW::IRON_STRENGTH, 5);
    EXPECT_EQ(pw.GetPowerUpCount(PW::IRON_STRENGTH), 8);
    EXPECT_EQ(PlayerPrefs::GetInstance().PendingCount(), 0u);

    // From here the counts can only come from what was saved. The stored 0 has to stay 0: a store
    // that took it for a missing key would hand out the starting count of 1 again.
    Restart();
    auto& again = PW::GetInstance();
    EXPECT_EQ(again.GetPowerUpCount(PW::IRON_STRENGTH), 8);
    EXPECT_EQ(again.GetPowerUpCount(PW::SUPER_SHOT), 5);
    EXPECT_EQ(again.GetPowerUpCount(PW::GOLD_TIMING), 0);
    EXPECT_EQ(again.GetPowerUpCount(PW::REVERSE_BALL), 6);
}

TEST_F(PowerUpDataTest, DamagedCountsAndBadIdsAreHarmless) {
    auto& prefs = PlayerPrefs::GetInstance();
    // Three kinds of damage, each put in before the store starts. A negative count becomes 0 and
    // is written back, while a value of the wrong type gives way to the starting count: the text
    // becomes 2, and the float 3.0 becomes 6, not 3.
    prefs.SetInt(StoredKeys::PowerUpCountKey(PW::GOLD_STRENGTH), -4);
    prefs.SetString(StoredKeys::PowerUpCountKey(PW::SILVER_TIMING), "lots");
    prefs.SetFloat(StoredKeys::PowerUpCountKey(PW::REVERSE_BALL), 3.0f);
    auto& pw = PW::GetInstance();
    EXPECT_EQ(pw.GetPowerUpCount(PW::GOLD_STRENGTH), 0);
    EXPECT_EQ(Stored(PW::GOLD_STRENGTH), 0);
    EXPECT_EQ(pw.GetPowerUpCount(PW::SILVER_TIMING), 2);
    EXPECT_EQ(Stored(PW::SILVER_TIMING), 2);
    EXPECT_EQ(pw.GetPowerUpCount(PW::REVERSE_BALL), 6);

    // The ids on both sides of the valid range 0 to 10, and some farther out. Reads give 0 or
    // null, and the writes must not create a preference key.
    for (int bad : {-1, 11, 12, 1000}) {
        auto id = static_cast<PW::PW_ID>(bad);
        EXPECT_EQ(pw.GetPowerUpCount(id), 0);
        pw.UsedPowerUp(id);
        pw.IncreasedPowerUp(id, 3);
        pw.ConnectPowerUpSprite(id, std::make_shared<Sprite>());
        EXPECT_EQ(pw.GetIconSprite(id), nullptr);
        EXPECT_FALSE(prefs.HasKey(StoredKeys::PowerUpCountKey(bad)));
    }
    // Adding never wraps past the largest count nor goes below none.
    pw.IncreasedPowerUp(PW::IRON_TIMING, INT_MAX);
    // The count was already 3, so a plain sum with INT_MAX would overflow; it is held at INT_MAX.
    EXPECT_EQ(pw.GetPowerUpCount(PW::IRON_TIMING), INT_MAX);
    // A negative amount is accepted, but 3 - 10 ends at 0, not -7.
    pw.IncreasedPowerUp(PW::IRON_ACCURACY, -10);
    EXPECT_EQ(pw.GetPowerUpCount(PW::IRON_ACCURACY), 0);
}

// An icon is null until one is registered for that id, a second registration replaces the first,
// and registering one id leaves the others without an icon.
TEST_F(PowerUpDataTest, IconsComeFromRegistration) {
    auto& pw = PW::GetInstance();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    EXPECT_EQ(pw.GetIconSprite(PW::SUPER_SHOT), nullptr);
    pw.ConnectPowerUpSprite(PW::SUPER_SHOT, a);
    EXPECT_EQ(pw.GetIconSprite(PW::SUPER_SHOT), a);
    EXPECT_EQ(pw.GetIconSprite(PW::REVERSE_BALL), nullptr);
    pw.ConnectPowerUpSprite(PW::SUPER_SHOT, b);
    EXPECT_EQ(pw.GetIconSprite(PW::SUPER_SHOT), b);
}

struct RewardCase {
    // The two integers the draw takes, in order: r chooses the grade and second the kind within
    // it.
    int r, second;
    PW::PW_ID expected;
};

class RewardDrawTest : public PowerUpDataTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardDrawTest, BoundsPickGradeThenKind) {
    const auto& c = GetParam();
    auto& pw = PW::GetInstance();
    // Copies all counts into one array, so a single comparison shows that the draw changed none of
    // them.
    const auto counts = [&] {
        std::array<int, PW::TOTAL_PW> v{};
        for (int id = 0; id < PW::TOTAL_PW; id++) v[id] = pw.GetPowerUpCount(static_cast<PW::PW_ID>(id));
        return v;
    };
    const auto before = counts();
    // A third scripted value shows that the draw took exactly two.
    Random::GetInstance().ScriptInts({c.r, c.second, 42});
    EXPECT_EQ(pw.GetRewardPowerUp(), c.expected);
    EXPECT_EQ(Random::GetInstance().Range(0, 100), 42);
    EXPECT_EQ(counts(), before) << "the caller adds the reward";
}

// The rows sit on the edges. The grade changes between r 7 and 8, 20 and 21, and 71 and 72; the
// kind changes between second 29 and 30, and 59 and 60. From r 72 up there are only two kinds,
// split between 49 and 50.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardDrawTest,
    ::testing::Values(RewardCase{0, 0, PW::GOLD_STRENGTH}, RewardCase{7, 29, PW::GOLD_STRENGTH},
                      RewardCase{7, 30, PW::GOLD_ACCURACY}, RewardCase{7, 89, PW::GOLD_TIMING},
                      RewardCase{8, 0, PW::SILVER_STRENGTH}, RewardCase{8, 59, PW::SILVER_ACCURACY},
                      RewardCase{20, 60, PW::SILVER_TIMING}, RewardCase{21, 0, PW::IRON_STRENGTH},
                      RewardCase{38, 30, PW::IRON_ACCURACY}, RewardCase{39, 29, PW::IRON_STRENGTH},
                      RewardCase{71, 60, PW::IRON_TIMING}, RewardCase{72, 49, PW::SUPER_SHOT},
                      RewardCase{72, 50, PW::REVERSE_BALL}, RewardCase{99, 0, PW::SUPER_SHOT},
                      RewardCase{99, 99, PW::REVERSE_BALL}));

TEST_F(PowerUpDataTest, SeededRewardsFollowTheOdds) {
    // A fixed seed gives the same draws on each run, so the tolerances below cannot fail by chance
    // now and then.
    Random::GetInstance().Seed(5);
    auto& pw = PW::GetInstance();
    std::array<int, PW::TOTAL_PW> seen{};
    const int draws = 30000;
    for (int i = 0; i < draws; i++) {
        auto id = pw.GetRewardPowerUp();
        // Checked before the id is used as an index, since a bad one would write outside the
        // array.
        ASSERT_TRUE(PW::IsValid(id));
        seen[id]++;
    }
    // Percentage of draws whose id lies between from and to, both included.
    auto share = [&](int from, int to) {
        int n = 0;
        for (int id = from; id <= to; id++) n += seen[id];
        return 100.0 * n / draws;
    };
    // The shares are the widths of the r ranges: 0 to 7 is 8, 8 to 20 is 13, 21 to 71 is 51, and
    // 72 to 99 is 28, halved into 14 and 14. With 30000 draws the standard error of the 51 is
    // about 0.3 points, well inside its tolerance.
    EXPECT_NEAR(share(0, 2), 8, 1);
    EXPECT_NEAR(share(3, 5), 13, 1.2);
    EXPECT_NEAR(share(6, 8), 51, 1.5);
    EXPECT_NEAR(share(9, 9), 14, 1.2);
    EXPECT_NEAR(share(10, 10), 14, 1.2);
    // One iron kind on its own: a third of 51.
    EXPECT_NEAR(share(6, 6), 17, 1.2);
}
