// The settings a run is started with are checked once: what our own flows, benchmarks and the web
// page pass is taken as it is, a slip is told once by its key and dropped.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Log.h"
#include "scenes/RunSettings.h"

TEST(RunSettingsTest, WhatOurRunsPassIsTakenAndASlipIsToldByItsKey) {
    const std::pair<const char*, const char*> taken[] = {
        {"ads-fill", "missing"}, {"ads-fill-rewarded", "failing"}, {"ads-video-seconds", "3"},
        {"ads-retry-seconds", "600"}, {"ads-auto-close", "0"}, {"ads-app-key", "7c0ffee42"},
        {"autoplay-lift-error", "-0.4"}, {"autoplay-lift-error", "0"}, {"autoplay-shot", "82"},
        {"autoplay-shot-type", "GROUNDED"}, {"autoplay-aim", "bounce"}, {"autoplay-choose", "line"},
        {"autoplay-menu", "tournament"}, {"autoplay-tournaments", "2"}, {"autoplay-difficulty", "hardest"},
        {"autoplay-retry", "1"}, {"autoplay-share", "1"}, {"autoplay-howto", "1"}, {"match-repeat", "1000000"}, {"frame-rate", "30"},
        {"screen-size", "1080x2400"}, {"safe-insets", "40,0,20,0"}, {"max-fps", "0"}, {"store-page", "https://example.org/runchase/"},
        {"code", "anything: the menu's card tells a wrong one"}, {"ads-load-seconds", "1e-1"},
        {"autoplay-stats", "1"}, {"autoplay-daily", "1"}, {"today", "2027-01-04"},
        {"today", "1999-12-31"},  // kept: the chase of the day reads it as no date, in its own line
    };
    for (const auto& [key, value] : taken) EXPECT_EQ(SettingProblem(key, value), "") << key << "=" << value;

    struct Refused {
        const char* key;
        const char* value;
        const char* says;  // what the line says the setting takes
    };
    const Refused refused[] = {
        {"autoplay-tournaments", "abc", "a whole number of tournaments"},
        {"autoplay-menu", "golf", "quick or tournament"},
        {"autoplay-retry", "maybe", "0 or 1"},
        {"autoplay-share", "2", "0 or 1"},
        {"autoplay-difficulty", "medium", "hardest"},
        {"ads-retry-seconds", "nan", "a number of seconds from 1 to 600"},
        {"ads-retry-seconds", "0.5", "from 1 to 600"},
        {"ads-close-delay", " 2", "a number of seconds from 0 to 30"},  // the whole word is the number
        {"ads-close-delay", "0x10", "a number of seconds"},
        {"ads-fill-banner", "full", "ready, missing or failing"},
        {"frame-rate", "60.0", "a whole number of hertz"},
        {"screen-size", "99x960", "WIDTHxHEIGHT"},
        {"safe-insets", "40,0,20", "TOP,RIGHT,BOTTOM,LEFT"},
        {"safe-insets", "40,0,20,-1", "TOP,RIGHT,BOTTOM,LEFT"},
        {"autoplay-lift-spread", "fast", "a number of seconds from 0 to 2"},
        {"autoplay-stats", "yes", "0 or 1"},
        {"autoplay-daily", "2", "0 or 1"},
    };
    for (const auto& r : refused) {
        const std::string line = SettingProblem(r.key, r.value);
        EXPECT_NE(line.find(std::string(r.key) + " '" + r.value + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(r.says), std::string::npos) << line;
    }
    const std::string unknown = SettingProblem("no-such-setting", "1");
    EXPECT_NE(unknown.find("'no-such-setting'"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("no such setting"), std::string::npos) << unknown;
    // A slip within a family of settings is told that family's keys; the whole list would not read.
    const std::string slip = SettingProblem("autoplay-shots", "1");
    EXPECT_NE(slip.find("autoplay-shot-type"), std::string::npos) << "it lists the family: " << slip;
    EXPECT_EQ(slip.find("ads-fill"), std::string::npos) << slip;
    // The game's own counters are no settings to give.
    EXPECT_NE(SettingProblem("match-entered", "5"), "");

    std::map<std::string, std::string> settings = {
        {"ads-fill", "missing"}, {"autoplay-menu", "golf"}, {"no-such-setting", "1"}, {"autoplay-shot", ""}};
    Log::SetMinLevel(Log::Level::Warn);
    ::testing::internal::CaptureStderr();
    DropBadSettings(settings);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings, (std::map<std::string, std::string>{{"ads-fill", "missing"}})) << "an empty value is none";
    size_t lines = 0;
    for (char ch : err) lines += ch == '\n';
    EXPECT_EQ(lines, 2u) << err;
}
