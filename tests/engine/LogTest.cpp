// The debug log and the event log take any bytes from outside without stopping the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "CaseTempDir.h"
#include "EngineFixture.h"
#include "core/Log.h"

TEST(LogTest, TextThatIsNotUtf8HasEachBadByteReplaced) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string in, out;
    };
    const Case cases[] = {
        {"ascii", "plain text", "plain text"},
        {"two, three and four bytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x8F", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x8F"},
        {"latin-1 byte", "caf\xE9!", "caf" + R + "!"},
        {"lone continuation", "a\x80z", "a" + R + "z"},
        {"cut short at the end", "ab\xE2\x82", "ab" + R + R},
        {"overlong slash", "\xC0\xAF", R + R},
        {"overlong three bytes", "\xE0\x80\xAF", R + R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"no such lead byte", "\xF5\xFF\xFE", R + R + R},
        {"nul inside", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::ValidUtf8(c.in), c.out) << c.what;
}

// Every field an event can carry from outside: a key, a value, a path, the event's own name.
TEST_F(EngineTest, EventsWithBytesThatAreNotUtf8AreWrittenRepairedAndKept) {
    auto file = CaseTempDir("rc_eventlog").string() + ".jsonl";
    auto& log = EventLog::GetInstance();
    ASSERT_TRUE(log.OpenOutput(file));
    EXPECT_NO_THROW(log.Emit("legacy_entry", {{"key", "name\xFE"}, {"value", "caf\xE9"}}));
    EXPECT_NO_THROW(log.Emit("open_url", {{"url", "market://details?id=org.\xFF"}}));
    EXPECT_NO_THROW(log.Emit("odd\xC0", {{"nested", {{"k\x80", {"\xF5"}}}}}));
    EXPECT_NO_THROW(log.Emit("after"));
    EXPECT_EQ(log.Count("legacy_entry"), 1);
    EXPECT_EQ(log.Count("after"), 1);
    Registry::ResetAll();  // closes the file

    std::ifstream in(file);
    std::vector<EventLog::Json> lines;
    for (std::string line; std::getline(in, line);) {
        SCOPED_TRACE(line);
        EXPECT_NO_THROW(lines.push_back(EventLog::Json::parse(line)));
    }
    std::remove(file.c_str());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["key"], "name\xEF\xBF\xBD");
    EXPECT_EQ(lines[0]["value"], "caf\xEF\xBF\xBD");
    EXPECT_EQ(lines[1]["url"], "market://details?id=org.\xEF\xBF\xBD");
    EXPECT_EQ(lines[2]["event"], "odd\xEF\xBF\xBD");
    EXPECT_EQ(lines[3]["event"], "after");
}

// The log's reader going away (piped into `head`, a full disk) ends the log, not the game.
TEST_F(EngineTest, AnOutputThatStopsTakingLinesEndsTheLogNotTheRun) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    auto& log = EventLog::GetInstance();
    ASSERT_TRUE(log.OpenOutput("/dev/fd/" + std::to_string(fds[1])));
    close(fds[1]);
    log.Emit("first");
    close(fds[0]);  // the reader is gone
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; i++) log.Emit("after");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.Count("after"), 3);
    size_t said = 0;
    for (size_t at = err.find("the log stops here"); at != std::string::npos; at = err.find("the log stops here", at + 1))
        said++;
    EXPECT_EQ(said, 1u) << err;
    ASSERT_TRUE(log.OpenOutput("/dev/full"));
    log.Emit("full");
    EXPECT_EQ(log.Count("full"), 1);
}
