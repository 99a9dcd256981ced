#pragma once
// The clocks of the house ads: how long an ad takes to load and when a missed one is fetched
// again (AdLoadTimer), and how long the open page has been up (PageClock): when its close button
// comes, when the rewarded video has been watched to the end, and when it closes by itself. The
// times come from the application settings (ads/AdConfig.h), read when a load starts or ends and
// when a page opens.
#include "ads/AdConfig.h"

// What covers the game: nothing, an interstitial, a rewarded video or the banner's promotion.
enum class HousePage { NONE, INTERSTITIAL, REWARDED_VIDEO, PROMO };

class AdLoadTimer {
public:
    bool Ready() const { return state == READY; }
    // Loading or loaded: a new load request has nothing to do.
    bool Busy() const { return state == LOADING || state == READY; }
    void StartLoad();
    void WaitToRetry();            // fetched again by itself after the retry time
    void Use() { state = EMPTY; }  // one load, one show
    // Moves the timers on; true when a load ends in this step, with the fill of KIND in OUTCOME.
    // (Called for every timer every frame: one that waits for nothing returns here.)
    bool Step(float seconds, AdConfig::Kind kind, AdConfig::Fill& outcome) {
        return (state == LOADING || state == RETRY_WAIT) && Run(seconds, kind, outcome);
    }

private:
    bool Run(float seconds, AdConfig::Kind kind, AdConfig::Fill& outcome);
    enum State { EMPTY, LOADING, READY, RETRY_WAIT };
    State state = EMPTY;
    float timer = 0;
};

class PageClock {
public:
    void Open(HousePage kind);
    // Moves the page's time on; true when the rewarded video has just been watched to the end.
    bool Advance(float seconds);

    HousePage Kind() const { return kind; }
    bool IsOpen() const { return kind != HousePage::NONE; }
    bool Completed() const { return completed; }
    bool CloseButtonShown() const;
    bool AutoCloseDue() const;
    float Elapsed() const { return elapsed; }
    float VideoLength() const { return videoLength; }
    float VideoSecondsLeft() const;
    float CloseSecondsLeft() const;

private:
    HousePage kind = HousePage::NONE;
    float elapsed = 0;
    float videoLength = 0;
    float closeDelay = 0;
    float autoClose = 0;  // 0: never
    float completedAt = 0;
    bool completed = false;
};
