/*
 * Walks through the reward screens at 540 by 960 and, once each has come to rest, checks that its
 * buttons can be reached and saves a picture of it. The screens share one canvas, so each pop-up
 * is closed and given time to settle before the next opens; one left over could be what the hit
 * test finds. The second test follows a house video from its countdown to its close button.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "RewardUiFixture.h"
#include "render/Renderer.h"
#include "ui/Canvas.h"

namespace {

// Every control of a pop-up at rest lies on the canvas and is what a tap at its centre reaches;
// each screen is also drawn into a picture under the build folder for a person to look at.
class RewardScreensLayoutTest : public RewardUiTest {
protected:
    // The size is set before the base SetUp, which builds the menu.
    void SetUp() override {
        Screen::SetSize(540, 960);
        RewardUiTest::SetUp();
        std::filesystem::create_directories(RUNCHASE_SHOTS_DIR);
    }
    // Collects buttons depth first. A hidden object ends the walk there, so nothing beneath it is
    // collected.
    static void Controls(GameObject* o, std::vector<Button*>& out) {
        if (!o->IsShown()) return;
        if (auto* b = o->GetComponent<Button>()) out.push_back(b);
        for (auto& c : o->Children()) Controls(c.get(), out);
    }
    static void ExpectTappable(GameObject* popup) {
        std::vector<Button*> buttons;
        Controls(popup, buttons);
        // Without this an empty list would pass, as the loop would check nothing. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_FALSE(buttons.empty()) << popup->Path();
        for (Button* b : buttons) {
            GameObject* o = b->gameObject();
            const Vec2 p = o->WorldPosition();
            // The canvas has its origin in the middle, so the limits are half of 540 and half of
            // 960.
            EXPECT_TRUE(std::abs(p.x) < 270 && std::abs(p.y) < 480) << o->Path();
            // The topmost graphic must belong to the button's own object; even a child of the
            // button that took the tap would fail here.
            Graphic* hit = UiEvents::GetInstance().HitTest(p);
            EXPECT_EQ(hit ? hit->gameObject() : nullptr, o) << o->Path() << " is covered by "
                                                           << (hit ? hit->gameObject()->Path() : "nothing");
        }
    }
    void Shoot(const std::string& name) {
        // Made on the first shot and reused for the later ones of the same test.
        if (!renderer) renderer = MakeSdlRenderer(nullptr, 540, 960);
        ASSERT_NE(renderer, nullptr);
        DrawList list;
        list.Collect();
        renderer->Draw(list);
        const std::string file = std::string(RUNCHASE_SHOTS_DIR) + "/" + name + ".png";
        EXPECT_TRUE(renderer->Screenshot(file)) << file;
        // Set again after each shot, so the rest of the test carries on at this size.
        Screen::SetSize(540, 960);
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RewardScreensLayoutTest, OfferInventoryAndPanelsAtRestCanBeTappedEverywhere) {
    // Ads load in 0.5 s here, and the opener ignores clicks until a video is ready.
    RunSeconds(0.6f);
    ExpectTappable(Ui().RewardPopUpBTN->gameObject()->Parent());  // the two openers
    Shoot("openers");

    Ui().RewardPopUpBTN->Click();
    Settle();
    ExpectTappable(Ui().RewardAdPop);
    Shoot("offer");
    Ui().offer->Close();
    Settle();

    Ui().InventoryBTN->Click();
    Settle();
    ExpectTappable(Ui().PW_Inventory);
    Shoot("inventory");
    Ui().inventory->OnClosePopUp();
    Settle();

    // 72 falls in the last grade and 10 is below 50, so the offer grants a SUPER_SHOT.
    Random::GetInstance().ScriptInts({72, 10});
    OpenOfferAndWatch();
    Settle();
    ExpectTappable(Ui().rewardPanel);
    Shoot("reward_panel");
    ButtonOf(Ui().rewardPanel, "Card/BtnOk")->Click();
    Settle();

    // Called directly, which spares the test the videos a row would ask for first.
    Ui().RewardResult->ShowRewardResult(PowerUpData::GOLD_TIMING);
    Settle();
    ExpectTappable(Ui().RewardResult->RewardPopup->gameObject());
    Shoot("result_panel");
}

TEST_F(RewardScreensLayoutTest, TheHouseVideoCountsDownThenOffersItsClose) {
    RunSeconds(0.6f);
    // Replaces the fixture's 2 s and must be set before the video is shown.
    Set("ads-video-seconds", "5");
    AdMediationManager::GetInstance().ShowRewardBasedVideo();
    RunSeconds(1.5f);
    GameObject* page = SceneManager::GetInstance().Find("HouseAds/Page");
    ASSERT_NE(page, nullptr);
    // After 1.5 s of 5 there are 3.5 s left, shown rounded up.
    EXPECT_EQ(page->Find("Video/Countdown")->GetComponent<Text>()->text, "Reward in 4 s");
    EXPECT_FALSE(page->Find("BtnClose")->IsShown());
    ExpectTappable(page);  // the skip button
    Shoot("house_video");
    // 1.5 and 3.6 make 5.1 s, just past the end, when the close button takes the place of skip.
    RunSeconds(3.6f);
    EXPECT_TRUE(page->Find("BtnClose")->IsShown());
    EXPECT_FALSE(page->Find("Video/BtnSkip")->IsShown());
    ExpectTappable(page);
    Shoot("house_video_done");
}

}  // namespace
