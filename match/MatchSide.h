#pragma once
// Who on the batting side needs whom: the controller drives the striker, the panel and the ball;
// the ball meets the stumps, the striker and the running control over the field ground; the
// panel's shots are the striker's; the knob places him; the running control stops his shot and
// watches for the throw. The scene builder (and a test's small scene) connects them here once.
#include "match/GamePlayController.h"

void ConnectMatchSide(GamePlayController& gc, const GamePlayController::MatchSide& side);
