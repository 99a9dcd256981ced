// The match card: its texts, the loading overlay's animation and the intro's one tap.
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "automation/EventLog.h"
#include "core/Log.h"
#include "game/ChallengeManager.h"
#include "fielding/BowlerManager.h"
#include "hud/NextBallInfo.h"
#include "match/GamePlayController.h"
#include "hud/LoadingScreen.h"
#include "menu/LoadingOverlay.h"
#include "powerups/MatchPowerUpSelect.h"
#include "powerups/PowerUpData.h"
#include "scenes/SceneParts.h"
#include "ui/Widgets.h"

namespace {
using Bundle = ChallengeManager::_ChallengeDataBundle;

TEST(LoadingScreenTexts, ScoreText) {
    struct Row {
        int runs, wickets, balls;
        const char* text;
    };
    // Balls become whole overs of six plus the balls left over: 45 = 7 * 6 + 3 gives 7.3, and 5
    // balls give 0.5. The digit after the point is therefore a count from 0 to 5, not a decimal
    // fraction.
    const Row rows[] = {{45, 3, 45, "45/3 (7.3 Over)"},
                        {185, 6, 120, "185/6 (20.0 Over)"},
                        {0, 0, 0, "0/0 (0.0 Over)"},
                        {7, 1, 5, "7/1 (0.5 Over)"}};
    for (const Row& r : rows) EXPECT_EQ(LoadingScreen::ScoreText(r.runs, r.wickets, r.balls), r.text);
}

TEST(LoadingScreenTexts, TaskLineNamesTheBattingTeam) {
    struct Row {
        TeamData::_TEAM_IDS team;
        const char* name;
    };
    // The task line uses a short form for some teams, such as "Lal.Q" where the card's heading has
    // "Lal Qalandars", and the full name for others.
    const Row rows[] = {{TeamData::KKR, "Q.Glad"},  {TeamData::MI, "M.Sul"},          {TeamData::RCB, "Lal.Q"},
                        {TeamData::KXIP, "Zalmi"},  {TeamData::RR, "I.Uni"},          {TeamData::SRH, "K.K"},
                        {TeamData::CSK, "Chennai Rockers"}, {TeamData::DD, "Deadly Delhi"}, {TeamData::INDIA, "India"},
                        {TeamData::NEPAL, "Nepal"}};
    for (const Row& r : rows) {
        Bundle c;
        c.battingTeamId = r.team;
        c.runsToMake = 30;
        c.ballToFace = 18;
        EXPECT_EQ(LoadingScreen::TaskText(c), std::string("Score 30 runs in 18 balls to help ") + r.name + " win.");
    }
}

class LoadingScreenTest : public MenuTest {
protected:
    // The numbers fit together: 150 + 36 = 186 is one more than the opponent's 185, and 100 + 20 =
    // 120 balls make up the 20 overs.
    static Bundle Chase() {
        Bundle c;
        c.challengeID = ChallengeManager::QUICK_CHALLENGE;
        c.battingTeamId = TeamData::RCB;
        c.bowlingTeamId = TeamData::CSK;
        c.isFirstInnings = false;
        c.oppRun = 185, c.oppWicket = 6, c.oppBall = 120;
        c.currentRun = 150, c.currentWicket = 4, c.currentBall = 100;
        c.runsToMake = 36, c.ballToFace = 20;
        return c;
    }
};

// In a chase the opponent has already batted, so it takes the first row and the batting team the
// second. Here 100 balls read as 16.4 overs.
TEST_F(LoadingScreenTest, ChaseShowsTheOpponentFirst) {
    ChallengeManager::GetInstance().SetCurActiveChallenge(Chase());
    GameObject* root = scene().CreateObject("Menu");
    LoadingScreen* card = LoadingScreen::BuildMatchIntro(root, nullptr);
    // The challenge must be set by now, since the texts are filled from it.
    card->Refresh();
    EXPECT_EQ(card->T1Name->text, "Chennai Rockers");
    EXPECT_EQ(card->T1Score->text, "185/6 (20.0 Over)");
    EXPECT_EQ(card->T2Name->text, "Lal Qalandars");
    EXPECT_EQ(card->T2Score->text, "150/4 (16.4 Over)");
    EXPECT_EQ(card->ChallengeText->text, "Score 36 runs in 20 balls to help Lal.Q win.");
}

TEST_F(LoadingScreenTest, BattingFirstShowsYetToBat) {
    Bundle c = Chase();
    // The opponent's 185/6 stays in the bundle, so the card has to go by this flag and not by
    // whether a score is present.
    c.isFirstInnings = true;
    c.currentRun = 45, c.currentWicket = 3, c.currentBall = 45;
    ChallengeManager::GetInstance().SetCurActiveChallenge(c);
    GameObject* root = scene().CreateObject("Menu");
    // Built under a hidden parent, the card gets its texts from the change to shown; no Refresh
    // call is made here, unlike in the chase test.
    root->SetShown(false);  // the card fills itself as it is shown
    LoadingScreen* card = LoadingScreen::BuildMatchIntro(root, nullptr);
    root->SetShown(true);
    EXPECT_EQ(card->T1Name->text, "Lal Qalandars");
    EXPECT_EQ(card->T1Score->text, "45/3 (7.3 Over)");
    EXPECT_EQ(card->T2Name->text, "Chennai Rockers");
    EXPECT_EQ(card->T2Score->text, "Yet to bat");
    EXPECT_EQ(EventLog::GetInstance().Count("intro_shown"), 1);
}

TEST_F(LoadingScreenTest, OverlayHidesItselfIgnoresTapsAndAnimatesWhileShown) {
    GameObject* root = scene().CreateObject("Menu");
    LoadingScreen* overlay = BuildLoadingOverlay(root);
    GameObject* self = overlay->gameObject();
    EXPECT_FALSE(self->IsShownSelf());
    self->SetShown(true);
    // The overlay shares its class with the intro card, but a tap must neither close it nor log an
    // intro tap.
    overlay->OnScreenTap();
    EXPECT_TRUE(self->IsShown());
    EXPECT_FALSE(overlay->Tapped());
    EXPECT_EQ(EventLog::GetInstance().Count("intro_tapped"), 0);

    GameObject* circle = overlay->LoadingCircle->gameObject();
    GameObject* label = overlay->LoadingText->gameObject();
    // The lows start at the top of the range and the highs at the bottom, so the first sample
    // replaces them.
    float lowest = 1, highest = 0, smallest = 1, largest = 0;
    bool sawFalling = false;
    float lastAlpha = overlay->LoadingText->color.a;
    const uint64_t start = Time::FixedStepCount();
    RunFrames(300);  // five seconds: several rise-and-fall rounds
    const uint64_t steps = Time::FixedStepCount() - start;
    // Over 200 steps of 5 degrees is more than 1000 degrees, so the angle has had to wrap at least
    // twice.
    ASSERT_GT(steps, 200u);
    // The circle turns clockwise by 5 degrees a step; the angle is kept within one turn.
    float expected = std::fmod(-5.0f * static_cast<float>(steps + 1), 360.0f);
    EXPECT_NEAR(circle->localRotation, expected, 0.01f);
    // Watch one more round step by step.
    for (int i = 0; i < 200; i++) {
        // Each frame lasts one fixed step, so that the samples follow the animation step by step
        // and do not skip its turning points.
        RunFrames(1, Time::FixedDeltaTime());
        float a = overlay->LoadingText->color.a;
        lowest = std::min(lowest, a), highest = std::max(highest, a);
        smallest = std::min(smallest, label->localScale.x), largest = std::max(largest, label->localScale.x);
        if (a < lastAlpha) {
            sawFalling = true;
            // Fading out, the label grows back.
            EXPECT_GE(label->localScale.x, 0.8f - 1e-4f);
        }
        lastAlpha = a;
    }
    EXPECT_TRUE(sawFalling);
    // Over a full round the alpha runs between 0.2 and 1 and the label's scale between 0.8 and 1;
    // the samples must come close to all four ends.
    EXPECT_NEAR(lowest, 0.2f, 0.021f);
    EXPECT_NEAR(highest, 1.0f, 1e-4f);
    EXPECT_NEAR(smallest, 0.8f, 0.006f);
    EXPECT_NEAR(largest, 1.0f, 0.006f);

    // Hidden, the animation ends: nothing moves any more.
    self->SetShown(false);
    float angle = circle->localRotation;
    RunFrames(10);
    EXPECT_EQ(circle->localRotation, angle);
    EXPECT_FALSE(overlay->HasRunningSequences());
    // Shown again, it turns again.
    self->SetShown(true);
    RunFrames(10);
    // A full turn takes 72 steps, so after this short run the circle cannot be back at the angle
    // where it stopped.
    EXPECT_NE(circle->localRotation, angle);
}

TEST_F(LoadingScreenTest, IntroTapSpendsPicksAndStartsTheFirstBallOnce) {
    ChallengeManager::GetInstance().SetCurActiveChallenge(Chase());
    GameObject* root = scene().CreateObject("Game");
    auto* controller = root->AddComponent<GamePlayController>();
    auto* picks = root->AddComponent<MatchPowerUpSelect>();
    LoadingScreen* card = LoadingScreen::BuildMatchIntro(root, picks);
    ASSERT_EQ(picks->PwElementList.size(), 9u);
    RunFrames(2);
    // Two frames pass without a tap and nothing runs on the controller. This is the baseline for
    // the last check, which finds a sequence running after the tap.
    EXPECT_FALSE(controller->HasRunningSequences());
    picks->OnPowerUpClick(PowerUpData::SILVER_TIMING);
    picks->OnPowerUpClick(PowerUpData::IRON_STRENGTH);

    // A double tap: the full-screen button gets both.
    auto* button = card->gameObject()->Parent()->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
    button->Click();
    // A third tap goes straight to the card without the button, so the card itself has to remember
    // that it was tapped.
    card->OnScreenTap();

    EXPECT_FALSE(card->gameObject()->Parent()->IsShownSelf());
    EXPECT_TRUE(card->Tapped());
    EXPECT_EQ(EventLog::GetInstance().Count("intro_tapped"), 1);
    auto& inv = PowerUpData::GetInstance();
    // Each pick costs exactly one item from the default stock. If the repeated taps counted, more
    // would be missing and the log would hold more than two spent events.
    EXPECT_EQ(inv.GetPowerUpCount(PowerUpData::SILVER_TIMING), PowerUpData::defaultPwCount[PowerUpData::SILVER_TIMING] - 1);
    EXPECT_EQ(inv.GetPowerUpCount(PowerUpData::IRON_STRENGTH), PowerUpData::defaultPwCount[PowerUpData::IRON_STRENGTH] - 1);
    EXPECT_EQ(EventLog::GetInstance().Count("powerup_spent"), 2);
    EXPECT_TRUE(picks->CheckActive(PowerUpData::IRON_STRENGTH));
    // The first ball's cycle is running on the controller.
    EXPECT_TRUE(controller->HasRunningSequences());
}

TEST_F(LoadingScreenTest, IntroTileButtonsPickWithoutStartingTheMatch) {
    GameObject* root = scene().CreateObject("Game");
    auto* picks = root->AddComponent<MatchPowerUpSelect>();
    LoadingScreen* card = LoadingScreen::BuildMatchIntro(root, picks);
    GameObject* tile = card->gameObject()->Find("PwScrollContent/Tile_GOLD_ACCURACY");
    ASSERT_NE(tile, nullptr);
    // The tile lies inside the full-screen button's card, so its click must reach only the pick
    // and must not count as the tap that starts the match.
    tile->GetComponent<Button>()->Click();
    EXPECT_TRUE(picks->CheckActive(PowerUpData::GOLD_ACCURACY));
    EXPECT_FALSE(card->Tapped());
    EXPECT_TRUE(card->gameObject()->Parent()->IsShownSelf());
}
}  // namespace

// The whole match scene, its intro card tapped before the scene has run a single step (a quick
// tap in the frame it comes up, or the bot's on its first step): the first ball is the fast
// bowler's, from his pitch area, not from the bounds a bowler has before he has started.
TEST_F(LoadingScreenTest, IntroTappedOnTheFirstStepBowlsFromTheBowlersPitchArea) {
    // The challenge is set before the scene is built, so that the scene comes up with it.
    ChallengeManager::GetInstance().SetCurActiveChallenge(Chase());
    BuildGameScene(scene());
    auto* gc = GamePlayController::GetInstance();
    ASSERT_NE(gc, nullptr);
    GameObject* root = gc->gameObject()->Parent();
    auto* bowler = root->GetComponentInChildren<BowlerManager>();
    auto* next = root->GetComponentInChildren<NextBallInfo>();
    ASSERT_TRUE(bowler && bowler->FastPitch && next);
    // Copied before the tap, so the delivery is compared with the area as it was set up, whatever
    // happens to the bowler later.
    const BowlerManager::PitchArea area = *bowler->FastPitch;
    auto* card = root->GetComponentInChildren<LoadingScreen>();
    ASSERT_NE(card, nullptr);
    card->OnScreenTap();
    // Runs until the first delivery is logged, with 600 frames as the limit so that a ball that
    // never comes fails the assert below instead of hanging the test.
    for (int i = 0; i < 600 && !LastEvent("delivery_released"); i++) {
        // The cycle stops to wait for the player, so the test presses the face button for him;
        // otherwise no ball would be released.
        if (gc->WaitingToFace() && next->gameObject()->IsShown()) next->OnFaceBowler();
        RunFrames(1);
    }
    const auto* released = LastEvent("delivery_released");
    ASSERT_NE(released, nullptr);
    const float x = released->value("pitchX", 0.0f), y = released->value("pitchY", 0.0f);
    EXPECT_GE(y, area.lengthStart);
    EXPECT_LE(y, area.lengthEnd);
    // The smallest and largest of the line bounds are used, so the check holds whichever side has
    // the larger x. It tests the outer range of the area and not its exact shape.
    EXPECT_GE(x, std::min(area.lineStart, area.lineEndBottom));
    EXPECT_LE(x, std::max(area.lineEndTop, area.lineEndBottom));
    // And the marker shows where it will land.
    GameObject* marker = scene().Find("Game/FieldGround/PitchPoint");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsShownSelf());
}
