/*
 * Drives the batting panel of a connected match scene and checks the shot type it holds, the
 * button that shows it and the shots played with it. Button clicks, raw touches and direct calls
 * all end in the same ShotTypeSelection, which PlayShot then uses together with the swipe angle.
 * Results are read from the panel, the batsman and the shared event log.
 */
#include "BattingTestScene.h"

using BC = BattingControl;

class BattingControlTest : public BattingScene {
protected:
    // Distinct pictures, so the button's face can be told apart without the drawn art.
    void GivePictures() {
        // Each field gets its own Sprite object, because the test compares the button's sprite by
        // pointer and not by content.
        for (auto* s : {&batting->LoftSprite, &batting->GroundSprite, &batting->DefenseSprite}) {
            auto sp = std::make_shared<Sprite>();
            sp->width = sp->height = 160;
            *s = sp;
        }
    }
    Image* buttonImage() { return batting->ShotTypeButton->GetComponent<Image>(); }
    std::string label() { return batting->ShotTypeButton->Find("Label")->GetComponent<Text>()->text; }
};

TEST_F(BattingControlTest, ShotTypeButtonCyclesWithItsPicture) {
    GivePictures();
    ASSERT_EQ(batting->ShotTypeSelection, BC::LOFTED);
    struct Step {
        BC::SHOT_TYPE type;
        std::shared_ptr<const Sprite> BC::*sprite;
        const char* name;
    };
    // From LOFTED three clicks go once round the cycle; the fourth shows that it wraps to
    // DEFENSIVE again.
    const Step steps[] = {{BC::DEFENSIVE, &BC::DefenseSprite, "DEFENSIVE"},
                          {BC::GROUNDED, &BC::GroundSprite, "GROUNDED"},
                          {BC::LOFTED, &BC::LoftSprite, "LOFTED"},
                          {BC::DEFENSIVE, &BC::DefenseSprite, "DEFENSIVE"}};
    // The log is a shared instance that may already hold entries, so the test checks the growth of
    // the count, not its value.
    const int changesBefore = EventLog::GetInstance().Count("shot_type_changed");
    for (const auto& s : steps) {
        batting->ShotTypeButton->GetComponent<Button>()->Click();
        EXPECT_EQ(batting->ShotTypeSelection, s.type);
        EXPECT_EQ(buttonImage()->sprite, batting->*s.sprite) << s.name;
        EXPECT_EQ(label(), s.name);
        EXPECT_EQ(EventLog::GetInstance().Recent().back()["typeName"], s.name);
    }
    EXPECT_EQ(EventLog::GetInstance().Count("shot_type_changed"), changesBefore + 4);
}

TEST_F(BattingControlTest, TapOnTheButtonSwitchesTypeWithoutPlayingAShot) {
    // Play has to be running, or the check that no shot was played would prove nothing about the
    // tap.
    Unpause();
    // The button sits at canvas (200, -360): window (470, 120).
    Input::GetInstance().PointerDown(0, {470, 120});
    RunFrames(1);
    Input::GetInstance().PointerUp(0, {470, 120});
    RunFrames(1);
    EXPECT_EQ(batting->ShotTypeSelection, BC::DEFENSIVE);
    EXPECT_FALSE(batsman->isPlayingShot);
}

TEST_F(BattingControlTest, FreshPanelStartsLoftedWithItsButtonHidden) {
    GameObject* other = scene().CreateObject("OtherCanvas");
    BattingControl* fresh = BattingControl::Create(other, nullptr, nullptr);
    EXPECT_EQ(fresh->ShotTypeSelection, BC::LOFTED);
    EXPECT_FALSE(fresh->ShotTypeButton->IsShownSelf());
    EXPECT_FALSE(fresh->MoveBatsman->gameObject()->IsShownSelf());
    // The running control's object is hidden when the scene starts; the controller showed the button.
    EXPECT_FALSE(rbtw->IsShownSelf());
    EXPECT_TRUE(batting->ShotTypeButton->IsShownSelf());
}

TEST_F(BattingControlTest, ResetAfterABallKeepsTheShotType) {
    batting->SetShotButtonStateSwitch();
    batting->SetShotButtonStateSwitch();
    batting->SetUIControlState(false);
    // The first call only notes where the drag began; the second gives 340 - 270 = 70. OnDragEnd
    // is left out on purpose, so Reset has to end the drag as well as bring the knob home.
    knob().OnDragBatsman(Vec2{270, 40});
    knob().OnDragBatsman(Vec2{340, 40});
    ASSERT_FLOAT_EQ(knob().MoveOffset(), 70);
    batting->Reset();
    EXPECT_TRUE(batting->ShotTypeButton->IsShownSelf());
    EXPECT_EQ(batting->ShotTypeSelection, BC::GROUNDED);
    EXPECT_FLOAT_EQ(knob().MoveOffset(), 0);
    EXPECT_FLOAT_EQ(batsman->GetBatsmanPosition().x, 0);
    EXPECT_FALSE(knob().IsDragging());
}

TEST_F(BattingControlTest, PlayShotPlaysTheChosenTypeAndLogsIt) {
    batting->SetShotButtonStateSwitch();  // DEFENSIVE
    // The type matters as much as the angle: -45 under GROUNDED picks shot 7 in PlayShotId.
    batting->PlayShot(-45);
    EXPECT_EQ(batsman->CurrentAnimId, BatsmanManager::DEFENCE_STRAIGHT_DRIVE);
    const auto& e = EventLog::GetInstance().Recent().back();
    EXPECT_EQ(e["event"], "shot_played");
    EXPECT_EQ(e["shot"], BatsmanManager::DEFENCE_STRAIGHT_DRIVE);
    EXPECT_EQ(e["shotName"], "DEFENCE_STRAIGHT_DRIVE");
    EXPECT_EQ(e["type"], BC::DEFENSIVE);
    EXPECT_FLOAT_EQ(e["angle"].get<float>(), -45);
}
