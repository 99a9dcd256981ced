/*
 * Runs the house ads on the engine's frame loop and checks three things: the events listeners
 * hear, the state the service reports and the objects shown in the scene. A test changes settings,
 * calls Init for the mediation side or Initialize for the video placements, starts a load or a
 * show, and then runs frames. Events reach listeners in a later frame, not inside the call that
 * caused them, so checks on the recorder come after at least one frame. One recorder listens on
 * both sides, which puts mediation and video events into a single ordered list. The event queue is
 * also tested alone, without the engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AdsFixture.h"
#include "ads/AdMediationManager.h"
#include "ads/AdConfig.h"
#include "core/DrawLayer.h"
#include "core/Scene.h"
#include "ui/Widgets.h"

namespace {

// Writes down every event it receives, in order.
struct Recorder : AdMediationListener, VideoAdListener {
    // Any argument follows the name after a colon, so a test can compare the whole text or just
    // its beginning.
    std::vector<std::string> got;
    void OnInterstitialReady() override { got.push_back("interstitial_ready"); }
    void OnInterstitialLoadFailed(const std::string& e) override { got.push_back("interstitial_load_failed:" + e); }
    void OnInterstitialShowFailed(const std::string& e) override { got.push_back("interstitial_show_failed:" + e); }
    void OnInterstitialClosed() override { got.push_back("interstitial_closed"); }
    void OnRewardedVideoClosed() override { got.push_back("rewarded_closed"); }
    void OnRewardedVideoRewarded(const std::string& p) override { got.push_back("rewarded:" + p); }
    void OnRewardedVideoShowFailed(const std::string& e) override { got.push_back("rewarded_show_failed:" + e); }
    void OnBannerLoaded() override { got.push_back("banner_loaded"); }
    void OnBannerLoadFailed(const std::string& e) override { got.push_back("banner_load_failed:" + e); }
    void OnBannerClicked() override { got.push_back("banner_clicked"); }
    void OnBannerScreenPresented() override { got.push_back("banner_presented"); }
    void OnBannerScreenDismissed() override { got.push_back("banner_dismissed"); }
    void OnVideoAdReady(const std::string& p) override { got.push_back("ready:" + p); }
    void OnVideoAdError(const std::string& m) override { got.push_back("error:" + m); }
    void OnVideoAdStart(const std::string& p) override { got.push_back("start:" + p); }
    void OnVideoAdFinished(const std::string& p, ShowResult r) override {
        got.push_back("finished:" + p + ":" + ToString(r));
    }
    // Ignores position and count, so tests that care about either compare the whole list. The
    // colon in a prefix matters: "rewarded:" finds a reward but not "rewarded_closed".
    bool Has(const std::string& prefix) const {
        for (auto& g : got)
            if (g.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

class HouseAdsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The recorder joins both lists before a test starts the service, so events caused by the
        // start itself are recorded too.
        House().Subscribe(&rec);
        House().AddListener(&rec);
    }
    void TearDown() override {
        // The service is a singleton and the recorder is a member of the fixture, so it has to
        // leave both lists before the fixture object goes, or the service would keep dangling
        // pointers.
        House().Unsubscribe(&rec);
        House().RemoveListener(&rec);
        AdsTest::TearDown();
    }
    // Besides making the units usable, this sets a rewarded video loading. Interstitials and
    // banners wait for their own load calls.
    void InitMediation() {
        House().Init("7c0ffee42", {AdConfig::kUnitRewardedVideo, AdConfig::kUnitInterstitial, AdConfig::kUnitBanner});
    }
    Recorder rec;
};

struct LoadCase {
    const char* kind;  // "interstitial" or "banner"
    const char* fill;
    const char* expect;  // first event, by prefix
    // Expected answer of BannerShown or IsInterstitialReady once the load time is over.
    bool loaded;
};
// GoogleTest calls this to name the case in its output in place of a dump of the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.kind << " " << c.fill; }

class HouseAdsLoadTest : public HouseAdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(HouseAdsLoadTest, ALoadEndsAfterTheLoadTimeWithTheEventOfItsFill) {
    const auto& c = GetParam();
    Set("ads-fill", c.fill);
    InitMediation();
    bool banner = std::string(c.kind) == "banner";
    if (banner) House().LoadBanner(AdMediationService::BannerSize::STANDARD, AdMediationService::BannerPosition::BOTTOM);
    else House().LoadInterstitial();
    // 24 frames, short of the 0.5 s load; the 12 frames further down bring it to 0.6 s and past
    // it.
    RunSeconds(0.4f);
    // The streamed part is evaluated when the check fails, and then the list has a first element.
    EXPECT_TRUE(rec.got.empty()) << rec.got.front();
    RunSeconds(0.2f);
    // Exactly one, although the rewarded video has been loading alongside: the end of its load
    // adds no event to this list.
    ASSERT_EQ(rec.got.size(), 1u);
    EXPECT_EQ(rec.got[0].rfind(c.expect, 0), 0u) << rec.got[0];
    EXPECT_EQ(banner ? House().BannerShown() : House().IsInterstitialReady(), c.loaded);
    // The banner object exists in the interstitial cases too, hidden, so the lookup can be used
    // without a null check.
    EXPECT_EQ(SceneManager::GetInstance().Find("HouseAds/Banner")->IsShown(), banner && c.loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, HouseAdsLoadTest,
    ::testing::Values(LoadCase{"interstitial", "ready", "interstitial_ready", true},
                      LoadCase{"interstitial", "missing", "interstitial_load_failed:no fill", false},
                      LoadCase{"interstitial", "failing", "interstitial_load_failed:house ads: server error", false},
                      LoadCase{"banner", "ready", "banner_loaded", true},
                      LoadCase{"banner", "missing", "banner_load_failed:no fill", false},
                      LoadCase{"banner", "failing", "banner_load_failed:house ads: server error", false}));

TEST_F(HouseAdsTest, AKindsOwnFillSettingWinsOverTheGeneralOne) {
    Set("ads-fill", "failing");
    // The key for one kind is the general key plus the kind's name. Interstitial and rewarded
    // video have no key of their own here and fall back to "failing".
    Set("ads-fill-banner", "ready");
    InitMediation();
    House().LoadBanner(AdMediationService::BannerSize::STANDARD, AdMediationService::BannerPosition::BOTTOM);
    House().LoadInterstitial();
    RunSeconds(0.6f);
    EXPECT_TRUE(House().BannerShown());
    EXPECT_TRUE(rec.Has("interstitial_load_failed"));
    EXPECT_FALSE(House().IsRewardedVideoAvailable());
}

TEST_F(HouseAdsTest, AMissingRewardedVideoComesOnceTheServiceHasOneAgain) {
    Set("ads-fill", "missing");
    Set("ads-retry-seconds", "1");
    InitMediation();
    // The first load comes up empty after about 0.5 s, so this point lies inside the 1 s retry
    // wait and the fill set next can count for the following load alone.
    RunSeconds(1.0f);
    EXPECT_FALSE(House().IsRewardedVideoAvailable());
    Set("ads-fill", "ready");
    RunSeconds(1.0f);  // the retry wait, then a load
    EXPECT_FALSE(House().IsRewardedVideoAvailable());
    // An empty load of 0.5 s, a wait of 1 s and a new load of 0.5 s make about 2 s; at 2.6 s there
    // is room for the frames between them.
    RunSeconds(0.6f);
    EXPECT_TRUE(House().IsRewardedVideoAvailable());
}

TEST_F(HouseAdsTest, AnInterstitialThatFailsToPlayIsUsedUpAndShowsNothing) {
    InitMediation();
    House().LoadInterstitial();
    RunSeconds(0.6f);
    ASSERT_TRUE(House().IsInterstitialReady());
    // The fill is consulted again at the show, so an ad that loaded well can still fail to play.
    // Changing it does not touch the ad that is already loaded.
    Set("ads-fill-interstitial", "failing");
    House().ShowInterstitial();
    RunFrames(1);
    EXPECT_EQ(House().OpenPage(), HouseAds::Page::NONE);
    EXPECT_TRUE(rec.Has("interstitial_show_failed"));
    EXPECT_FALSE(House().IsInterstitialReady());
}

TEST_F(HouseAdsTest, TheInterstitialCoversTheGameAndClosesOnlyAfterItsDelay) {
    // A pop-up of the screen below, in the highest layer a screen uses.
    GameObject* popup = scene().CreateObject("Popup");
    popup->SetDrawLayer(DrawLayer::Popups);
    // Gives the pop-up a graphic for the hit test to find; without one the check on the topmost
    // object would pass whatever the layers were.
    popup->AddComponent<Image>();
    InitMediation();
    House().LoadInterstitial();
    RunSeconds(0.6f);
    House().ShowInterstitial();
    RunFrames(1);
    ASSERT_EQ(House().OpenPage(), HouseAds::Page::INTERSTITIAL);
    EXPECT_TRUE(AdMediationManager::IsAdOnScreen());
    Graphic* top = UiEvents::GetInstance().HitTest({0, 0});
    ASSERT_NE(top, nullptr);
    // Compares the beginning of the path, since the hit may land on a child of the page.
    EXPECT_EQ(top->gameObject()->Path().rfind("HouseAds/Page", 0), 0u) << top->gameObject()->Path();
    GameObject* close = SceneManager::GetInstance().Find("HouseAds/Page/BtnClose");
    EXPECT_FALSE(close->IsShown());
    House().ClosePage();  // too early: nothing happens
    EXPECT_EQ(House().OpenPage(), HouseAds::Page::INTERSTITIAL);
    // Together with the frame run after the show this is 61 frames, one more than the 1 s delay
    // needs.
    RunSeconds(1.0f);
    ASSERT_TRUE(close->IsShown());
    // Goes through the button and not ClosePage, which covers the button's handler as well.
    close->GetComponent<Button>()->Click();
    EXPECT_EQ(House().OpenPage(), HouseAds::Page::NONE);
    EXPECT_FALSE(AdMediationManager::IsAdOnScreen());
    EXPECT_FALSE(rec.Has("interstitial_closed"));  // events come in a frame, not inside the call
    RunFrames(1);
    EXPECT_TRUE(rec.Has("interstitial_closed"));
    EXPECT_FALSE(SceneManager::GetInstance().Find("HouseAds/Page")->IsShown());
}

TEST_F(HouseAdsTest, TheRewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    InitMediation();
    RunSeconds(0.6f);
    ASSERT_TRUE(House().IsRewardedVideoAvailable());
    House().ShowRewardedVideo();
    RunSeconds(1.0f);
    // Half of the 2 s video has run; the tolerance of 0.05 s is three frames.
    EXPECT_NEAR(House().VideoSecondsLeft(), 1.0f, 0.05f);
    EXPECT_FALSE(House().CloseButtonShown());
    EXPECT_FALSE(rec.Has("rewarded:"));
    // Now 2.1 s in, past the end. The reward is due when the video ends, while the page is still
    // open.
    RunSeconds(1.1f);
    EXPECT_TRUE(rec.Has("rewarded:rewardedvideo"));
    EXPECT_TRUE(House().CloseButtonShown());
    House().ClosePage();
    RunFrames(1);
    EXPECT_TRUE(rec.Has("rewarded_closed"));

    // The next video comes by itself; skipping it earns nothing.
    rec.got.clear();
    // No load call is made: closing the page is enough to start the 0.5 s load of the next video.
    RunSeconds(0.6f);
    ASSERT_TRUE(House().IsRewardedVideoAvailable());
    House().ShowRewardedVideo();
    RunSeconds(1.0f);
    SceneManager::GetInstance().Find("HouseAds/Page/Video/BtnSkip")->GetComponent<Button>()->Click();
    // Runs to 3 s after the show, beyond the 2 s at which the video would have ended, so a reward
    // given late would appear in the list.
    RunSeconds(2.0f);
    EXPECT_EQ(rec.got, std::vector<std::string>{"rewarded_closed"});
}

TEST_F(HouseAdsTest, TheBannerPromotionPageReportsClickAndDismiss) {
    InitMediation();
    House().LoadBanner(AdMediationService::BannerSize::STANDARD, AdMediationService::BannerPosition::BOTTOM);
    RunSeconds(0.6f);
    SceneManager::GetInstance().Find("HouseAds/Banner")->GetComponent<Button>()->Click();
    EXPECT_EQ(House().OpenPage(), HouseAds::Page::PROMO);
    House().ClosePage();
    RunFrames(1);
    // No frame runs between the click and ClosePage, so the last three events arrive together and
    // the list fixes their order.
    EXPECT_EQ(rec.got, (std::vector<std::string>{"banner_loaded", "banner_clicked", "banner_presented", "banner_dismissed"}));
}

TEST_F(HouseAdsTest, AutoCloseEndsAnOpenAdByItself) {
    Set("ads-auto-close", "0.5");
    InitMediation();
    House().LoadInterstitial();
    RunSeconds(0.6f);
    House().ShowInterstitial();
    RunSeconds(1.1f);  // the close delay of 1 s comes before the auto close
    // The two times overlap and do not add up: 1 s plus 0.5 s would leave the page open at 1.1 s.
    EXPECT_EQ(House().OpenPage(), HouseAds::Page::NONE);
}

TEST(AdEventQueueTest, EventsRunInPostedOrderAndOnesPostedWhileDrainingWaitForTheNextDrain) {
    AdEventQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] {
        ran.push_back(2);
        // Posted while event 3 is still waiting. Leaving it for the next drain means an event that
        // posts another cannot keep one drain going forever.
        queue.Post([&] { ran.push_back(4); });
    });
    queue.Post([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(queue.Empty());
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(queue.Empty());
}

TEST_F(HouseAdsTest, EventsOfOneCallArriveInTheNextFrameInTheOrderTheyHappened) {
    InitMediation();
    House().LoadBanner(AdMediationService::BannerSize::STANDARD, AdMediationService::BannerPosition::BOTTOM);
    House().LoadInterstitial();
    House().ShowRewardedVideo();  // nothing loaded yet: fails
    House().ShowInterstitial();
    EXPECT_TRUE(rec.got.empty());
    RunFrames(1);
    // Just the two refused shows; both loads need 0.5 s and are still running.
    ASSERT_EQ(rec.got.size(), 2u);
    EXPECT_EQ(rec.got[0].rfind("rewarded_show_failed:", 0), 0u);
    EXPECT_EQ(rec.got[1].rfind("interstitial_show_failed:", 0), 0u);
    // The banner was asked for first, yet the interstitial reports first, so the order of the load
    // calls does not decide this.
    RunSeconds(0.6f);
    // The loads end in one step, in the order the service steps them.
    EXPECT_EQ(std::vector<std::string>(rec.got.begin() + 2, rec.got.end()),
              (std::vector<std::string>{"interstitial_ready", "banner_loaded"}));
}

// A listener destroyed without leaving the list is never called.
struct ListeningComponent : Component, AdMediationListener {
    // Points to a counter outside the component, so the count can be read after the component is
    // gone.
    int* calls = nullptr;
    void OnInterstitialReady() override { ++*calls; }
};

TEST_F(HouseAdsTest, AListenerComponentDestroyedWithoutLeavingIsNotCalled) {
    int calls = 0;
    GameObject* obj = scene().CreateObject("Listener");
    auto* l = obj->AddComponent<ListeningComponent>();
    l->calls = &calls;
    House().Subscribe(l);
    InitMediation();
    House().LoadInterstitial();
    // Destroyed while the load is running, so the listener is gone by the time the event is due.
    obj->Destroy();
    RunSeconds(0.6f);
    EXPECT_EQ(calls, 0);
    // Shows that the event was sent, so the count of zero does not come from a load that failed to
    // finish.
    EXPECT_TRUE(rec.Has("interstitial_ready"));
}

TEST_F(HouseAdsTest, TheAdsStayOverTheGameAcrossSceneLoads) {
    InitMediation();
    House().LoadBanner(AdMediationService::BannerSize::STANDARD, AdMediationService::BannerPosition::BOTTOM);
    RunSeconds(0.6f);
    // The new scene builds nothing, so a banner found after the load must have outlived the old
    // scene.
    SceneManager::GetInstance().Register("Other", [](Scene&) {});
    SceneManager::GetInstance().LoadScene("Other");
    RunFrames(2);
    ASSERT_NE(SceneManager::GetInstance().Find("HouseAds/Banner"), nullptr);
    EXPECT_TRUE(SceneManager::GetInstance().Find("HouseAds/Banner")->IsShown());
}

// Ready and error are not opposites: a missing fill gives neither.
struct VideoCase {
    const char* gameId;
    const char* fill;
    bool initialised;
    bool ready;
    bool error;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << "'" << c.gameId << "' " << c.fill; }

class HouseVideoTest : public HouseAdsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(HouseVideoTest, PlacementsFollowTheGameIdAndTheFill) {
    const auto& c = GetParam();
    Set("ads-fill", c.fill);
    House().Initialize(c.gameId);
    RunSeconds(0.6f);
    EXPECT_EQ(House().IsInitialized(), c.initialised);
    EXPECT_EQ(House().IsReady("rewardedVideo"), c.ready);
    EXPECT_EQ(House().IsReady("video"), c.ready);
    EXPECT_EQ(rec.Has("ready:rewardedVideo"), c.ready);
    EXPECT_EQ(rec.Has("error:"), c.error);
}

// An id with eight digits or with a letter in it is refused with an error even though the fill is
// ready. With an accepted id the fill decides, and "failing" leaves the service initialised.
INSTANTIATE_TEST_SUITE_P(Ids, HouseVideoTest,
                         ::testing::Values(VideoCase{"3243001", "ready", true, true, false},
                                           VideoCase{"3243001", "missing", true, false, false},
                                           VideoCase{"3243001", "failing", true, false, true},
                                           VideoCase{"", "ready", false, false, true},
                                           VideoCase{"32430011", "ready", false, false, true},
                                           VideoCase{"32a3001", "ready", false, false, true}));

TEST_F(HouseAdsTest, AVideoPlacementReportsItsResultToListenersAndTheShowCallback) {
    House().Initialize("3243001");
    RunSeconds(0.6f);
    std::vector<VideoAdListener::ShowResult> results;
    VideoAdService::ShowOptions opts;
    // Captures the list by reference, so the list has to live until the show has reported its
    // result.
    opts.resultCallback = [&](VideoAdListener::ShowResult r) { results.push_back(r); };
    House().Show("rewardedVideo", opts);
    RunSeconds(2.1f);
    House().SkipVideo();  // once finished, skip is the same as close
    RunFrames(1);
    EXPECT_TRUE(rec.Has("start:rewardedVideo"));
    EXPECT_TRUE(rec.Has("finished:rewardedVideo:finished"));
    EXPECT_EQ(results, std::vector<VideoAdListener::ShowResult>{VideoAdListener::ShowResult::FINISHED});
    // Not ready again until it has loaded anew: a show now fails at once.
    House().Show("rewardedVideo");
    // One frame is far less than a load, so no new video can be there. The refused show still
    // reports an end, with the result "failed", and opens no page.
    RunFrames(1);
    EXPECT_TRUE(rec.Has("finished:rewardedVideo:failed"));
    EXPECT_EQ(House().OpenPage(), HouseAds::Page::NONE);
}

}  // namespace
