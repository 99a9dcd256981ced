// The random source, colour parsing, flow script parsing and the canvas fit.
#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <string>
#include <vector>

#include "automation/Flow.h"
#include "core/Color.h"
#include "core/Random.h"
#include "core/Registry.h"
#include "core/Time.h"
#include "ui/Canvas.h"

// Two generators given the same seed must stay in step for 100 raw draws. Range has two contracts:
// the int form leaves out its upper end, so Range(3, 6) gives 3, 4 or 5, while the float form may
// return either end.
TEST(RandomTest, SameSeedSameDrawsAndRangesKeepTheirEnds) {
    Random a, b;
    a.Seed(42);
    b.Seed(42);
    for (int i = 0; i < 100; i++) ASSERT_EQ(a.NextU32(), b.NextU32());

    Random r;
    r.Seed(7);
    std::set<int> ints;
    float lo = 1, hi = 0;
    // Each outer 0.001 of the float range is 1/2000 of its width of 2, so 20000 draws land there
    // about ten times on average. The fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 20000; i++) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        ints.insert(v);
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
    EXPECT_LT(lo, -0.999f);
    EXPECT_GT(hi, 0.999f);
    // An empty or reversed int range answers its first argument, so a caller picking from an empty
    // list gets a number back and must check the count itself.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_FLOAT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

// Floats and ints are scripted separately and each list is used up in order. An answer outside the
// asked range is pulled to the nearest bound: 9.0 in 0..1 becomes 1, and -3 in 0..10 becomes 0.
TEST(RandomTest, ScriptedValuesAnswerInOrderClampedIntoTheRange) {
    Random r;
    r.ScriptFloats({0.25f, 9.0f});
    r.ScriptInts({4, -3});
    EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 1.0f);
    EXPECT_EQ(r.Range(0, 10), 4);
    EXPECT_EQ(r.Range(0, 10), 0);
}

struct ColorCase {
    const char* text;
    bool ok;
    // Compared when ok is true; a rejected text is checked against the starting colour instead.
    Color expected;
};

TEST(ColorTest, ParsesHtmlHexColours) {
    // Three digits are doubled, so #123 reads as 11, 22, 33 in hex. Eight digits carry alpha last:
    // 80 is 128 of 255. Without alpha the colour is opaque. The '#' is required, and five digits
    // match no accepted length.
    const ColorCase cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
        {"#fff", true, {1, 1, 1, 1}},
        {"#123", true, {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}},
        {"FF0000", false, {}},
        {"#GG0000", false, {}},
        {"#12345", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // A half grey that none of the good cases produces, so a failed parse that wrote even one
        // channel would show.
        Color out{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(ParseHtmlColor(c.text, out), c.ok) << c.text;
        Color want = c.ok ? c.expected : Color{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_NEAR(out.r, want.r, 1e-6) << c.text;
        EXPECT_NEAR(out.g, want.g, 1e-6) << c.text;
        EXPECT_NEAR(out.b, want.b, 1e-6) << c.text;
        EXPECT_NEAR(out.a, want.a, 1e-6) << c.text;
    }
}

TEST(FlowScriptTest, ParsesEveryVerbAndNamesTheLineOfAnError) {
    const char* good =
        "# a comment\n"
        "wait 1.5\n"
        "wait scene Menu 10\n"
        "wait event scene_loaded\n"
        "tap Home/Button\n"
        "tap 10 20\n"
        "touch down 1 2\n"
        "swipe 270 300 270 700 0.12\n"
        "key back\n"
        "key paste\n"
        "expect shown A/B\n"
        "expect text A/Label \"Two words\"\n"
        "screenshot out.png\n"
        "leave background 4\n"
        "leave focus 0.5\n"
        "quit\n";
    FlowScript script;
    std::string error;
    ASSERT_TRUE(FlowScript::Parse(good, script, error)) << error;
    ASSERT_EQ(script.commands.size(), 15u);
    EXPECT_EQ(script.commands[0].line, 2);
    EXPECT_EQ(script.commands[10].words.back(), "Two words");

    const std::pair<const char*, const char*> bad[] = {
        {"wait\n", "line 1"},
        {"wait 1\nwait soon\n", "line 2"},
        {"tap\n", "line 1"},
        {"wait 1\n\nswipe 1 2 3\n", "line 3"},
        {"key home\n", "line 1"},
        {"expect text A \"open\n", "line 1"},
        {"jump 3\n", "line 1"},
        {"touch sideways 1 2\n", "line 1"},
        {"leave home 2\n", "line 1"},
        {"leave focus\n", "line 1"},
        {"leave background -1\n", "line 1"},
    };
    for (const auto& [text, where] : bad) {
        FlowScript s;
        std::string err;
        EXPECT_FALSE(FlowScript::Parse(text, s, err)) << text;
        EXPECT_EQ(err.rfind(where, 0), 0u) << text << " gave: " << err;
    }
}

// A number is the whole word, in decimal; a byte-order mark before the first line is skipped.
TEST(FlowScriptTest, NumbersAreWholeDecimalWords) {
    using namespace std::string_literals;
    const std::pair<std::string, const char*> bad[] = {
        {"wait 1\0garbage\n"s, "line 1: seconds"},
        {"wait 0.5\nwait 0x10\n", "line 2: seconds '0x10'"},
        {"wait 0x1p3\n", "line 1: seconds"},
        {"tap 0X10 5\n", "line 1: coordinate '0X10'"},
        {"swipe 1 2 3 4 1\0\n"s, "line 1: seconds"},
        {"touch down 5 five\n", "line 1: coordinate 'five'"},
        {"wait scene Menu 0x5\n", "line 1: timeout '0x5'"},
        {"wait \" 5\"\n", "line 1: seconds ' 5'"},  // white space before is as wrong as after
        {"wait \"5 \"\n", "line 1: seconds '5 '"},
        {"tap \"\x0B" "5\" 5\n", "line 1: coordinate '\\x0B5'"},
        {"\xEF\xBB\xBFwait 1\n\xEF\xBB\xBFwait 1\n", "line 2"},  // only before the first line
    };
    for (const auto& [text, where] : bad) {
        FlowScript s;
        std::string err;
        EXPECT_FALSE(FlowScript::Parse(text, s, err)) << text;
        EXPECT_EQ(err.rfind(where, 0), 0u) << text << " gave: " << err;
    }
    FlowScript s;
    std::string err;
    ASSERT_TRUE(FlowScript::Parse("\xEF\xBB\xBFwait 1e-1\ntap -2.5 +3\n", s, err)) << err;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].words[0], "wait");
}

// A script leaves and quits through what its runner gives it: the focus goes for 0.05 s of
// 60 Hz frames and comes back, the app goes to the background and back, then the run quits.
// A runner given no way to leave fails that line.
TEST(FlowRunnerTest, LeavesAndQuitsThroughItsHost) {
    FlowScript script;
    std::string err;
    ASSERT_TRUE(FlowScript::Parse("leave focus 0.05\nleave background 0\nquit\n", script, err)) << err;
    std::vector<std::string> calls;
    bool away = false, focused = true;
    int tick = 0;
    // Captures tick by reference, so each call is logged with the frame in which the runner made
    // it.
    auto note = [&](const char* what) { calls.push_back(std::string(what) + " " + std::to_string(tick)); };
    // The callbacks write local flags and playerHere reads them back, so it turns false while the
    // app is away or unfocused and true again after the return.
    FlowHost host;
    host.setAway = [&](bool a) { away = a, note(a ? "away" : "back"); };
    host.setFocused = [&](bool f) { focused = f, note(f ? "focused" : "unfocused"); };
    host.playerHere = [&] { return !away && focused; };
    host.quit = [&] { note("quit"); };
    FlowRunner runner(script, host);
    // The cap of 100 ticks ends the loop if the script never finishes; the status check below then
    // fails instead of the test hanging.
    for (; tick < 100 && runner.Tick() == FlowRunner::Status::Running; tick++) {
    }
    EXPECT_EQ(runner.GetStatus(), FlowRunner::Status::Finished) << runner.Message();
    // 0.05 s at 60 Hz is 3 frames, so focus lost on tick 0 returns on tick 3. The next command
    // starts on tick 4, where a stay of 0 seconds goes and returns in one tick, and quit follows
    // on tick 5.
    EXPECT_EQ(calls, (std::vector<std::string>{"unfocused 0", "focused 3", "away 4", "back 4", "quit 5"}));

    // The same script runs again from its first line, this time with no host callbacks.
    FlowRunner bare(script);
    EXPECT_EQ(bare.Tick(), FlowRunner::Status::Failed);
    EXPECT_EQ(bare.Message().rfind("flow line 1 ", 0), 0u) << bare.Message();
}

TEST(CanvasTest, TheGameAreaKeepsInsideTheSafeInsets) {
    Registry::ResetAll();
    struct Case {
        const char* name;
        int w, h;
        Screen::Insets insets;
        float scale, x, y;  // y from the bottom
    } cases[] = {
        // A tall phone: bars of 120 above and below leave room for a 90 notch and a 40 home bar.
        {"notch in the bar", 540, 1200, {90, 0, 40, 0}, 1, 0, 120},
        // A notch taller than the bar: the game moves down, at full width, centred on a whole pixel.
        {"notch deeper than the bar", 540, 1000, {60, 0, 0, 0}, 940.0f / 960, 6, 0},
        // Sideways, the notch on the left: the game keeps centred as far as it can.
        {"notch at the side", 1200, 960, {0, 0, 0, 400}, 1, 400, 0},
    };
    for (const auto& c : cases) {
        Screen::SetSafeInsets(c.insets);
        auto fit = Canvas::FitIn(c.w, c.h);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4) << c.name;
        EXPECT_NEAR(fit.offset.x, c.x, 1e-3) << c.name;
        EXPECT_NEAR(fit.offset.y, c.y, 1e-3) << c.name;
    }
    Screen::SetSafeInsets({-5, 0, 0, 0});  // what a page might say: nothing below zero
    EXPECT_EQ(Screen::SafeInsets().top, 0);
    Registry::ResetAll();
}

TEST(CanvasTest, LetterboxesAndMapsBothWays) {
    Registry::ResetAll();
    auto fit = Canvas::FitIn(1080, 1000);  // wider than tall: bars left and right
    EXPECT_NEAR(fit.scale, 1000.0f / 960.0f, 1e-5);
    EXPECT_NEAR(fit.offset.x, std::round((1080 - 540 * fit.scale) / 2), 1e-3);  // on a whole pixel
    EXPECT_NEAR(fit.offset.y, 0, 1e-3);

    Screen::SetSize(540, 960);
    Vec2 c = Canvas::WindowToCanvas({270, 480});
    EXPECT_NEAR(c.x, 0, 1e-4);
    EXPECT_NEAR(c.y, 0, 1e-4);
    Vec2 corner = Canvas::WindowToCanvas({540, 960});
    EXPECT_NEAR(corner.x, 270, 1e-4);
    EXPECT_NEAR(corner.y, 480, 1e-4);
    Vec2 back = Canvas::CanvasToWindow(corner);
    EXPECT_NEAR(back.x, 540, 1e-3);
    EXPECT_NEAR(back.y, 960, 1e-3);
}
