/*
 * Takes the pause screen through pausing, resuming, quitting and the sound switches, with the
 * controller and HUD from the fixture. OnGamePause records whether the next-ball panel was up, and
 * OnResume uses that to choose between bringing the panel back, still paused, and letting play run
 * on. The switches write to the sound and commentary singletons, and the buttons mirror their
 * state.
 */
#include "HudFixture.h"
#include "audio/Commentry.h"
#include "audio/SoundHelper.h"

// Each setting has two buttons, of which one is shown. Their own flags are read because the screen
// around them is hidden at this point.
TEST_F(HudTest, PauseScreenStartsHiddenWithSwitchesMatchingTheSettings) {
    EXPECT_FALSE(Shown(ui.pause));
    EXPECT_FALSE(Shown(ui.quitPopup));
    EXPECT_FALSE(ui.pause->showNextBall);
    EXPECT_TRUE(ui.pause->BtnSound->IsShownSelf());
    EXPECT_FALSE(ui.pause->BtnNoSound->IsShownSelf());
    EXPECT_TRUE(ui.pause->BtnCommentry->IsShownSelf());
    EXPECT_FALSE(ui.pause->BtnNoCommentry->IsShownSelf());
}

TEST_F(HudTest, PauseAndResumeWithTheNextBallPanelUp) {
    ASSERT_TRUE(Shown(ui.nextBall));
    // Changed after the HUD was built, so the text can read 12 and 8 only if it is composed when
    // the pause begins.
    StartChallenge(12, 8);
    gpc->OnGamePause();
    EXPECT_TRUE(Shown(ui.pause));
    EXPECT_FALSE(Shown(ui.nextBall));
    EXPECT_TRUE(ui.pause->showNextBall);
    EXPECT_EQ(ui.pause->ChallengeString->text, "Only 12 runs remaining from 8 balls to complete this challenge");
    ui.pause->OnResume();
    EXPECT_FALSE(Shown(ui.pause));
    EXPECT_TRUE(Shown(ui.nextBall));
    EXPECT_TRUE(Shown(ui.pauseButton));
    // Still waiting for the player to face the bowler.
    EXPECT_TRUE(gpc->GamePaused());
    EXPECT_EQ((*LastEvent("resumed"))["nextBallPanel"], true);
    ui.nextBall->OnFaceBowler();
    EXPECT_FALSE(gpc->GamePaused());
}

TEST_F(HudTest, PauseAndResumeDuringABall) {
    ui.nextBall->OnFaceBowler();
    gpc->OnGamePause();
    EXPECT_TRUE(gpc->GamePaused());
    EXPECT_FALSE(Shown(ui.pauseButton));
    // The bowler was faced before the pause, so there is no panel to return to and resuming starts
    // play directly.
    EXPECT_FALSE(ui.pause->showNextBall);
    ui.pause->OnResume();
    EXPECT_FALSE(Shown(ui.pause));
    EXPECT_FALSE(Shown(ui.nextBall));
    EXPECT_FALSE(gpc->GamePaused());
    EXPECT_TRUE(Shown(ui.pauseButton));
}

TEST_F(HudTest, QuitConfirmationCanBeClosedOrConfirmed) {
    gpc->OnGamePause();
    // The pop-up takes the place of the pause screen, and closing it swaps them back without
    // leaving the match.
    ui.pause->OnHome();
    EXPECT_FALSE(Shown(ui.pause));
    EXPECT_TRUE(Shown(ui.quitPopup));
    ui.pause->OnQuitPopClose();
    EXPECT_TRUE(Shown(ui.pause));
    EXPECT_FALSE(Shown(ui.quitPopup));
    EXPECT_EQ(EventLog::GetInstance().Count("match_left"), 0);
    ui.pause->OnHome();
    ui.pause->OnQuitContinue();
    // The pop-up was opened twice but confirmed once, so each event must appear once.
    EXPECT_EQ(EventLog::GetInstance().Count("quit"), 1);
    EXPECT_EQ(EventLog::GetInstance().Count("match_left"), 1);
}

TEST_F(HudTest, SoundAndCommentarySwitches) {
    auto& sound = SoundHelper::GetInstance();
    auto& com = Commentry::GetInstance();
    // The arguments mean "off", hence the negations below. The rows cover all four combinations,
    // to show that neither switch disturbs the other, and the last one leaves everything on in the
    // shared singletons.
    struct {
        bool soundOff, commentaryOff;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soundOff << c.commentaryOff);
        ui.pause->OnSound(c.soundOff);
        ui.pause->OnCommentry(c.commentaryOff);
        EXPECT_EQ(sound.MusicEnabled(), !c.soundOff);
        // One switch governs both music and effects.
        EXPECT_EQ(sound.SFXEnabled(), !c.soundOff);
        EXPECT_EQ(com.CommentryEnable(), !c.commentaryOff);
        EXPECT_EQ(ui.pause->BtnSound->IsShownSelf(), !c.soundOff);
        EXPECT_EQ(ui.pause->BtnNoSound->IsShownSelf(), c.soundOff);
        EXPECT_EQ(ui.pause->BtnCommentry->IsShownSelf(), !c.commentaryOff);
        EXPECT_EQ(ui.pause->BtnNoCommentry->IsShownSelf(), c.commentaryOff);
    }
}

TEST_F(HudTest, TheButtonsCallTheirActions) {
    // Through the buttons as a tap would.
    auto click = [](GameObject* o) { o->GetComponent<Button>()->Click(); };
    click(ui.pauseButton);
    ASSERT_TRUE(Shown(ui.pause));
    click(ui.pause->BtnSound);
    EXPECT_FALSE(SoundHelper::GetInstance().MusicEnabled());
    click(ui.pause->BtnNoSound);
    EXPECT_TRUE(SoundHelper::GetInstance().MusicEnabled());
    click(ui.pause->BtnResume);
    EXPECT_TRUE(Shown(ui.nextBall));
    // The card inside the panel is itself the button that faces the bowler.
    click(ui.nextBall->gameObject()->Find("Card"));
    EXPECT_FALSE(gpc->GamePaused());
}
