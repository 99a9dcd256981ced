/*
 * Passes the whole side to the controller first, then links its members to each other. The ball
 * takes its links as they are, null or not, while the other links are made only if the member that
 * holds them is there.
 */
#include "match/MatchSide.h"

#include "core/GameObject.h"
#include "core/Handle.h"
#include "match/BallDynamics.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/MovementControl.h"
#include "match/RBTWControl.h"
#include "match/WicketManager.h"

void ConnectMatchSide(GamePlayController& gc, const GamePlayController::MatchSide& side) {
    gc.SetMatchSide(side);
    RBTWControl* running = side.batting && side.batting->Rbtw ? side.batting->Rbtw->GetComponent<RBTWControl>() : nullptr;
    if (BallDynamics* ball = side.ball) {
        ball->SetPitch(gc.Pitch());
        ball->Wickets = side.wickets;
        ball->Striker = side.batsman;
        ball->Running = running;
        ball->FieldGround = side.fieldGround;
    }
    if (side.batting) side.batting->Batsman = side.batsman;
    if (side.batsman && side.batting) side.batsman->Movement = side.batting->MoveBatsman;
    if (running) {
        running->SetPitch(gc.Pitch());
        running->Striker = side.batsman;
        // The callback keeps a handle and asks the ball anew each time, so it answers no without a
        // ball.
        Handle<BallDynamics> ball = side.ball;
        running->BallComingBack = [ball] { return ball && ball->BallState == BallDynamics::BALL_RETURN_KEEPER; };
    }
}
