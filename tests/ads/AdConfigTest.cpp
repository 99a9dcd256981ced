/*
 * Checks how ad settings are validated: first the format tests on bare strings, then the getters,
 * which must replace a malformed setting with the default instead of passing it on.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdConfig.h"

namespace {

struct IdCase {
    const char* value;
    bool appKey;
    bool gameId;
};

// An app key is nine lowercase hexadecimal characters, a game id seven digits. The near misses
// differ in length, case or one character; "-324300" has seven characters, but the sign is no
// digit. "123456789" shows that a key may be all digits.
TEST(AdConfigFormat, KeysAndIdsHaveTheirExactShape) {
    const IdCase cases[] = {
        {"7c0ffee42", true, false}, {"0123456789", false, false}, {"7C0FFEE42", false, false},
        {"7c0ffeeg2", false, false}, {"7c0ffee4", false, false},  {"3243001", false, true},
        {"324300", false, false},    {"32430012", false, false},  {"32 3001", false, false},
        {"", false, false},          {"123456789", true, false},  {"-324300", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdConfig::IsAppKey(c.value), c.appKey) << "'" << c.value << "'";
        EXPECT_EQ(AdConfig::IsVideoGameId(c.value), c.gameId) << "'" << c.value << "'";
    }
}

class AdConfigTest : public AdsTest {};

TEST_F(AdConfigTest, MalformedSettingsFallBackToTheDefaults) {
    EXPECT_EQ(AdConfig::AppKey(), "7c0ffee42");
    EXPECT_EQ(AdConfig::VideoAdGameId(), "3243001");
    EXPECT_EQ(AdConfig::AndroidId(), "");
    Set("ads-app-key", "abcdef012");
    Set("ads-video-game-id", "1234567");
    Set("ads-android-id", "7654321");
    EXPECT_EQ(AdConfig::AppKey(), "abcdef012");
    EXPECT_EQ(AdConfig::VideoAdGameId(), "1234567");
    EXPECT_EQ(AdConfig::AndroidId(), "7654321");
    // Each value breaks one rule: upper case, an eighth digit, a non-digit. The valid values set
    // before must not linger.
    Set("ads-app-key", "ABCDEF012");
    Set("ads-video-game-id", "12345678");
    Set("ads-android-id", "x");
    EXPECT_EQ(AdConfig::AppKey(), "7c0ffee42");
    EXPECT_EQ(AdConfig::VideoAdGameId(), "3243001");
    EXPECT_EQ(AdConfig::AndroidId(), "");

    // Zero is a valid wait; negative, huge, non-numeric and NaN values give 1.5, and so does "2s",
    // because trailing text spoils the whole number.
    const std::pair<const char*, float> seconds[] = {{"2.5", 2.5f}, {"0", 0.0f}, {"-1", 1.5f},
                                                     {"abc", 1.5f}, {"1e9", 1.5f}, {"2s", 1.5f}, {"nan", 1.5f}};
    for (auto [raw, expect] : seconds) {
        Set("ads-load-seconds", raw);
        EXPECT_FLOAT_EQ(AdConfig::LoadSeconds(), expect) << raw;
    }
    Set("ads-fill", "sometimes");
    EXPECT_EQ(AdConfig::FillOf(AdConfig::Kind::BANNER), AdConfig::Fill::READY);
}

}  // namespace
