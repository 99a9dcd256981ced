/*
 * Checks when the ad helper offers a video, what a watched one earns, and which game id the video
 * service is started with. Tests that call UseScripted plug in a service that records calls and is
 * ready when told; the others play through the house ads with the fixture's short timings. A
 * reward passes from the end of a video to the helper, waits there until a menu exists, and is
 * then read through the mediation manager. Time moves only when a test runs frames, so each wait
 * below has to cover a load or a video length.
 */
#include <gtest/gtest.h>

#include <set>

#include "AdsFixture.h"
#include "ads/AdHelper.h"
#include "ads/AdMediationManager.h"
#include "ads/VideoAdIntegration.h"
#include "core/Scene.h"
#include "game/ChallengeManager.h"

namespace {

// A video service whose placements are ready exactly when the test says.
struct ScriptedVideo : VideoAdService {
    // Showing a placement does not remove it from the set, so it stays ready until the test
    // changes the set.
    std::set<std::string> ready;
    std::vector<std::string> inits, shows;
    // Not owned and never called from here: no end of a video is reported, so a test has to change
    // the helper's state itself.
    std::vector<VideoAdListener*> listeners;
    void Initialize(const std::string& id) override { inits.push_back(id); }
    // Follows from the recorded calls, so clearing inits also makes the service count as not
    // initialised.
    bool IsInitialized() const override { return !inits.empty(); }
    bool IsReady(const std::string& p) const override { return ready.count(p) != 0; }
    void Show(const std::string& p) override { shows.push_back(p); }
    // The suffix tells the two overloads apart in the shared list.
    void Show(const std::string& p, const ShowOptions&) override { shows.push_back(p + "+options"); }
    void AddListener(VideoAdListener* l) override {
        if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) listeners.push_back(l);
    }
    void RemoveListener(VideoAdListener* l) override { std::erase(listeners, l); }
    void HideBanner() override {}
};

class AdHelperTest : public AdsTest {
protected:
    void TearDown() override {
        Registry::ResetAll();  // the helper goes while the scripted service is still plugged in
        // The service is a member of this fixture and dies with it, so its address must not stay
        // plugged in.
        AdServices::SetVideo(nullptr);
        AdsTest::TearDown();
    }
    void UseScripted() { AdServices::SetVideo(&video); }
    ScriptedVideo video;
};

TEST_F(AdHelperTest, RewardAvailabilityIsLatchedFromTheFirstReadyReportUntilTheVideoIsShown) {
    UseScripted();
    AdHelper& h = AdHelper::GetInstance();
    RunFrames(2);
    EXPECT_FALSE(h.CheckRewardAvailable());
    h.ShowRewardAd(false);  // nothing to show: nothing happens
    EXPECT_TRUE(video.shows.empty());
    video.ready = {"rewardedVideo", "video"};
    RunFrames(1);
    video.ready.clear();  // the service changes its mind: the flags stay
    RunFrames(5);
    EXPECT_TRUE(h.CheckRewardAvailable());
    EXPECT_TRUE(h.interstitialAvailable);
    h.ShowRewardAd(false);
    EXPECT_EQ(video.shows, std::vector<std::string>{"rewardedVideo"});
    EXPECT_FALSE(h.CheckRewardAvailable());
    EXPECT_FALSE(h.isRewardedPowerUp);
    EXPECT_EQ(video.listeners, std::vector<VideoAdListener*>{&h});
    h.ShowInterstitialAd();
    EXPECT_EQ(video.shows.back(), "video+options");
    EXPECT_FALSE(h.interstitialAvailable);
    // The scripted service reports no end of the video, so the active flag is taken down by hand.
    h.videoAdActive = false;
    video.ready = {"rewardedVideo"};
    RunFrames(2);
    // The placement has been ready for two frames, yet the flag that the showing used up does not
    // come back by itself.
    EXPECT_FALSE(h.CheckRewardAvailable());
    EXPECT_FALSE(h.rewardAvailable);
}

struct RetryCase {
    const char* name;
    bool watchToEnd;
    ChallengeManager::MATCH_TYPE kind;  // of the record left active by the match
    bool won;
    bool rewarded;  // the menu takes a retry reward
};
class RetryRewardTest : public AdHelperTest, public ::testing::WithParamInterface<RetryCase> {};

// Whether a video was watched is settled when it ends, but whether it earns a retry only when the
// menu takes it: a watched video after a won match is pending at first and still yields nothing.
TEST_P(RetryRewardTest, AWatchedRetryVideoWaitsForTheMenuAsARetryOfALostTournamentMatch) {
    const auto& c = GetParam();
    auto& challenges = ChallengeManager::GetInstance();
    if (c.kind != ChallengeManager::INVALID_CHALLENGE) {
        auto record = challenges.CreateNewChallenge(0.3f, TeamData::KKR, TeamData::MI, c.kind, TeamData::KKR);
        challenges.SetChallengeData(record);
        challenges.SetCurActiveChallenge(record);
        // Scoring exactly the target makes the record count as won; otherwise it stays lost with
        // no runs added.
        if (c.won) challenges.UpdateScore(record.runsToMake, false);
    }
    scene().CreateObject("VideoAds")->AddComponent<VideoAdIntegration>();
    AdHelper& h = AdHelper::GetInstance();
    RunSeconds(0.6f);
    ASSERT_TRUE(h.CheckRewardAvailable());
    h.ShowRewardAd(false);
    if (c.watchToEnd) {
        // Just past the 2 s video, so it has run out before the page is closed; the other branch
        // skips it half way.
        RunSeconds(2.1f);
        House().ClosePage();
    } else {
        RunSeconds(1.0f);
        House().SkipVideo();
    }
    RunFrames(1);
    EXPECT_EQ(h.HasPendingReward(), c.watchToEnd);
    // For a skipped video this is the one FINISHED report, and it comes after the video has
    // closed, so it must earn nothing either.
    h.OnVideoAdFinished("rewardedVideo", VideoAdListener::ShowResult::FINISHED);  // reported twice
    RunFrames(30);  // a scene load: it waits
    auto& m = AdMediationManager::GetInstance();
    // No frame runs between making the menu and the take below, so the menu cannot take the reward
    // first.
    MakeMenu();
    // The value names the kind of reward: false is the retry, while nullopt means that nothing was
    // earned.
    EXPECT_EQ(m.TakePendingReward(), c.rewarded ? std::optional<bool>(false) : std::nullopt);
    EXPECT_EQ(m.TakePendingReward(), std::nullopt);
    EXPECT_FALSE(m.HasPendingReward());
    EXPECT_EQ(Count("ad_rewarded"), c.rewarded ? 1 : 0);
    if (c.rewarded) {
        EXPECT_EQ(LastEvent("ad_rewarded")->value("kind", ""), "retry");
    }
    EXPECT_EQ(Count("ad_closed"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RetryRewardTest,
    ::testing::Values(RetryCase{"watched_lost_tournament", true, ChallengeManager::IPL, false, true},
                      RetryCase{"skipped", false, ChallengeManager::IPL, false, false},
                      RetryCase{"watched_won_tournament", true, ChallengeManager::IPL, true, false},
                      RetryCase{"watched_quick_challenge", true, ChallengeManager::QUICK_CHALLENGE, false, false},
                      RetryCase{"watched_no_challenge", true, ChallengeManager::INVALID_CHALLENGE, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The helper's own video is skipped first. That leaves it listening with no claim open when the
// next video runs to its end.
TEST_F(AdHelperTest, VideosOthersShowEarnTheHelperNothing) {
    AdHelper& h = AdHelper::GetInstance();
    VideoAdIntegration::InitializeWithGameId();
    RunSeconds(0.6f);
    h.ShowRewardAd(false);
    RunSeconds(1.0f);
    House().SkipVideo();
    RunSeconds(0.6f);
    // An inventory row plays the same placement itself; the helper is still a listener.
    House().Show("rewardedVideo");
    RunSeconds(2.1f);
    House().ClosePage();
    RunFrames(1);
    EXPECT_FALSE(h.HasPendingReward());
}

// The duplicate goes together with its object, whereas a second VideoAdIntegration removes just
// its component.
TEST_F(AdHelperTest, ASecondHelperTakesItsObjectAlong) {
    AdHelper& h = AdHelper::GetInstance();
    EXPECT_EQ(&AdHelper::GetInstance(), &h);
    EXPECT_EQ(h.gameObject()->Name(), "AdHelper");
    EXPECT_TRUE(h.gameObject()->KeptAcrossScenes());
    GameObject* other = scene().CreateObject("Other");
    other->AddComponent<AdHelper>();
    RunFrames(1);
    EXPECT_EQ(scene().Find("Other"), nullptr);
    EXPECT_EQ(AdHelper::Existing(), &h);
}

struct InitCase {
    const char* androidId;  // the setting, "" for none
    const char* gameId;
    const char* expect;
};

TEST_F(AdHelperTest, TheIntegrationInitialisesWithItsIdOrTheGamesOwn) {
    UseScripted();
    const InitCase cases[] = {{"", "", "3243001"}, {"", "7654321", "7654321"}, {"1111111", "", "1111111"},
                              {"bad", "", "3243001"}};
    for (const auto& c : cases) {
        video.inits.clear();
        // Settings outlive a pass: without this, the third case would still see 7654321 from the
        // second. The other key is overwritten on every pass.
        Application::GetInstance().settings.erase("ads-video-game-id");
        Set("ads-android-id", c.androidId);
        if (*c.gameId) Set("ads-video-game-id", c.gameId);
        GameObject* obj = SceneManager::GetInstance().Persistent().CreateObject("VideoAds");
        obj->AddComponent<VideoAdIntegration>();
        RunFrames(1);
        EXPECT_EQ(video.inits, std::vector<std::string>{c.expect}) << c.androidId << " " << c.gameId;
        // The copy must be gone before the next pass, or the next one would count as a duplicate
        // and initialise nothing.
        obj->Destroy();
        RunFrames(1);
    }
    // A second copy from a later scene removes itself and initialises nothing.
    video.inits.clear();
    auto* first = scene().CreateObject("A")->AddComponent<VideoAdIntegration>();
    auto* second = scene().CreateObject("B")->AddComponent<VideoAdIntegration>();
    RunFrames(1);
    EXPECT_EQ(video.inits.size(), 1u);
    EXPECT_EQ(VideoAdIntegration::Instance(), first);
    EXPECT_NE(first, second);
    EXPECT_EQ(scene().Find("B")->GetComponent<VideoAdIntegration>(), nullptr);
}

}  // namespace
