#pragma once
// The ad configuration of the game, read from the application settings so that no identifier is
// built into the code and tests or flows can make an ad ready, missing or failing:
//   "ads-app-key"        the ad-mediation application key, 9 lower-case hex characters
//   "ads-video-game-id"  the video-ad service's game identifier, 7 decimal digits
//   "ads-android-id"     the identifier VideoAdIntegration initialises with ("" = none)
//   "ads-fill"           ready | missing | failing, for every kind of ad
//   "ads-fill-interstitial", "ads-fill-rewarded", "ads-fill-banner"   per kind, over "ads-fill"
//   "ads-load-seconds"   how long a house ad takes to load (seconds, 0 to 60)
//   "ads-retry-seconds"  when a missing or failed house ad is fetched again by itself (1 to 600)
//   "ads-close-delay"    when the interstitial's close button appears (0 to 30)
//   "ads-video-seconds"  length of the rewarded video (1 to 120)
//   "ads-auto-close"     closes an open house ad by itself after so many seconds (0 = never)
// A malformed value gets one log line and the default.
#include <string>

namespace AdConfig {
enum class Kind { INTERSTITIAL, REWARDED, BANNER };
enum class Fill { READY, MISSING, FAILING };

const char* KindName(Kind kind);  // "interstitial", "rewarded", "banner"

std::string AppKey();
std::string VideoAdGameId();
std::string AndroidId();
Fill FillOf(Kind kind);
float LoadSeconds();
float RetrySeconds();
float CloseDelay();
float VideoSeconds();
float AutoClose();

bool IsAppKey(const std::string& s);        // 9 lower-case hex characters
bool IsVideoGameId(const std::string& s);   // 7 decimal digits

// The timings above that a setting may change: its key, its default and its range in seconds.
// A value is a whole decimal word, as in flow scripts.
struct SecondsSetting {
    const char* key;
    float def, lo, hi;
};
enum SecondsId { LOAD, RETRY, CLOSE_DELAY, VIDEO, AUTO_CLOSE };
inline constexpr SecondsSetting kSecondsSettings[] = {{"ads-load-seconds", 1.5f, 0.0f, 60.0f},
                                                      {"ads-retry-seconds", 10.0f, 1.0f, 600.0f},
                                                      {"ads-close-delay", 2.0f, 0.0f, 30.0f},
                                                      {"ads-video-seconds", 10.0f, 1.0f, 120.0f},
                                                      {"ads-auto-close", 0.0f, 0.0f, 600.0f}};
// Whether TEXT is a value of that setting.
bool IsSeconds(const SecondsSetting& setting, const std::string& text);

// The ad units the mediation service is initialised with.
inline constexpr const char* kUnitRewardedVideo = "rewardedvideo";
inline constexpr const char* kUnitInterstitial = "interstitial";
inline constexpr const char* kUnitBanner = "banner";
}  // namespace AdConfig
