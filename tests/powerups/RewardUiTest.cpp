#include <gtest/gtest.h>

#include <numeric>

#include "RewardUiFixture.h"
#include "art/PowerUpPictures.h"
#include "powerups/RewardGrant.h"
#include "ui/UiBuild.h"

namespace {

// Sum over all kinds. When one kind and this total both rise by the same amount, the other kinds
// together have not changed.
int Total() {
    int sum = 0;
    for (int id = 0; id < PowerUpData::TOTAL_PW; id++)
        sum += PowerUpData::GetInstance().GetPowerUpCount(static_cast<PowerUpData::PW_ID>(id));
    return sum;
}

struct DrawCase {
    // Becomes the end of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::deque<int> draws;  // the reward draw's random integers
    PowerUpData::PW_ID earned;
};

class OfferVideoTest : public RewardUiTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(OfferVideoTest, OneVideoAddsExactlyOnePowerUpShowsItsIconClosesTheOfferAndBringsBackTheOpener) {
    const auto& c = GetParam();
    RunSeconds(0.6f);  // the first video has loaded
    ASSERT_TRUE(Ui().RewardPopUpBTN->interactable);
    // Both are read before the video, as the base for the +1 checks below.
    const int before = Count(c.earned), total = Total();

    Ui().RewardPopUpBTN->Click();
    Settle();
    EXPECT_TRUE(Shown(Ui().RewardAdPop));
    EXPECT_FALSE(Shown(Ui().RewardPopUpBTN->gameObject())) << "the opener hides while the offer is open";
    ASSERT_TRUE(Ui().offer->BtnShowAd->interactable);
    // The draw happens when the reward is granted, so the integers have to be in place before the
    // video is watched.
    Random::GetInstance().ScriptInts(c.draws);
    Ui().offer->BtnShowAd->Click();
    // The page is open as soon as the click returns; no frame has to run first.
    EXPECT_EQ(House().OpenPage(), HouseAds::Page::REWARDED_VIDEO);
    WatchToTheEnd();

    EXPECT_EQ(Count(c.earned), before + 1);
    EXPECT_EQ(Total(), total + 1);
    EXPECT_FALSE(Shown(Ui().RewardAdPop));
    EXPECT_TRUE(Shown(Ui().RewardPopUpBTN->gameObject()));
    EXPECT_TRUE(Shown(Ui().rewardPanel));
    // Checked first, because two null sprites would satisfy the comparison that follows.
    ASSERT_NE(PowerUpData::GetInstance().GetIconSprite(c.earned), nullptr);
    EXPECT_EQ(Ui().RewardResultIcon->sprite, PowerUpData::GetInstance().GetIconSprite(c.earned));
    // Stops the test unless there is exactly one event, so the pointer read below is there to use.
    ASSERT_EQ(Events("powerup_granted"), 1);
    const auto* e = LastEvent("powerup_granted");
    // The default is -1 because 0 is a real id, GOLD_STRENGTH, and would hide a missing field.
    EXPECT_EQ(e->value("pwid", -1), static_cast<int>(c.earned));
    EXPECT_EQ(e->value("amount", 0), 1);
    EXPECT_EQ(e->value("count", 0), before + 1);
    EXPECT_EQ(e->value("source", ""), "offer");
    EXPECT_EQ(LastEvent("ad_rewarded")->value("kind", ""), "powerup");

    // Once up, the panel's OK closes it (a close while it still rises is undone by its arrival).
    Settle();
    ButtonOf(Ui().rewardPanel, "Card/BtnOk")->Click();
    Settle();
    EXPECT_FALSE(Shown(Ui().rewardPanel));
}

// Takes the top r of gold, silver and iron (7, 20, 71) and both ends of the last grade (72, 99).
// For example {20, 59} is silver, and 59 is still below the 60 where timing begins, so it gives
// accuracy.
INSTANTIATE_TEST_SUITE_P(Draws, OfferVideoTest,
                         ::testing::Values(DrawCase{"gold", {7, 0}, PowerUpData::GOLD_STRENGTH},
                                           DrawCase{"silver", {20, 59}, PowerUpData::SILVER_ACCURACY},
                                           DrawCase{"iron", {71, 60}, PowerUpData::IRON_TIMING},
                                           DrawCase{"super_shot", {72, 49}, PowerUpData::SUPER_SHOT},
                                           DrawCase{"reverse_ball", {99, 50}, PowerUpData::REVERSE_BALL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardUiTest, WithNoVideoReadyNeitherButtonIsUsableAndTheOpenerComesBackWhenOneIs) {
    // Set before the first load has finished, so that load brings no video.
    Set("ads-fill-rewarded", "missing");
    RunSeconds(0.6f);
    EXPECT_FALSE(Ui().RewardPopUpBTN->interactable);
    Ui().RewardPopUpBTN->Click();  // unusable: nothing opens
    RunFrames(2);
    EXPECT_FALSE(Shown(Ui().RewardAdPop));
    // Opens the offer without going through the opener, whose own click is ignored at this point.
    Ui().OpenRewardAdPopUp();  // the menu may still open it
    Settle();
    EXPECT_FALSE(Ui().offer->BtnShowAd->interactable);
    Ui().offer->BtnShowAd->Click();
    RunFrames(2);
    EXPECT_EQ(House().OpenPage(), HouseAds::Page::NONE);

    Set("ads-fill-rewarded", "ready");
    // Long enough for the 1 s retry wait and a 0.5 s load.
    RunSeconds(1.6f);  // the service tries again by itself
    EXPECT_TRUE(Ui().RewardPopUpBTN->interactable);
    EXPECT_FALSE(Ui().offer->BtnShowAd->interactable) << "decided once per opening";
    // Closing and opening again is what makes the offer look afresh for a video, so its button
    // becomes usable below.
    Ui().offer->Close();
    Settle();
    EXPECT_FALSE(Shown(Ui().RewardAdPop));
    EXPECT_TRUE(Shown(Ui().RewardPopUpBTN->gameObject()));
    Ui().RewardPopUpBTN->Click();
    Settle();
    EXPECT_TRUE(Ui().offer->BtnShowAd->interactable);
    EXPECT_EQ(Events("powerup_granted"), 0);
}

TEST_F(RewardUiTest, AVideoThatFinishesAfterItsOfferWasClosedGrantsNothing) {
    struct Way {
        const char* name;
        // A plain function pointer, so the lambdas below may not capture anything and get the UI
        // as an argument.
        void (*close)(MenuRewardUi&);
    };
    // Both ways must drop the claim on the running video. The second skips the offer's own Close,
    // so the offer has to notice that it was merely hidden.
    const Way ways[] = {
        {"its close control", [](MenuRewardUi& ui) { ui.offer->Close(); }},
        {"a plain hide (the back key)", [](MenuRewardUi& ui) { ui.RewardAdPop->SetShown(false); }},
    };
    for (const Way& way : ways) {
        // Each round used up a video, so the next one needs time to load.
        RunSeconds(0.6f);
        const int total = Total();
        Ui().RewardPopUpBTN->Click();
        Settle();
        Ui().offer->BtnShowAd->Click();
        way.close(Ui());  // while the video plays
        WatchToTheEnd();
        Settle();
        EXPECT_EQ(Total(), total) << way.name;
        // The count runs over both rounds and has to stay at 0 throughout.
        EXPECT_EQ(Events("powerup_granted"), 0) << way.name;
        EXPECT_FALSE(Shown(Ui().rewardPanel)) << way.name;
        EXPECT_FALSE(Shown(Ui().RewardAdPop)) << way.name;
        EXPECT_TRUE(Shown(Ui().RewardPopUpBTN->gameObject())) << way.name << ": the opener is back";
    }
    // The next video from the offer earns again.
    RunSeconds(0.6f);
    const int total = Total();
    OpenOfferAndWatch();
    EXPECT_EQ(Total(), total + 1);
}

// The panel only displays the reward. Without it the count must still rise, the event must still
// be logged and the offer must still close.
TEST_F(RewardUiTest, AnOfferWhoseRewardPanelHasGoneStillGrantsAndLeavesTheFreedPanelAlone) {
    RunSeconds(0.6f);
    const int total = Total();
    Ui().rewardPanel->Destroy();
    // Objects made after it may take its memory: the offer must not mistake one for its panel.
    for (int i = 0; i < 8; i++) ui::AddImage(Ui().RewardAdPop->Parent(), "Filler" + std::to_string(i), {0, 0}, {8, 8});
    Settle();
    Ui().RewardPopUpBTN->Click();
    Settle();
    // Two zeros draw GOLD_STRENGTH.
    Random::GetInstance().ScriptInts({0, 0});
    Ui().offer->BtnShowAd->Click();
    WatchToTheEnd();
    Settle();
    EXPECT_EQ(Total(), total + 1);
    EXPECT_EQ(Events("powerup_granted"), 1);
    EXPECT_FALSE(Shown(Ui().RewardAdPop));
}

// The reward outlives the menu: it waits in AdMediationManager until a menu's frame takes it. The
// new menu's offer grants it without ever having been opened.
TEST_F(RewardUiTest, ARewardArrivingDuringASceneLoadIsGrantedOnceByTheNextMenu) {
    RunSeconds(0.6f);
    const int total = Total();
    Ui().RewardPopUpBTN->Click();
    Settle();
    Ui().offer->BtnShowAd->Click();
    // Half of the 2 s video, so it is still playing when the scene changes.
    RunSeconds(1.0f);
    // The menu goes away (a match loads) while the video plays; the reward comes with no menu.
    SceneManager::GetInstance().Register("Elsewhere", [](Scene& s) { s.CreateObject("Game"); });
    SceneManager::GetInstance().LoadScene("Elsewhere");
    // The old menu went with its scene, so Ui() must not be used until the \"Menu\" builder
    // registered by the fixture sets this pointer again.
    menu = nullptr;
    WatchToTheEnd();
    RunFrames(10);
    // Finished and closed, but with no menu to take it the reward stays pending and no count
    // changes.
    EXPECT_TRUE(AdMediationManager::GetInstance().HasPendingReward());
    EXPECT_EQ(Total(), total);
    SceneManager::GetInstance().LoadSceneAsync("Menu");
    RunFrames(5);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Total(), total + 1);
    EXPECT_EQ(Events("powerup_granted"), 1);
    EXPECT_EQ(LastEvent("powerup_granted")->value("source", ""), "offer");
    EXPECT_TRUE(Shown(Ui().rewardPanel));
    EXPECT_NE(Ui().RewardResultIcon->sprite, nullptr) << "the new menu's rows registered the icons";
    // Half a second more of menu frames, to show that taking the reward also cleared it.
    RunFrames(30);
    EXPECT_EQ(Events("powerup_granted"), 1);
}

// Rows -----------------------------------------------------------------------------------------

class RowTest : public RewardUiTest {
protected:
    void OpenInventory() {
        Ui().InventoryBTN->Click();
        Settle();
    }
    static std::string CounterOf(PowerUpRow* r) { return r->CounterLabel->text; }
    // The row's watch control, then a video of the video-ad service that ends so.
    void WatchOnRow(PowerUpRow* r, bool toTheEnd) {
        ButtonOf(r->gameObject(), "BtnWatch")->Click();
        RunSeconds(1.1f);  // the service starts, its placement loads, the row checks twice a second
        // A failure here ends only this helper, not the test that called it.
        ASSERT_EQ(House().OpenPage(), HouseAds::Page::REWARDED_VIDEO);
        EXPECT_TRUE(AdMediationManager::IsAdOnScreen()) << "a video of the video-ad service covers the game";
        if (toTheEnd) {
            WatchToTheEnd();
        } else {
            // Well short of the 2 s, so the video ends as skipped and not as finished.
            RunSeconds(0.5f);
            House().SkipVideo();
            RunFrames(2);
        }
    }
};

// The label shows the videos still needed, AdsNeededToShow minus AdViewed: 3, 2, 1, 0. The third
// video grants five and sets AdViewed back to 0.
TEST_F(RowTest, ThreeFinishedVideosCountDownThenGrantFiveAndAFourthCountsOnlyIfTheRowAsksAnew) {
    OpenInventory();
    PowerUpRow* r = Row(PW::GOLD_STRENGTH);
    ASSERT_EQ(r->AdsNeededToShow, 3);
    EXPECT_EQ(CounterOf(r), "3");
    const int before = Count(PW::GOLD_STRENGTH);
    for (const char* left : {"2", "1"}) {
        WatchOnRow(r, true);
        EXPECT_EQ(CounterOf(r), left);
        EXPECT_TRUE(Shown(Ui().PW_Inventory));
        // The row stops waiting once a result has come in, so a second report for the same video
        // must not lower the label again.
        r->OnVideoAdFinished("rewardedVideo", VideoAdListener::ShowResult::FINISHED);  // reported again
        EXPECT_EQ(CounterOf(r), left) << "one video counts once";
    }
    WatchOnRow(r, true);
    // The label keeps its 0 after the grant although AdViewed is back at 0; it reads 3 again only
    // after the inventory is reopened below.
    EXPECT_EQ(CounterOf(r), "0");
    EXPECT_EQ(r->AdViewed, 0);
    EXPECT_EQ(Count(PW::GOLD_STRENGTH), before + 5);
    EXPECT_EQ(r->CountText->text, std::to_string(before + 5));
    const auto* e = LastEvent("powerup_granted");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value("amount", 0), 5);
    EXPECT_EQ(e->value("source", ""), "row");
    EXPECT_EQ(e->value("count", 0), before + 5);
    Settle();
    EXPECT_FALSE(Shown(Ui().PW_Inventory)) << "the inventory closes";
    EXPECT_TRUE(Shown(Ui().RewardResult->RewardPopup->gameObject()));
    EXPECT_EQ(Ui().RewardResult->ItemInfo->text, "You added 5 Golden Strength to your inventory");

    // A fourth video that the row did not ask for does not reach it.
    OpenInventory();
    RunSeconds(0.6f);
    // Started past the row, so the row is not waiting and its label stays at 3.
    House().Show("rewardedVideo");
    WatchToTheEnd();
    EXPECT_EQ(r->AdViewed, 0);
    EXPECT_EQ(CounterOf(r), "3");
    WatchOnRow(r, true);  // asking anew counts from 0 again
    EXPECT_EQ(CounterOf(r), "2");
    // Still the one grant from before: the new round stands at one video of three.
    EXPECT_EQ(Events("powerup_granted"), 1);
}

TEST_F(RowTest, ASkippedVideoCountsForNothingButRefreshesTheCount) {
    OpenInventory();
    PowerUpRow* r = Row(PW::SILVER_TIMING);
    // A marker text: if it is gone afterwards, the row has rewritten its count.
    r->CountText->text = "stale";
    WatchOnRow(r, false);
    EXPECT_EQ(r->AdViewed, 0);
    // Silver needs two videos, and a skipped one leaves both to be watched.
    EXPECT_EQ(CounterOf(r), "2");
    EXPECT_EQ(r->CountText->text, std::to_string(Count(PW::SILVER_TIMING)));
    EXPECT_EQ(Events("powerup_granted"), 0);
}

TEST_F(RowTest, AReportToARowThatDidNotAskChangesNothingNotEvenItsCount) {
    OpenInventory();
    PowerUpRow* asking = Row(PW::IRON_ACCURACY);
    PowerUpRow* other = Row(PW::GOLD_TIMING);
    ButtonOf(other->gameObject(), "BtnWatch")->Click();  // OTHER asked first...
    ButtonOf(asking->gameObject(), "BtnWatch")->Click();  // ...then ASKING: the video is its
    // Only one id is kept for all rows, so a later request replaces an earlier one.
    EXPECT_EQ(PowerUpRow::current(), asking->ID);
    // A marker again, but here it has to survive, as a row that did not ask must ignore the report
    // entirely.
    other->CountText->text = "stale";
    RunSeconds(1.1f);
    ASSERT_EQ(House().OpenPage(), HouseAds::Page::REWARDED_VIDEO) << "one video, for the row that asked last";
    WatchToTheEnd();
    EXPECT_EQ(other->AdViewed, 0);
    EXPECT_EQ(other->CountText->text, "stale");
    EXPECT_EQ(CounterOf(other), "3");
    // Iron needs one video: ASKING granted.
    ASSERT_EQ(Events("powerup_granted"), 1);
    EXPECT_EQ(LastEvent("powerup_granted")->value("pwid", -1), static_cast<int>(PW::IRON_ACCURACY));
    // Called on the row itself, to show that the row refuses the report and does not depend on
    // others to keep it away.
    other->OnVideoAdFinished("rewardedVideo", VideoAdListener::ShowResult::FINISHED);
    EXPECT_EQ(other->AdViewed, 0);
    EXPECT_EQ(other->CountText->text, "stale");
}

TEST_F(RowTest, AddMoreGrantsARandomPowerUpButTheCountTextsStayStaleUntilTheInventoryShowsAgain) {
    // BtnAddMore plays the mediation video, which must be loaded already; unlike the row's watch
    // button it is not given time to load one after the click.
    RunSeconds(0.6f);
    OpenInventory();
    PowerUpRow* r = Row(PW::SUPER_SHOT);
    const std::string shownBefore = r->CountText->text;
    // 80 lies in the last grade (72 to 99) and 10 is below 50.
    Random::GetInstance().ScriptInts({80, 10});  // a super shot
    ButtonOf(r->gameObject(), "BtnAddMore")->Click();
    WatchToTheEnd();
    // The text was right when the inventory opened, so it serves as the count before the video.
    EXPECT_EQ(Count(PW::SUPER_SHOT), std::stoi(shownBefore) + 1);
    EXPECT_EQ(LastEvent("powerup_granted")->value("source", ""), "row");
    EXPECT_TRUE(Shown(Ui().rewardPanel));
    EXPECT_EQ(Ui().RewardResultIcon->sprite, r->PowerUpIcon->sprite);
    EXPECT_EQ(r->CountText->text, shownBefore) << "left stale";
    EXPECT_EQ(r->AdViewed, 0) << "a mediation video is not a video of the video-ad service";
    // Showing the inventory again is what refreshes the count texts.
    Ui().inventory->OnClosePopUp();
    Settle();
    OpenInventory();
    EXPECT_EQ(r->CountText->text, std::to_string(Count(PW::SUPER_SHOT)));
}

// The result panel ----------------------------------------------------------------------------

struct TextCase {
    PowerUpData::PW_ID id;
    const char* info;
    const char* tag;
};

// ShowRewardResult does the granting too: each call adds five and logs an event, with no video
// involved. The panel is not closed between cases, so each call must replace everything the one
// before it left.
TEST_F(RewardUiTest, TheResultPanelShowsEachPowerUpsTextsAndPictureAndAddsFive) {
    const TextCase cases[] = {
        {PW::GOLD_STRENGTH, "You added 5 Golden Strength to your inventory", "+50% Hitting Strenth !!"},
        {PW::GOLD_ACCURACY, "You added 5 Golden Accuracy to your inventory", "+50% Hit Accuracy !!"},
        {PW::GOLD_TIMING, "You added 5 Golden Timing to your inventory", "+50% Hit Timing !!"},
        {PW::SILVER_STRENGTH, "You added 5 Silver Strength to your inventory", "+20% Hitting Strength !!"},
        {PW::SILVER_ACCURACY, "You added 5 Silver Accuracy to your inventory", "+20% Hit Accuracy !!"},
        {PW::SILVER_TIMING, "You added 5 Silver Timing to your inventory", "+20% Hit Timing !!"},
        {PW::IRON_STRENGTH, "You added 5 Iron Strength to your inventory", "+10% Hitting Strength !!"},
        {PW::IRON_ACCURACY, "You added 5 Iron Accuracy to your inventory", "+10% Hit Accuracy !!"},
        {PW::IRON_TIMING, "You added 5 Iron Timing to your inventory", "+10% Hit Timing !!"},
        {PW::SUPER_SHOT, "You added 5 Super Shots to your inventory", "Hit for a Super Shot"},
        {PW::REVERSE_BALL, "You added 5 Ball Reverses to your inventory", "Undo last ball result !"},
    };
    RewardResultPanel* panel = Ui().RewardResult;
    EXPECT_FALSE(Shown(panel->RewardPopup->gameObject())) << "hidden when made";
    for (const auto& c : cases) {
        const int before = Count(c.id);
        // Tilted on purpose, so the 0 checked below must come from ShowRewardResult.
        panel->ItemImage->gameObject()->localRotation = 30;
        panel->ShowRewardResult(c.id);
        EXPECT_EQ(panel->ItemInfo->text, c.info);
        EXPECT_EQ(panel->ItemTag->text, c.tag);
        EXPECT_EQ(panel->ItemImage->sprite, Row(c.id)->PowerUpIcon->sprite) << c.info;
        const float side = static_cast<float>(PowerUpPictures::kIconSize);  // the icon's own size
        EXPECT_EQ(panel->ItemImage->size.x, side);
        EXPECT_EQ(panel->ItemImage->size.y, side);
        EXPECT_EQ(panel->ItemImage->gameObject()->localRotation, 0);
        EXPECT_EQ(Count(c.id), before + 5);
        EXPECT_TRUE(Shown(panel->RewardPopup->gameObject()));
    }
    // One event for each of the eleven kinds, which also shows that no call granted twice.
    EXPECT_EQ(Events("powerup_granted"), PowerUpData::TOTAL_PW);
}

}  // namespace
