#pragma once
// The sounds of the ball cycle: the bat's crack at every contact, the stumps and the commentator
// when the striker is bowled. Connected before the HUD, so the crack comes before the timing.
class GamePlayController;
class BallDynamics;

void ConnectMatchSounds(GamePlayController& gc, BallDynamics* ball);
