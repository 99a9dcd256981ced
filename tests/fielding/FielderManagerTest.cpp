// The captain's field sets and the choice of the fielder who goes for the hit ball.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FielderTestScene.h"
#include "animation/AnimationManager.h"

namespace {

using PD = BallDynamics::_BallPositionData;
constexpr float kDt = Time::kFixedStep;
constexpr float kRun = 5;

PD Pt(float x, float y, float eta) { return {Vec3{x, y, 0}, eta}; }
float Need(float d) { return d / kRun * kDt; }

// ---------------------------------------------------------------------------------------------
// Field set by the phase of the innings

struct SetCase {
    int balls;
    int first, second;
};

TEST(FielderManagerSets, PhaseOfTheInningsPicksThePair) {
    const SetCase cases[] = {{0, 0, 1},  {35, 0, 1},  {36, 4, 5},  {59, 4, 5},
                             {60, 2, 3}, {89, 2, 3},  {90, 4, 5},  {119, 4, 5}};
    for (const auto& c : cases) {
        auto p = FielderManager::FieldSetCandidates(c.balls);
        EXPECT_EQ(p.first, c.first) << c.balls;
        EXPECT_EQ(p.second, c.second) << c.balls;
    }
}

class FielderManagerScene : public FieldScene {
protected:
    void ExpectStandingIn(int set) {
        for (int i = 0; i < static_cast<int>(fm->AllFielders.size()); i++) {
            Vec2 p;
            ASSERT_TRUE(fm->FieldData->PositionFor(set, i, p));
            EXPECT_EQ(F(i)->Position(), p) << "fielder " << i << " set " << set;
            EXPECT_EQ(F(i)->curAnimState, FieldingAttribute::IDLE);
            EXPECT_EQ(map->FieldersPoint[static_cast<size_t>(i)]->localPosition, MiniGround::MiniPoint(p, map->MiniGroundSize));
        }
    }
    void SetBallCount(int balls) {
        ChallengeManager::_ChallengeDataBundle b;
        b.ballToFace = 120;
        b.runsToMake = 150;
        b.currentBall = balls;
        b.challengeID = ChallengeManager::QUICK_CHALLENGE;
        ChallengeManager::GetInstance().SetCurActiveChallenge(b);
    }
};

TEST_F(FielderManagerScene, DrawPicksEitherSetOfThePairAndPlacesEveryone) {
    struct Draw {
        int balls, scripted, expected;
    };
    const Draw draws[] = {{10, 0, 0}, {10, 1, 1}, {40, 0, 4}, {40, 1, 5}, {70, 0, 2}, {70, 1, 3}, {100, 1, 5}};
    for (const auto& d : draws) {
        Random::GetInstance().ScriptInts({d.scripted});
        fm->SelectFieldSetAI(d.balls);
        EXPECT_EQ(fm->currentFieldSet, d.expected) << d.balls;
        ExpectStandingIn(d.expected);
    }
}

TEST_F(FielderManagerScene, ResetKeepsTheFieldWithinAnOverAndRedrawsAtItsEnd) {
    Random::GetInstance().ScriptInts({1});
    fm->SelectFieldSetAI(70);  // set 3
    // A fielder who chased the last ball is brought back to his place.
    F(2)->SetFielderStateAnim(FieldingAttribute::RUNNING, F(2)->Position(), {900, 900}, {3, 3});
    RunFrames(10);
    fm->SetShouldField(true);
    SetBallCount(7);
    fm->Reset();
    EXPECT_FALSE(fm->ShouldField());
    EXPECT_EQ(fm->currentFieldSet, 3);
    ExpectStandingIn(3);

    SetBallCount(12);  // an over has just ended: a fresh draw from the powerplay pair
    Random::GetInstance().ScriptInts({0});
    fm->Reset();
    EXPECT_EQ(fm->currentFieldSet, 0);
    ExpectStandingIn(0);
}

// ---------------------------------------------------------------------------------------------
// The fielder choice

struct ChoiceCase {
    const char* what;
    std::vector<Vec2> fielders;
    std::vector<PD> points;
    int fielder, point;
    bool canField;
};

TEST(FielderManagerChoice, WhoGoesAndWhere) {
    const float d300 = Need(300);
    const ChoiceCase cases[] = {
        // The first landing point reachable in time wins even though the bounce is easier.
        {"first landing in time", {{0, 0}, {1000, 1000}}, {Pt(300, 0, d300 + 0.1f), Pt(10, 0, 5)}, 0, 0, true},
        // Too far for the first landing: the bounce point is taken.
        {"bounce when landing too far", {{0, 0}, {0, 2000}}, {Pt(300, 0, d300 - 0.1f), Pt(320, 0, 5)}, 0, 1, true},
        // Exactly equal distances: the lower index goes.
        {"tie keeps lower index", {{900, 900}, {-100, 0}, {100, 0}}, {Pt(0, 0, 3)}, 1, 0, true},
        // The nearest man for each point, not the nearest overall.
        {"nearest to the point", {{0, 0}, {500, 500}}, {Pt(480, 480, 1)}, 1, 0, true},
    };
    for (const auto& c : cases) {
        auto r = FielderManager::ChooseFielder(c.fielders, c.points, kRun, kDt);
        EXPECT_EQ(r.fielder, c.fielder) << c.what;
        EXPECT_EQ(r.point, c.point) << c.what;
        EXPECT_EQ(r.canField, c.canField) << c.what;
    }
}

TEST(FielderManagerChoice, EtaEqualToTheNeededTimeIsInTime) {
    const std::vector<Vec2> fielders{{0, 0}};
    const float d = 250;
    const float need = d / kRun * kDt;
    auto exact = FielderManager::ChooseFielder(fielders, {Pt(0, d, need)}, kRun, kDt);
    EXPECT_TRUE(exact.canField);
    EXPECT_EQ(exact.point, 0);
    auto late = FielderManager::ChooseFielder(fielders, {Pt(0, d, std::nextafter(need, 0.0f))}, kRun, kDt);
    EXPECT_FALSE(late.canField);
}

TEST(FielderManagerChoice, RunsAtTheSpeedThatMeetsTheBall) {
    const std::vector<Vec2> fielders{{100, 100}};
    auto r = FielderManager::ChooseFielder(fielders, {Pt(400, 500, 4)}, kRun, kDt);
    ASSERT_TRUE(r.canField);
    const float d = 500;  // a 300-400-500 triangle
    EXPECT_NEAR(r.velocity.Length(), d / 4 * kDt, 1e-4f);
    EXPECT_NEAR(r.velocity.x / r.velocity.Length(), 0.6f, 1e-5f);
    EXPECT_NEAR(r.velocity.y / r.velocity.Length(), 0.8f, 1e-5f);
    // After ETA / step steps he is on the point.
    Vec2 p = fielders[0] + r.velocity * (4 / kDt);
    EXPECT_NEAR(p.x, 400, 0.05f);
    EXPECT_NEAR(p.y, 500, 0.05f);
}

TEST(FielderManagerChoice, NobodyInTimeGivesAChaseThatCannotField) {
    // Fielder 1 is nearest to the last point, fielder 0 to the first.
    const std::vector<Vec2> fielders{{0, 0}, {2000, 0}};
    const std::vector<PD> points{Pt(0, 600, 0.5f), Pt(0, 1200, 1.0f), Pt(1900, 1500, 1.5f)};
    auto r = FielderManager::ChooseFielder(fielders, points, kRun, kDt);
    EXPECT_EQ(r.fielder, 1);
    EXPECT_FALSE(r.canField);
    EXPECT_EQ(r.target, Vec2(0, 600));  // he heads for the first point
    const float dLast = Vec2::Distance({2000, 0}, {1900, 1500});
    EXPECT_NEAR(r.velocity.Length(), dLast / 0.5f * kDt, 1e-3f);
    EXPECT_LT(r.velocity.x, 0);
    EXPECT_GT(r.velocity.y, 0);
}

TEST(FielderManagerChoice, NoPointsNoFielder) {
    EXPECT_EQ(FielderManager::ChooseFielder({{0, 0}}, {}, kRun, kDt).fielder, -1);
}

TEST(FielderManagerChoice, StandingOnThePointWaitsForTheBall) {
    auto r = FielderManager::ChooseFielder({{50, 50}}, {Pt(50, 50, 0.6f)}, kRun, kDt);
    EXPECT_TRUE(r.canField);
    EXPECT_EQ(r.velocity, Vec2(0, 0));
    EXPECT_EQ(r.waitSteps, 30);
}

// ---------------------------------------------------------------------------------------------
// Sending him, in the scene

TEST_F(FielderManagerScene, SelectProperFielderSendsTheChosenManAndLogsIt) {
    // Mid-on (fielder 4 in the first powerplay set) is 10 m from where the ball lands.
    const Vec2 midOn = F(4)->Position();
    ball->sFieldPosition = {Pt(midOn.x, midOn.y + 250, 1.5f), Pt(midOn.x, midOn.y + 600, 3)};
    BallInPlay({0, 0}, false);
    fm->SelectProperFielder();
    EXPECT_TRUE(fm->ShouldField());
    EXPECT_EQ(F(4)->curAnimState, FieldingAttribute::RUNNING);
    EXPECT_EQ(F(4)->targetRun, Vec2(midOn.x, midOn.y + 250));
    const auto* e = LastEvent("fielder_sent");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["fielder"], 4);
    EXPECT_EQ((*e)["position"], "MID_ON");
    EXPECT_EQ((*e)["canField"], true);
    EXPECT_EQ((*e)["canCatch"], true);
    EXPECT_NEAR((*e)["eta"].get<float>(), 1.5f, 1e-6f);
}

TEST_F(FielderManagerScene, ABallThatStopsInsideTheFieldIsFetchedFlatOut) {
    // Nobody can be at any point in time, and the ball comes to rest well inside the rope.
    ball->sFieldPosition = {Pt(700, 900, 0.05f), Pt(800, 1000, 0.1f), Pt(850, 1050, 0.15f)};
    BallInPlay({0, 0}, true);
    fm->SelectProperFielder();
    EXPECT_TRUE(fm->ShouldField());
    const auto* e = LastEvent("fielder_sent");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["reason"], "fetch");
    const int who = (*e)["fielder"];
    EXPECT_EQ(F(who)->targetRun, Vec2(850, 1050));
    EXPECT_NEAR(F(who)->speed.Length(), fm->FielderRunSpeed, 1e-4f);
    RunSeconds(8);
    EXPECT_EQ(EventLog::GetInstance().Count("pickup"), 1);
    EXPECT_EQ(EventLog::GetInstance().Count("throw"), 1);
    EXPECT_EQ(EventLog::GetInstance().Count("outcome_reported"), 1);  // the throw came in
}

TEST_F(FielderManagerScene, AChaseTowardsTheRopeCannotField) {
    // The ball is going over the rope at long-on: the chaser runs on and stops at the edge.
    ball->sFieldPosition = {Pt(-400, 1500, 2), Pt(-500, 2100, 3)};
    BallInPlay({0, 0}, false);  // still in the air: nobody is called to collect it
    fm->SelectProperFielder();
    EXPECT_FALSE(fm->ShouldField());
    const auto* e = LastEvent("fielder_sent");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["reason"], "chase");
    const int who = (*e)["fielder"];
    RunSeconds(6);
    EXPECT_EQ(F(who)->curAnimState, FieldingAttribute::IDLE);
    EXPECT_FALSE(gc->CheckPositionOutOfBoundary(F(who)->Position()));
    // He ran past his target to the edge of the field.
    const Vec2 p = F(who)->Position();
    const PitchGeometry& pitch = gc->Pitch();
    const Vec2 off = p - pitch.ropeCentre;
    const float r = std::sqrt(std::pow(off.x / pitch.ropeSize.x, 2.0f) + std::pow(off.y / pitch.ropeSize.y, 2.0f));
    EXPECT_GT(r, 0.98f);
    EXPECT_EQ(EventLog::GetInstance().Count("pickup") + EventLog::GetInstance().Count("catch"), 0);
}

TEST_F(FielderManagerScene, ABallLeftAtRestWithNobodyToTakeItIsCollected) {
    // The flight ended short of where it was meant to go over the rope: the chase cannot take it.
    ball->sFieldPosition = {Pt(-400, 1500, 2), Pt(-500, 2100, 3)};
    BallInPlay({300, 700}, true);
    fm->SelectProperFielder();
    ASSERT_FALSE(fm->ShouldField());
    const int chaser = (*LastEvent("fielder_sent"))["fielder"];
    RunSeconds(0.3f);
    const auto* e = LastEvent("fielder_sent");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["reason"], "ball_at_rest");
    EXPECT_TRUE(fm->ShouldField());
    const int collector = (*e)["fielder"];
    ASSERT_NE(collector, chaser);
    EXPECT_EQ(F(chaser)->curAnimState, FieldingAttribute::IDLE);  // the chaser stood down
    EXPECT_EQ(F(collector)->targetRun, Vec2(300, 700));
    RunSeconds(8);
    EXPECT_EQ(EventLog::GetInstance().Count("pickup"), 1);
    EXPECT_EQ(EventLog::GetInstance().Count("throw"), 1);
    EXPECT_EQ(EventLog::GetInstance().Count("outcome_reported"), 1);
}

TEST_F(FielderManagerScene, NoCollectionWhileTheSentManIsOnHisWay) {
    const Vec2 midOn = F(5)->Position();
    ball->sFieldPosition = {Pt(midOn.x, midOn.y + 400, 3)};
    BallInPlay({0, 0}, true);  // lies still while he runs: he is coming for it anyway
    fm->SelectProperFielder();
    RunSeconds(2);
    EXPECT_EQ(EventLog::GetInstance().Count("fielder_sent"), 1);
    RunSeconds(1.5f);
    EXPECT_EQ(EventLog::GetInstance().Count("pickup"), 1);
}

TEST_F(FielderManagerScene, NothingMovesWhilePaused) {
    const Vec2 midOn = F(5)->Position();
    ball->sFieldPosition = {Pt(midOn.x, midOn.y + 400, 3)};
    BallInPlay({0, 0}, true);
    fm->SelectProperFielder();
    gc->SetPauseState(true);
    RunSeconds(5);
    EXPECT_EQ(F(5)->Position(), midOn);
    EXPECT_EQ(EventLog::GetInstance().Count("fielder_sent"), 1);
}


// Real flights from the striker's crease: whatever the shot, the ball ends in exactly one
// outcome (a catch, a boundary or the throw's run decision) and never leaves the match waiting.
TEST_F(FielderManagerScene, EveryHitEndsInOneOutcome) {
    struct Hit {
        float elevation, speed;
    };
    const Hit hits[] = {{3, 6}, {4, 18}, {8, 30}, {20, 14}, {25, 30}};
    int catches = 0;
    for (const auto& h : hits) {
        for (float dir = 0; dir < 360; dir += 30) {
            EventLog::GetInstance().Clear();
            ball->ResetBall();
            fm->Reset();
            ball->gameObject()->localPosition = {0, 0};
            ball->Ball->localPosition = {0, 40};
            ball->SetBallHitParameter(h.elevation, h.speed, dir);
            fm->SelectProperFielder();
            int frames = 0;
            while (EventLog::GetInstance().Count("outcome_reported") == 0 && frames < 60 * 40) {
                RunFrames(30);
                frames += 30;
            }
            RunSeconds(2);  // and nothing more comes after it
            EXPECT_EQ(EventLog::GetInstance().Count("outcome_reported"), 1)
                << "elevation " << h.elevation << " speed " << h.speed << " direction " << dir;
            catches += EventLog::GetInstance().Count("catch");
        }
    }
    EXPECT_GT(catches, 0);  // the lofted drives to the ring are taken
}

}  // namespace

TEST_F(FielderManagerScene, ThePitchHandedAtSetUpPlacesTheFieldAndScalesTheFigures) {
    Vec2 fromStumps;
    ASSERT_TRUE(fm->FieldData->PositionFor(0, 0, fromStumps));  // the scene's stumps are at y = 0
    PitchGeometry pitch = gc->Pitch();
    pitch.strikerStumpsY = -280;
    pitch.perspective = 0.05f;
    gc->SetPitch(pitch);
    fm->SetPitch(gc->Pitch());
    Vec2 p;
    ASSERT_TRUE(fm->FieldData->PositionFor(0, 0, p));
    EXPECT_EQ(p, (fromStumps + Vec2{0, -280}));
    fm->SetFieldPosition(0);
    EXPECT_EQ(F(0)->Position(), p);
    F(0)->Reset({0, 1000});
    EXPECT_NEAR(F(0)->curAnimation->gameObject()->localScale.x, 0.5f * F(0)->FigureScale, 1e-6f);
}
