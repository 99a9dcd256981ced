/*
 * Counts time passed in by the caller, for loading an ad and for an open page. A load ends in
 * READY or EMPTY and stays there until StartLoad or WaitToRetry is called. A page needs Open
 * first, then Advance; the other methods only read the clock.
 */
#include "ads/HouseAdTimers.h"

#include <algorithm>

void AdLoadTimer::StartLoad() {
    state = LOADING;
    timer = AdConfig::LoadSeconds();
}

void AdLoadTimer::WaitToRetry() {
    state = RETRY_WAIT;
    timer = AdConfig::RetrySeconds();
}

// True only in the call that ends a load; otherwise outcome is untouched. A 1.5 second load run in
// steps of 1 ends on the second call.
bool AdLoadTimer::Run(float seconds, AdConfig::Kind kind, AdConfig::Fill& outcome) {
    if (state == RETRY_WAIT) {
        timer -= seconds;
        if (timer <= 0) StartLoad();
        return false;
    }
    if (state != LOADING) return false;
    timer -= seconds;
    if (timer > 0) return false;
    outcome = AdConfig::FillOf(kind);
    state = outcome == AdConfig::Fill::READY ? READY : EMPTY;
    return true;
}

// Timings are read once here, so a setting changed later affects the next page.
void PageClock::Open(HousePage opened) {
    *this = PageClock{};
    kind = opened;
    closeDelay = kind == HousePage::PROMO ? 0.0f : AdConfig::CloseDelay();
    videoLength = AdConfig::VideoSeconds();
    autoClose = AdConfig::AutoClose();
}

bool PageClock::Advance(float seconds) {
    if (kind == HousePage::NONE) return false;
    elapsed += seconds;
    if (kind != HousePage::REWARDED_VIDEO || completed || elapsed < videoLength) return false;
    completed = true;
    completedAt = elapsed;
    return true;
}

bool PageClock::CloseButtonShown() const {
    switch (kind) {
        case HousePage::INTERSTITIAL:
        case HousePage::PROMO: return elapsed >= closeDelay;
        case HousePage::REWARDED_VIDEO: return completed;
        case HousePage::NONE: return false;
    }
    return false;
}

bool PageClock::AutoCloseDue() const {
    if (autoClose <= 0 || kind == HousePage::NONE) return false;
    // A video completed at 10 with autoClose 3 is due at 13.
    return kind == HousePage::REWARDED_VIDEO ? completed && elapsed - completedAt >= autoClose
                                             : CloseButtonShown() && elapsed >= autoClose;
}

float PageClock::VideoSecondsLeft() const {
    if (kind != HousePage::REWARDED_VIDEO) return 0;
    return std::max(0.0f, videoLength - elapsed);
}

float PageClock::CloseSecondsLeft() const { return std::max(0.0f, closeDelay - elapsed); }
