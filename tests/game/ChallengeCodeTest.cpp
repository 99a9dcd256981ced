/*
 * Turns made-up chases into codes and back, and expects the same record and sender's result from
 * every code that was not altered. MadeChallenges supplies varied chases from a fixed seed, and
 * Sample supplies one known chase whose fields are moved one at a time. Bad input is tried at two
 * levels: altered text for Decode, and altered fields sent through Pack, so that the check
 * character is right and only the field bounds can refuse them. The win history and the one random
 * source are shared state, so seeding comes before the draws. The last test covers the delivery
 * stream that a record and a ball number give.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "SampleChase.h"
#include "TestSupport.h"
#include "core/Random.h"
#include "game/ChallengeCode.h"
#include "game/ProfileManager.h"

using CM = ChallengeManager;
using Bundle = CM::_ChallengeDataBundle;
using Code = ChallengeCode;

namespace {
// Takes its argument by value, so erasing the dashes leaves the caller's grouped code as it was.
std::string Plain(std::string code) {
    std::erase(code, '-');
    return code;
}

class ChallengeCodeTest : public ModelTest {
protected:
    // Records as the game makes them, over every win history and both kinds of challenge, each
    // with a sender's result drawn inside its bounds (or none).
    std::vector<Code::Challenge> MadeChallenges(int count) {
        std::vector<Code::Challenge> out;
        // A fixed seed gives the same chases on each run, so a failing code can be found again.
        Random::GetInstance().Seed(77);
        for (int i = 0; i < count; i++) {
            // One loss, then two wins, over and over: the history that CreateNewChallenge draws
            // from keeps changing as the list grows.
            ProfileManager::GetInstance().SetMatchResult(i % 3 != 0);
            auto& rnd = Random::GetInstance();
            const bool quick = i % 2 == 0;
            const auto bat = static_cast<TeamData::_TEAM_IDS>(rnd.Range(0, TeamData::TOTAL));
            // The offset from the batting side runs from 1 to TOTAL - 1, so the remainder can
            // never land on the batting side again. A record with one team on both sides would
            // encode to nothing.
            const auto bowl = static_cast<TeamData::_TEAM_IDS>((bat + 1 + rnd.Range(0, TeamData::TOTAL - 1)) % TeamData::TOTAL);
            Code::Challenge c;
            c.record = CM::GetInstance().CreateNewChallenge(quick ? 0.5f : rnd.Range(0.0f, 1.0f), bat, bowl,
                                                            quick ? CM::QUICK_CHALLENGE : CM::IPL, bat);
            // Half the records are made as IPL ones. They are given the quick tag and lose the
            // tournament flag here because the tests compare the whole decoded record with this
            // one.
            c.record.isTournament = false;
            c.record.challengeID = CM::QUICK_CHALLENGE;
            // One in four, i = 1, 5, 9 and so on, keeps an empty result, so codes without a
            // sender's score are covered too.
            if (i % 4 != 1) {
                Code::Result t;
                t.balls = rnd.Range(0, c.record.ballToFace + 1);
                // Wickets lost in the chase are limited by those already down: with 3 down the
                // draw stops at 7, which makes ten in all.
                t.wickets = rnd.Range(0, 11 - c.record.currentWicket);
                t.runs = rnd.Range(0, c.record.runsToMake + 7);
                // The flag must follow from the runs, since Encode gives an empty string for a
                // result that reached the target but is not marked as won.
                t.won = t.runs >= c.record.runsToMake;
                c.theirs = t;
            }
            out.push_back(c);
        }
        return out;
    }
    static Code::Challenge Sample() { return SampleChase(41, false); }
};

TEST_F(ChallengeCodeTest, MadeChallengesTravelWhole) {
    std::set<std::string> codes;
    for (const auto& c : MadeChallenges(400)) {
        const std::string code = Code::Encode(c);
        // Sixteen characters in groups of four, with three dashes between them. The assertion
        // stops the test here because the indexing below needs the full length.
        ASSERT_EQ(code.size(), 19u) << "a record the game makes must fit";
        // Visits 4, 9 and 14, the three places of the dashes.
        for (int i = 4; i < 19; i += 5) EXPECT_EQ(code[i], '-');
        for (char ch : Plain(code)) EXPECT_NE(std::string(Code::kAlphabet).find(ch), std::string::npos);
        auto back = Code::Decode(code);
        ASSERT_TRUE(back) << code;
        EXPECT_EQ(back->record, c.record) << code;
        EXPECT_EQ(back->theirs, c.theirs) << code;
        // Typed without dashes, in lower case, with O for 0 and L for 1: the same code.
        std::string typed = Plain(code);
        // Only 0 and 1 have look-alike letters to stand in for them; the other digits pass through
        // tolower unchanged.
        for (char& ch : typed) ch = ch == '0' ? 'o' : ch == '1' ? 'l' : static_cast<char>(std::tolower(ch));
        auto again = Code::Decode(typed);
        ASSERT_TRUE(again) << typed;
        EXPECT_EQ(again->record, c.record);
        codes.insert(code);
    }
    // The chases are drawn at random and may repeat, so up to nine of the 400 codes may be
    // duplicates.
    EXPECT_GT(codes.size(), 390u) << "different chases get different codes";
}

// Tries all 31 wrong characters at each of the sixteen places, 496 typos for one code, and then
// each swap of two neighbours.
TEST_F(ChallengeCodeTest, EverySingleTypoAndNeighbourSwapIsRefused) {
    for (const auto& c : MadeChallenges(40)) {
        const std::string code = Plain(Code::Encode(c));
        for (int pos = 0; pos < Code::kLength; pos++) {
            for (int k = 0; k < 32; k++) {
                std::string typo = code;
                typo[pos] = Code::kAlphabet[k];
                // One of the 32 characters is the one already there, and that code is right and
                // must decode.
                if (typo == code) continue;
                EXPECT_FALSE(Code::Decode(typo)) << code << " typed as " << typo;
            }
            // Swapping two equal characters gives the same code back, so such pairs are passed
            // over.
            if (pos + 1 < Code::kLength && code[pos] != code[pos + 1]) {
                std::string swapped = code;
                std::swap(swapped[pos], swapped[pos + 1]);
                EXPECT_FALSE(Code::Decode(swapped)) << code << " swapped as " << swapped;
            }
        }
    }
}

TEST_F(ChallengeCodeTest, EachFieldEncodesUpToItsBoundsAndNoFurther) {
    struct Case {
        const char* name;
        std::function<void(Code::Challenge&, int)> set;
        int lo, hi;
    };
    // Each setter also moves the fields tied to the one under test, so that only that one can
    // break a bound. Setting ballToFace to 6, for example, puts the sender's balls at 0, as they
    // may not exceed the balls of the chase.
    const std::vector<Case> cases = {
        {"ballToFace", [](auto& c, int v) { c.record.ballToFace = v; c.record.currentBall = 0; c.theirs->balls = 0; }, 6, 96},
        {"runsToMake", [](auto& c, int v) { c.record.runsToMake = v; c.theirs->runs = 0; c.theirs->won = false; }, 1, 240},
        {"currentBall", [](auto& c, int v) { c.record.currentBall = v; c.record.ballToFace = 6; c.theirs->balls = 6; }, 0, 90},
        {"currentRun", [](auto& c, int v) { c.record.currentRun = v; }, 0, 200},
        {"currentWicket", [](auto& c, int v) { c.record.currentWicket = v; c.theirs->wickets = 0; }, 0, 9},
        {"oppRun", [](auto& c, int v) { c.record.oppRun = v; }, 0, 349},
        {"oppWicket", [](auto& c, int v) { c.record.oppWicket = v; }, 0, 9},
        {"deliverySeed", [](auto& c, int v) { c.record.deliverySeed = v; }, 0, 63},
        {"battingTeamId", [](auto& c, int v) { c.record.battingTeamId = static_cast<TeamData::_TEAM_IDS>(v); c.record.bowlingTeamId = v == 0 ? TeamData::MI : TeamData::KKR; }, 0, 16},
        {"their runs", [](auto& c, int v) { c.record.runsToMake = 240; c.theirs->runs = v; c.theirs->won = v >= 240; }, 0, 246},
        {"their balls", [](auto& c, int v) { c.theirs->balls = v; }, 0, 30},
        {"their wickets", [](auto& c, int v) { c.theirs->wickets = v; }, 0, 7},
    };
    for (const auto& k : cases) {
        // The two ends must make the round trip, and the value one step past each end must give an
        // empty code.
        for (int v : {k.lo - 1, k.lo, k.hi, k.hi + 1}) {
            auto c = Sample();
            k.set(c, v);
            const std::string code = Code::Encode(c);
            if (v < k.lo || v > k.hi) {
                EXPECT_EQ(code, "") << k.name << " " << v;
                continue;
            }
            auto back = Code::Decode(code);
            ASSERT_TRUE(back) << k.name << " " << v;
            EXPECT_EQ(back->record, c.record) << k.name << " " << v;
            EXPECT_EQ(back->theirs, c.theirs) << k.name << " " << v;
        }
    }
    // Fields that must agree with each other.
    auto c = Sample();
    c.record.bowlingTeamId = c.record.battingTeamId;
    EXPECT_EQ(Code::Encode(c), "") << "a team cannot play itself";
    c = Sample();
    // Both values are within their own bounds, but 60 balls gone and 66 to come make 126, more
    // than the 120 of an innings.
    c.record.ballToFace = 66;
    c.record.currentBall = 60;
    EXPECT_EQ(Code::Encode(c), "") << "more than twenty overs";
    c = Sample();
    c.theirs->won = false;
    EXPECT_EQ(Code::Encode(c), "") << "a result that made the target is a win";
}

TEST_F(ChallengeCodeTest, HostileTextIsRefused) {
    const std::string good = Code::Encode(Sample());
    // Mostly wrong lengths: nothing, far too long, one character more or fewer, and two codes
    // joined. The zero bytes are built with a count because a plain literal would end at them.
    std::vector<std::string> bad = {"", std::string(10000, 'A'), std::string(10000, '-'), good + "0",
                                    Plain(good).substr(1), good.substr(0, 18), "----", good + "-" + good,
                                    std::string(16, '\0'), Plain(good) + std::string(1, '\0')};
    for (int b = 0; b < 256; b++) {
        bad.push_back(std::string(1, static_cast<char>(b)));
        // Every byte that is not a code character in place of one character.
        const char ch = static_cast<char>(b);
        // toupper gets the int b, from 0 to 255, and not the char, which may be negative and
        // outside what it accepts.
        const bool codeChar = std::string(Code::kAlphabet).find(static_cast<char>(std::toupper(b))) != std::string::npos ||
                              ch == 'o' || ch == 'O' || ch == 'i' || ch == 'I' || ch == 'l' || ch == 'L' || ch == '-' || ch == ' ';
        if (codeChar) continue;
        std::string s = good;
        // Index 7 is inside the second group, past the dash at 4, so a real code character is
        // replaced.
        s[7] = ch;
        bad.push_back(s);
    }
    for (const auto& s : bad) EXPECT_FALSE(Code::Decode(s)) << "[" << s.substr(0, 40) << "] " << s.size();
}

TEST_F(ChallengeCodeTest, CheckedCodesWithFieldsOutOfBoundsAreRefused) {
    // Codes with a right check character whose fields no chase could have.
    struct Case {
        const char* name;
        int field;
        int value;
    };
    const Code::Challenge sample = Sample();
    const auto fields = Code::Fields(sample);
    // Shows that Encode is Pack over Fields, so packing altered fields below gives codes of the
    // same form.
    ASSERT_EQ(Code::Pack(fields), Code::Encode(sample));
    const std::vector<Case> cases = {
        {"version 0", 0, 0},
        {"version 2", 0, 2},
        {"version 3", 0, 3},
        {"team plays itself", 2, TeamData::MI},
        {"overs past twenty", 3, 10},
        {"their balls past the chase", 13, 31},
        {"their wickets past ten", 14, 8},
    };
    for (const auto& k : cases) {
        auto f = fields;
        f[k.field].value = k.value;
        const std::string code = Code::Pack(f);
        // A full-length code came out, so the refusal that follows is about the field's value and
        // not about empty text.
        ASSERT_EQ(Plain(code).size(), 16u) << k.name;
        EXPECT_FALSE(Code::Decode(code)) << k.name << " " << code;
    }
    // Left-over value above the last field.
    Code::Challenge small = sample;
    // Zero opposition figures and no sender's result keep the packed number small, which leaves
    // room for one more field on top.
    small.record.isFirstInnings = true;
    small.record.oppRun = small.record.oppBall = small.record.oppWicket = 0;
    small.theirs.reset();
    auto f = Code::Fields(small);
    // The same fields decode before the extra one is added, so the extra value alone causes the
    // later refusal.
    ASSERT_TRUE(Code::Decode(Code::Pack(f)));
    f.push_back({1, 2});
    const std::string over = Code::Pack(f);
    ASSERT_FALSE(over.empty());
    EXPECT_FALSE(Code::Decode(over)) << "extra bits";
    // Random checked codes: any that decode are chases within bounds, and say the same again.
    Random::GetInstance().Seed(5);
    int decoded = 0;
    for (int i = 0; i < 20000; i++) {
        std::vector<Code::Field> raw;
        // Fifteen draws of 32 values fill fifteen characters, and the sixteenth is the check
        // character.
        for (int d = 0; d < 15; d++) raw.push_back({Random::GetInstance().Range(0, 32), 32});
        const std::string code = Code::Pack(raw);
        auto c = Code::Decode(code);
        if (!c) continue;
        decoded++;
        EXPECT_TRUE(Code::Fits(c->record));
        EXPECT_EQ(Code::Encode(*c), code);
    }
    EXPECT_LT(decoded, 20000) << "most random numbers are not chases";
}

TEST_F(ChallengeCodeTest, DeliveryStreamDependsOnTheChaseAndTheBallOnly) {
    const Bundle r = Sample().record;
    // Takes the generator by value, so drawing six numbers moves only this copy.
    auto draws = [](Random s) {
        std::vector<float> v;
        for (int i = 0; i < 6; i++) v.push_back(s.Range(0.0f, 1.0f));
        return v;
    };
    Random::GetInstance().Seed(1);
    const auto first = draws(Code::DeliveryStream(r, 3));
    Random::GetInstance().Seed(2);
    Random::GetInstance().NextU32();
    EXPECT_EQ(draws(Code::DeliveryStream(r, 3)), first) << "the one random source plays no part";
    EXPECT_NE(draws(Code::DeliveryStream(r, 4)), first);
    Bundle other = r;
    other.deliverySeed = 42;
    EXPECT_NE(draws(Code::DeliveryStream(other, 3)), first);
    other = r;
    other.runsToMake = 48;
    EXPECT_NE(draws(Code::DeliveryStream(other, 3)), first);
    // The score moving during the chase is not part of it: only the record it started from is.
    other = r;
    other.challengeID = CM::IPL;
    other.isTournament = true;
    EXPECT_EQ(draws(Code::DeliveryStream(other, 3)), first);
}
}  // namespace
