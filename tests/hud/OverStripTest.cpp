// The "this over" strip: a token per ball of the over, its text and colour by kind; the finished
// over stays until the next ball is readied; a ball taken back takes its token with it. And the
// scorecard the HUD keeps beside it: one entry per ball, where each hit went.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "game/Scorecard.h"
#include "hud/OverStrip.h"

namespace {
class OverStripTest : public HudTest {
protected:
    std::string Tokens() const {
        std::string s;
        for (int i = 0; i < ui.overStrip->TokensShown(); i++) {
            const auto& t = ui.overStrip->Tokens[static_cast<size_t>(i)];
            EXPECT_TRUE(t.root->IsShown());
            s += (s.empty() ? "" : " ") + t.label->text;
        }
        for (int i = ui.overStrip->TokensShown(); i < OverStrip::kBallsPerOver; i++)
            EXPECT_FALSE(ui.overStrip->Tokens[static_cast<size_t>(i)].root->IsShown()) << i;
        return s;
    }
    void Ball(int score, GamePlayController::_OUT_TYPE out = GamePlayController::NOT_OUT, int added = 0) {
        ui.hud->ShowBallResult(score, out, added, 0);
        ui.result->Reset();
    }
};

TEST_F(OverStripTest, OneTokenPerBallOfTheOverClearedWhenTheNextOverStarts) {
    using G = GamePlayController;
    EXPECT_EQ(Tokens(), "");
    struct Step {
        int score;
        G::_OUT_TYPE out;
        int added;
        const char* strip;
    };
    const Step over[] = {{1, G::NOT_OUT, 0, "1"},
                         {0, G::NOT_OUT, 0, "1 \u2022"},
                         {4, G::NOT_OUT, 0, "1 \u2022 4"},
                         {-1, G::CAUGHT, 0, "1 \u2022 4 W"},
                         {6, G::NOT_OUT, 0, "1 \u2022 4 W 6"},
                         {-1, G::RUNOUT, 2, "1 \u2022 4 W 6 W"}};
    for (const Step& s : over) {
        Ball(s.score, s.out, s.added);
        EXPECT_EQ(Tokens(), s.strip);
        if (&s == &over[5]) break;
        ui.overStrip->OnNextBall();  // within the over the strip stays
        EXPECT_EQ(Tokens(), s.strip);
    }
    // The over is done, and stays up while its last ball's result shows.
    EXPECT_EQ(ui.footer->Over->text, "1.0");
    EXPECT_EQ(Tokens(), "1 \u2022 4 W 6 W");
    // The next ball readied: the new over starts empty.
    gpc->BallCycleReset.Emit();
    EXPECT_EQ(Tokens(), "");
    Ball(3);
    EXPECT_EQ(Tokens(), "3");
    // Colours by kind: runs, a four, a six, a wicket, a dot are all told apart.
    const Color kinds[] = {OverStrip::TokenColour(0, false), OverStrip::TokenColour(2, false), OverStrip::TokenColour(4, false),
                           OverStrip::TokenColour(6, false), OverStrip::TokenColour(0, true)};
    for (size_t i = 0; i < std::size(kinds); i++)
        for (size_t j = i + 1; j < std::size(kinds); j++) EXPECT_NE(kinds[i], kinds[j]) << i << " " << j;
    EXPECT_EQ(ui.overStrip->Tokens[0].back->color, OverStrip::TokenColour(3, false));
}

TEST_F(OverStripTest, ABallTakenBackLeavesTheStripAndTheScorecard) {
    SetCount(PowerUpData::REVERSE_BALL, 1);
    Ball(2);
    Ball(4);
    ASSERT_EQ(Tokens(), "2 4");
    ui.hud->ReverseBallConfirm();
    EXPECT_EQ(Tokens(), "2");
    EXPECT_EQ(Scorecard::GetInstance().Count(), 1);
    EXPECT_EQ(Scorecard::GetInstance().Fours(), 0);
}

TEST_F(OverStripTest, AChaseTakenOverMidInningsCountsItsOversFromTheInnings) {
    // Set up after 8 overs: the chase's first ball is the ninth over's first.
    ChallengeManager::_ChallengeDataBundle c = Challenge();
    c.currentBall = 48;
    ChallengeManager::GetInstance().SetCurActiveChallenge(c);
    Scorecard::GetInstance().Begin();
    for (int i = 0; i < 7; i++) Ball(i % 2);
    EXPECT_EQ(ui.footer->Over->text, "9.1");
    EXPECT_EQ(Tokens(), "\u2022");
}

TEST(ShotEndTest, TheLastPointInsideOrTheRopeWhereTheBallCrossed) {
    // A round ground of radius 100 about the origin.
    auto outside = [](Vec2 p) { return p.x * p.x + p.y * p.y > 100 * 100; };
    auto path = [](std::vector<Vec2> pts) {
        std::vector<BallDynamics::_BallPositionData> out;
        for (Vec2 p : pts) out.push_back({{p.x, p.y, 0}, 0});
        return out;
    };
    struct Case {
        std::vector<Vec2> points;
        Vec2 end;
    } cases[] = {
        {{{10, 20}, {30, 40}}, {30, 40}},               // stops inside: its last point
        {{{0, 50}, {0, 150}}, {0, 100}},                // crosses after a bounce: the rope between
        {{{0, 300}}, {0, 100}},                         // carries it: the rope on the way from the stumps
        {{{60, 0}, {90, 0}, {200, 0}, {300, 0}}, {100, 0}},
        {{}, {0, 0}},                                   // no path: the stumps
    };
    for (const Case& c : cases) {
        const Vec2 e = HUDManager::ShotEnd(path(c.points), {0, 0}, outside);
        EXPECT_NEAR(e.x, c.end.x, 0.01f);
        EXPECT_NEAR(e.y, c.end.y, 0.01f);
        EXPECT_FALSE(outside(e));
    }
}
}  // namespace
