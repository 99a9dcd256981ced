/*
 * Ties sounds to two match signals: a contact of any timing class plays the hit, and a bowled
 * striker plays two sounds; without a ball only the contact is connected.
 */
#include "match/MatchSounds.h"

#include "audio/Commentry.h"
#include "audio/SoundHelper.h"
#include "match/BallDynamics.h"
#include "match/GamePlayController.h"

void ConnectMatchSounds(GamePlayController& gc, BallDynamics* ball) {
    gc.ContactTiming.Connect(gc, [](HitTiming::_HIT_TIMING) { SoundHelper::GetInstance().PlaySFX(SoundHelper::SFX_BALL_HIT); });
    if (ball)
        ball->Bowled.Connect(*ball, [] {
            SoundHelper::GetInstance().PlaySFX(SoundHelper::SFX_BOWLED);
            Commentry::GetInstance().PlayCommentry(Commentry::SOUND_OUT);
        });
}
