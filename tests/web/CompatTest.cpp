// The floating point from_chars/to_chars of web/LibcxxCompat.h give what libstdc++'s own give.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "web/LibcxxCompat.h"

namespace {
// Two helpers give the same input to runchase_compat and to the standard library and require equal
// results, so a new case is just another table entry with no expected value to work out. Parsing
// is compared by error code, stop position and value, writing by the exact characters. The last
// test checks the short buffer result directly.
template <typename T>
void ExpectSameParse(const std::string& text) {
    // Both start at -7, so the comparison also covers failed parses, which must leave the value
    // untouched.
    T ours = T(-7), theirs = T(-7);
    const char* b = text.data();
    const char* e = b + text.size();
    auto o = runchase_compat::FromChars(b, e, ours, [](const char* s, char** end) {
        if constexpr (std::is_same_v<T, float>) return std::strtof(s, end);
        else return std::strtod(s, end);
    });
    auto t = std::from_chars(b, e, theirs);
    EXPECT_EQ(o.ec, t.ec) << '"' << text << '"';
    EXPECT_EQ(o.ptr - b, t.ptr - b) << '"' << text << '"';
    // NaNs may differ in their bits, so only being NaN counts. Elsewhere memcmp tells -0 from 0,
    // which == would not.
    if (std::isnan(theirs)) EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    else EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof(T)), 0) << '"' << text << "\" gave " << ours << ", not " << theirs;
}

template <typename T>
void ExpectSameText(T value) {
    char ours[64], theirs[64];
    auto o = runchase_compat::ToChars(ours, ours + sizeof ours, value);
    auto t = std::to_chars(theirs, theirs + sizeof theirs, value);
    ASSERT_EQ(o.ec, std::errc());
    // to_chars writes no terminating null, so the end pointer sets the length.
    EXPECT_EQ(std::string(ours, o.ptr), std::string(theirs, t.ptr));
}
}  // namespace

TEST(WebCompat, ReadsNumbersAsFromChars) {
    // "1e" must stop after the 1 and "0x10" after the 0. "1e40" and "1e-50" are out of range for
    // float but not for double; "1e400" is for both.
    const char* cases[] = {"0", "-0", "1.5", "12.25", ".5", "1.", "3e2", "1e", "2.5e-3", "100x", "0x10", "-0x1p3",
                           "inf", "-infinity", "nan", " 1", "+1", "", ".", "-", "e5", "1e40", "1e-50", "1e400",
                           "123456789012345678901234567890", "0.1000000000000000055511151231257827"};
    for (const char* c : cases) {
        ExpectSameParse<float>(c);
        ExpectSameParse<double>(c);
    }
}

TEST(WebCompat, WritesTheShortestTextAsToChars) {
    const float floats[] = {0.0f, -0.0f, 1.0f, 1.23f, 12.5f, 100.0f, 7.14f, 0.1f, 1e-7f, 123456789.0f, 1e20f,
                            5e-3f, 36.0f, -2.75f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
    for (float f : floats) ExpectSameText(f);
    const double doubles[] = {0.1, 1.0 / 3.0, 1e300, 5e-324, 123456.789, -1e-5, 1e21, 1e15};
    for (double d : doubles) ExpectSameText(d);
}

TEST(WebCompat, ToCharsReportsAShortBuffer) {
    // "1.2345" needs six characters, so three cannot hold it.
    char buf[3];
    auto r = runchase_compat::ToChars(buf, buf + sizeof buf, 1.2345f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}
