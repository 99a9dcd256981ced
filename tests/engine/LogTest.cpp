// The debug log and the event log take any bytes from outside without stopping the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "CaseTempDir.h"
#include "EngineFixture.h"
#include "automation/EventLog.h"
#include "core/Log.h"

// Walks a table through Log::ValidUtf8 and compares whole strings. The replacement is U+FFFD,
// three bytes long, so the output can be longer than the input.
TEST(LogTest, TextThatIsNotUtf8HasEachBadByteReplaced) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string in, out;
    };
    // One replacement stands for one bad byte, not for one bad sequence: "ab" followed by E2 82
    // gives "ab" and two marks, and the surrogate ED A0 80 gives three. The nul case passes its
    // length, since a std::string made from a bare literal would end at the nul.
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

// What a message echoes from outside is quoted: printable, cut at 40 characters, never a raw
// control byte for the terminal to act on.
TEST(LogTest, EchoedTextIsQuotedPrintableAndShort) {
    struct Case {
        const char* what;
        std::string in, out;
    };
    const std::string forty(40, 'A');
    // The limit of 40 counts characters of the input, not what is printed: after 39 letters an ESC
    // is the fortieth, its four-character escape is written whole, and the second ESC turns into
    // the dots. A two-byte é counts as one in the same way. U+009B is valid UTF-8 but a control
    // character, so both its bytes are escaped. Its literal is split because "\x9B31" would be
    // read as one hex escape.
    const Case cases[] = {
        {"plain", "KKR", "'KKR'"},
        {"empty", "", "''"},
        {"escape and bell", "X\x1B[2JY\x07", "'X\\x1B[2JY\\x07'"},
        {"line break, tab, nul, delete", std::string("a\n\tb\0\x7F", 6), "'a\\x0A\\x09b\\x00\\x7F'"},
        {"quote and backslash", "it's a\\b", "'it\\'s a\\\\b'"},
        {"UTF-8 kept", "caf\xC3\xA9 \xE2\x82\xAC", "'caf\xC3\xA9 \xE2\x82\xAC'"},
        {"C1 control", "a\xC2\x9B" "31m", "'a\\xC2\\x9B31m'"},
        {"not UTF-8", "caf\xE9", "'caf\\xE9'"},
        {"forty", forty, "'" + forty + "'"},
        {"ten thousand", std::string(10000, 'A'), "'" + forty + "'..."},
        {"cut between escapes", std::string(39, 'A') + "\x1B\x1B", "'" + std::string(39, 'A') + "\\x1B'..."},
        {"a character is one", std::string(39, 'A') + "\xC3\xA9\xC3\xA9", "'" + std::string(39, 'A') + "\xC3\xA9'..."},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Quoted(c.in), c.out) << c.what;
    // Printable escapes control bytes the same way but adds no quotes around the text.
    EXPECT_EQ(Log::Printable("no object M\x1B]0;x\x07 here"), "no object M\\x1B]0;x\\x07 here");
}

// Every field an event can carry from outside: a key, a value, a path, the event's own name.
TEST_F(EngineTest, EventsWithBytesThatAreNotUtf8AreWrittenRepairedAndKept) {
    auto file = CaseTempDir("rc_eventlog").string() + ".jsonl";
    auto& log = EventLog::GetInstance();
    ASSERT_TRUE(log.OpenOutput(file));
    EXPECT_NO_THROW(log.Emit("legacy_entry", {{"key", "name\xFE"}, {"value", "caf\xE9"}}));
    EXPECT_NO_THROW(log.Emit("open_url", {{"url", "market://details?id=org.\xFF"}}));
    // Bad bytes sit in the event's name, in a nested key and in a nested value. The name is
    // compared below; for the nested ones it is enough that the line parses.
    EXPECT_NO_THROW(log.Emit("odd\xC0", {{"nested", {{"k\x80", {"\xF5"}}}}}));
    EXPECT_NO_THROW(log.Emit("after"));
    EXPECT_EQ(log.Count("legacy_entry"), 1);
    EXPECT_EQ(log.Count("after"), 1);
    Registry::ResetAll();  // closes the file

    std::ifstream in(file);
    std::vector<EventLog::Json> lines;
    // A line that does not parse adds nothing to the list, so the size check below also guards the
    // indexing after it.
    for (std::string line; std::getline(in, line);) {
        SCOPED_TRACE(line);
        EXPECT_NO_THROW(lines.push_back(EventLog::Json::parse(line)));
    }
    // Removed before the first ASSERT, which would leave the test early and the file behind.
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
    // Opening the pipe by its /dev/fd path gives the log a descriptor of its own, so the test can
    // close its write end and the log still has one.
    ASSERT_TRUE(log.OpenOutput("/dev/fd/" + std::to_string(fds[1])));
    close(fds[1]);
    log.Emit("first");
    close(fds[0]);  // the reader is gone
    ::testing::internal::CaptureStderr();
    // Writing to a pipe without a reader raises SIGPIPE, which ends a process by default, so
    // getting past this loop shows the signal is not left at that. The three events are still
    // counted, while the notice may appear once.
    for (int i = 0; i < 3; i++) log.Emit("after");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.Count("after"), 3);
    size_t said = 0;
    for (size_t at = err.find("the log stops here"); at != std::string::npos; at = err.find("the log stops here", at + 1))
        said++;
    EXPECT_EQ(said, 1u) << err;
    // A new output can be opened after the last one failed. /dev/full opens normally and fails on
    // writing with "no space left".
    ASSERT_TRUE(log.OpenOutput("/dev/full"));
    log.Emit("full");
    EXPECT_EQ(log.Count("full"), 1);
}

// A log written only to its file takes a short way for plain events; every line must be the
// bytes the JSON path writes, whichever way the event went.
namespace {
struct Record {
    int runs = 0;
};
// Adds runs before name, while the expected line has name first: the order of adding is not the
// order written.
void RecordFields(const Record& r, EventLog::FieldSet& out) {
    out.Add("runs", r.runs);
    out.Add("name", "a record");
}
EventLog::Json RecordJson(const Record& r) { return {{"runs", r.runs}}; }
}  // namespace

// Emits the same events twice, without and with the recent window, and compares the two files.
// Equality alone would miss a mistake made both ways, so some pieces are also checked against
// fixed text.
TEST_F(EngineTest, EventLinesAreTheSameBytesWithOrWithoutTheRecentWindow) {
    auto& log = EventLog::GetInstance();
    const std::string name = "a team name longer than any short string buffer";
    const EventLog::Json nested = {{"k", {1, 2}}};
    auto emitAll = [&] {
        log.Emit("bare");
        // The fields are given out of order on purpose, as the line has them sorted with event and
        // t among them. The big number is the largest unsigned 64-bit value, which no signed type
        // of that size holds.
        log.Emit("ball", {{"zeta", 1}, {"alpha", -7}, {"mid", true}, {"Upper", false}, {"big", 18446744073709551615ull}});
        log.Emit("floats", {{"half", 1.5f}, {"tenth", 0.1}, {"tiny", 1e-7}, {"whole", 2.0}, {"huge", 1e20},
                            {"negzero", -0.0}, {"nan", std::nan("")}, {"inf", -HUGE_VAL}, {"third", 1.0 / 3}});
        log.Emit("texts", {{"team", name}, {"empty", ""}, {"quote", "say \"hi\""}, {"slash", "a\\b"},
                           {"tab", "a\tb"}, {"utf8", "caf\xC3\xA9"}, {"bad", "caf\xE9"}});
        // Fields named like the log's own t and event, and a name given twice: no winner is fixed
        // here, just that both ways pick the same one.
        log.Emit("keys", {{"t", 99}, {"event", "renamed"}, {"x", 1}, {"x", 2}});
        log.Emit("nested", {{"json", nested}, {"n", 3}});
        log.Emit("ke\"y", {{"we ird", 1}});
        const float rows[] = {1.5f, -2.25f, 0.1f, 3, 4, 5};
        const char* const names[] = {"GOLD_TIMING", "IRON_STRENGTH"};
        const char* const odd[] = {"fine", "not \"fine\""};
        // Six floats with 2 and 3 make two rows of three. 0.1f is written as the double it widens
        // to, 0.10000000149011612, and 3 as 3.0.
        log.Emit("lists", {{"rows", EventLog::Rows{rows, 2, 3}}, {"none", EventLog::Rows{}}, {"names", EventLog::Texts{names, 2}},
                           {"empty", EventLog::Texts{}}});
        log.Emit("odd list", {{"names", EventLog::Texts{odd, 2}}});
        const Record record{12};
        log.Emit("record", EventLog::Later(&RecordFields, record), {{"extra", true}});
        log.Emit("made", EventLog::Later(&RecordJson, record), {{"extra", 1}});
        log.Emit("inside", {{"challenge", EventLog::Later(&RecordFields, record)}, {"z", 0}});
        // The record brings runs as 12 and the extra field brings it as 5, so both ways must
        // settle the clash alike.
        log.Emit("clash", EventLog::Later(&RecordFields, record), {{"runs", 5}});
    };
    auto written = [&](bool recent) {
        const std::string file = CaseTempDir(recent ? "rc_lines_recent" : "rc_lines_plain").string() + ".jsonl";
        log.KeepRecent(recent);
        EXPECT_TRUE(log.OpenOutput(file));
        emitAll();
        EXPECT_TRUE(log.OpenOutput("/dev/null"));  // closes the file
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(file.c_str());
        return text;
    };
    const std::string plain = written(false), json = written(true);
    // The lines carry a t that the log adds itself, so this holds only while t reads the same in
    // both runs; no frame is run between them.
    EXPECT_EQ(plain, json);
    EXPECT_NE(json.find("\"big\":18446744073709551615,\"event\":\"ball\",\"mid\":true,\"t\":"), std::string::npos) << json;
    EXPECT_NE(json.find("\"half\":1.5,\"huge\":1e+20,\"inf\":null,\"nan\":null,\"negzero\":-0.0"), std::string::npos) << json;
    EXPECT_NE(json.find("\"names\":[\"GOLD_TIMING\",\"IRON_STRENGTH\"],\"none\":[],\"rows\":[[1.5,-2.25,0.10000000149011612],[3.0,4.0,5.0]]"),
              std::string::npos) << json;
    EXPECT_NE(json.find("{\"challenge\":{\"name\":\"a record\",\"runs\":12},\"event\":\"inside\""), std::string::npos) << json;
    // One line for each of the 13 Emit calls in emitAll; a new event there changes this number.
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 13);
}
