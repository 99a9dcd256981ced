/*
 * Follows the mediation manager through interstitials, rewarded videos and the banner, all served
 * by the house ads with the fixture's short timings. Tests move game time forward and then compare
 * the logged ad events with what is on the screen. A reward waits in the manager until a menu
 * controller takes it on its own frame, so making a menu or leaving it out decides whether the
 * reward is still pending. The manager is kept across scene loads, which is why rewards can wait
 * for a later menu and why copies placed by later scenes have to go.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdMediationManager.h"
#include "core/Scene.h"

namespace {

class AdMediationManagerTest : public AdsTest {
protected:
    // Settings that a test changes go in before this call, as the interstitial test does with
    // ads-fill.
    AdMediationManager& Start() {
        auto& m = AdMediationManager::GetInstance();
        RunFrames(1);  // Started: the service is initialised
        return m;
    }
    // A banner that was never built counts as hidden too, so false alone does not tell whether one
    // has loaded.
    bool BannerShown() const {
        GameObject* b = SceneManager::GetInstance().Find("HouseAds/Banner");
        return b && b->IsShown();
    }
};

struct InterstitialCase {
    const char* fill;
    bool shownOnSecondRequest;
    // Requests logged after both calls: a filled request leaves an ad for the second call, while
    // an unfilled one makes the second call ask again.
    int requested;
    int failed;
};
// Found by GoogleTest through overload lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.fill; }

class InterstitialRequestTest : public AdMediationManagerTest, public ::testing::WithParamInterface<InterstitialCase> {};

// With "ready" the first call requests, the load is done after 0.5 s and the second call shows:
// one request, no failure. With "missing" or "failing" each of the two calls requests and fails,
// which gives two of both.
TEST_P(InterstitialRequestTest, ARequestWithNothingReadyLoadsAndALaterOneShows) {
    const auto& c = GetParam();
    Set("ads-fill", c.fill);
    auto& m = Start();
    m.ShowInterstitialAd();
    RunFrames(1);
    EXPECT_EQ(House().OpenPage(), HouseAds::Page::NONE);  // nothing is shown now
    EXPECT_EQ(Count("ad_requested"), 1);
    RunSeconds(0.6f);
    m.ShowInterstitialAd();
    // Also gives a second request its 0.5 s to fail, so that both failures are counted.
    RunSeconds(0.6f);
    EXPECT_EQ(House().OpenPage() == HouseAds::Page::INTERSTITIAL, c.shownOnSecondRequest);
    EXPECT_EQ(Count("ad_shown"), c.shownOnSecondRequest ? 1 : 0);
    EXPECT_EQ(Count("ad_requested"), c.requested);
    EXPECT_EQ(Count("ad_failed"), c.failed);
}

INSTANTIATE_TEST_SUITE_P(Fills, InterstitialRequestTest,
                         ::testing::Values(InterstitialCase{"ready", true, 1, 0}, InterstitialCase{"missing", false, 2, 2},
                                           InterstitialCase{"failing", false, 2, 2}));

TEST_F(AdMediationManagerTest, OneViewEarnsOneRewardHoweverOftenItIsReported) {
    int grants = 0;
    MakeMenu()->SetPowerUpReward([&grants] { grants++; });
    auto& m = Start();
    RunSeconds(0.6f);
    ASSERT_TRUE(m.HasRewardedVideo());
    m.ShowRewardBasedVideo();
    EXPECT_FALSE(m.HasRewardedVideo());  // in use until the service fetches the next
    // The reward comes when the 2 s video has run out; the page need not be closed for it.
    RunSeconds(2.1f);
    m.OnRewardedVideoRewarded("rewardedvideo");  // the service reports it a second time
    RunFrames(3);  // the menu takes what waits on its frame
    EXPECT_EQ(grants, 1);
    m.OnRewardedVideoRewarded("rewardedvideo");  // and once more after the take
    RunFrames(3);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(m.TakePendingReward(), std::nullopt);
    EXPECT_FALSE(m.videoAdRewardRewarded);
    ASSERT_EQ(Count("ad_rewarded"), 1);
    EXPECT_EQ(LastEvent("ad_rewarded")->value("kind", ""), "powerup");
}

// The reward has to survive the time without a menu and a scene load, and then be granted once.
// The manager can carry it because it is not part of the scene that goes.
TEST_F(AdMediationManagerTest, ARewardThatArrivesWithoutAMenuWaitsForTheNextMenuAndIsTakenOnce) {
    auto& m = Start();  // a match runs: no menu controller takes rewards
    RunSeconds(0.6f);
    m.ShowRewardBasedVideo();
    RunSeconds(2.1f);
    House().ClosePage();
    RunFrames(30);
    EXPECT_TRUE(m.HasPendingReward());
    int grants = 0;
    SceneManager::GetInstance().Register("Menu", [&grants](Scene& s) {
        s.CreateObject("Menu")->AddComponent<MenuController>()->SetPowerUpReward([&grants] { grants++; });
    });
    SceneManager::GetInstance().LoadSceneAsync("Menu");
    // Enough frames for the load to finish and for the new menu to have its first frame, on which
    // it takes the reward.
    RunFrames(3);
    ASSERT_NE(MenuController::Instance(), nullptr);
    ASSERT_EQ(AdMediationManager::Instance(), &m);  // kept across the load
    // The new menu took it on its first frame, once.
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(m.TakePendingReward(), std::nullopt);
    EXPECT_FALSE(m.HasPendingReward());
    EXPECT_EQ(Count("ad_rewarded"), 1);
}

TEST_F(AdMediationManagerTest, TheBannerLoadsFourSecondsAfterStartOnce) {
    MakeMenu();
    auto& m = Start();
    // The delay is 4 s: nothing is requested after 3.9 s, one request is out after 4.1 s, and its
    // 0.5 s load is over by 4.7 s.
    RunSeconds(3.9f);
    EXPECT_EQ(Count("ad_requested"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(Count("ad_requested"), 1);
    RunSeconds(0.6f);
    EXPECT_TRUE(BannerShown());
    // With a banner already loaded, another call requests nothing.
    m.LoadBannerAd();
    EXPECT_EQ(Count("ad_requested"), 1);
    // The menu's screen changes: the quick-challenge selection hides it, home shows it.
    m.HideBannerAd();
    EXPECT_FALSE(BannerShown());
    m.ShowBannerAd();
    EXPECT_TRUE(BannerShown());
}

struct BannerCase {
    const char* name;
    bool menu;
    int qcBackground;  // 0 none, 1 hidden, 2 shown
    bool shown;
    bool hiddenBefore = false;  // the menu hid the banner before it loaded
};
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

class BannerLoadTest : public AdMediationManagerTest, public ::testing::WithParamInterface<BannerCase> {};

// Only the quick-challenge screen's background hides a fresh banner; with no menu it shows too.
TEST_P(BannerLoadTest, AFreshBannerHidesAtOnceOnlyOverTheQuickChallengeScreen) {
    const auto& c = GetParam();
    if (c.menu) MakeMenu();
    if (c.qcBackground) {
        // The two names together form the path given to QCScreenBG below.
        GameObject* qc = scene().CreateObject("QCScreen")->CreateChild("BG");
        qc->SetShown(c.qcBackground == 2);
    }
    auto& m = AdMediationManager::GetInstance();
    m.QCScreenBG = "QCScreen/BG";
    // No banner exists yet, so the manager has to remember the wish to hide until one loads.
    if (c.hiddenBefore) m.HideBannerAd();
    // Covers the 4 s delay and the 0.5 s load, with 0.2 s to spare.
    RunSeconds(4.7f);
    EXPECT_EQ(Count("ad_loaded"), 1);
    EXPECT_EQ(BannerShown(), c.shown);
    EXPECT_EQ(Count("ad_shown"), c.shown ? 1 : 0) << "logged shown only when it is";
    m.ShowBannerAd();  // back to the home screen
    EXPECT_TRUE(BannerShown());
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerLoadTest,
                         ::testing::Values(BannerCase{"home", true, 0, true}, BannerCase{"qc_hidden", true, 1, true},
                                           BannerCase{"qc_shown", true, 2, false},
                                           BannerCase{"no_menu", false, 0, true},
                                           BannerCase{"hidden_by_the_menu", true, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationManagerTest, ACopyPlacedByALaterSceneRemovesItselfAndTheFirstStays) {
    SceneManager::GetInstance().Register("Menu", [](Scene& s) {
        // Each load of this scene places another manager, so the second load produces the
        // duplicate.
        s.CreateObject("Ads")->AddComponent<AdMediationManager>();
        s.CreateObject("Menu")->AddComponent<MenuController>();
    });
    SceneManager::GetInstance().LoadScene("Menu");
    RunFrames(1);
    AdMediationManager* first = AdMediationManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->KeptAcrossScenes());
    SceneManager::GetInstance().LoadScene("Menu");
    RunFrames(1);
    EXPECT_EQ(AdMediationManager::Instance(), first);
    // Just the component removes itself; the object that the scene placed stays.
    EXPECT_EQ(SceneManager::GetInstance().Active()->Find("Ads")->GetComponent<AdMediationManager>(), nullptr);
    // Still subscribed once: one reward report, one reward.
    RunSeconds(0.6f);
    first->ShowRewardBasedVideo();
    RunSeconds(2.1f);
    EXPECT_EQ(Count("ad_rewarded"), 1);  // the menu took it once
    EXPECT_FALSE(first->HasPendingReward());
}

}  // namespace
