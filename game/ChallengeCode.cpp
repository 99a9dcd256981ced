#include "game/ChallengeCode.h"

#include <array>

namespace {
using Bundle = ChallengeManager::_ChallengeDataBundle;

// Bounds of each field. They hold every record the challenge maker can make (balls to face 6
// to 96, balls bowled up to 90, a score up to 200, a target up to 240, an opponent's score up
// to 349) and leave nothing else: a code that decodes is a chase the game could have set.
constexpr int kTeams = TeamData::TOTAL;
constexpr int kOvers = 16;        // overs to face 1..16, overs bowled 0..15
constexpr int kTarget = 240;      // runs to make 1..240
constexpr int kScore = 201;       // innings score 0..200
constexpr int kWickets = 10;      // wickets down 0..9
constexpr int kOppRun = 350;      // opponent's score 0..349
constexpr int kOppWickets = 10;   // opponent's wickets 0..9
constexpr int kTheirRuns = 247;   // sender's runs 0..246
constexpr int kTheirBalls = 97;   // sender's balls 0..96
constexpr int kTheirWickets = 11; // sender's wickets 0..10
constexpr int kVersions = 4;
constexpr int kSeeds = ChallengeCode::kMaxDeliverySeed + 1;

// A number of 15 base32 digits (75 bits) in three 32-bit limbs, built and taken apart digit by
// digit in a mixed radix; no 128-bit type, so it works on every phone's compiler.
struct Number {
    std::array<uint32_t, 3> limb{};  // least significant first

    void MulAdd(uint32_t radix, uint32_t digit) {
        uint64_t carry = digit;
        for (auto& l : limb) {
            const uint64_t v = static_cast<uint64_t>(l) * radix + carry;
            l = static_cast<uint32_t>(v);
            carry = v >> 32;
        }
    }
    uint32_t DivMod(uint32_t radix) {
        uint64_t rem = 0;
        for (int i = 2; i >= 0; i--) {
            const uint64_t v = (rem << 32) | limb[i];
            limb[i] = static_cast<uint32_t>(v / radix);
            rem = v % radix;
        }
        return static_cast<uint32_t>(rem);
    }
    bool IsZero() const { return limb[0] == 0 && limb[1] == 0 && limb[2] == 0; }
};

// Multiplication in GF(32) by x^5 + x^2 + 1. The check character is the sum of every data
// character times its own power of x: a single changed character, or two neighbours swapped,
// always changes the sum.
uint8_t GfMul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 5; i++) {
        if (b & 1) r ^= a;
        b >>= 1;
        a = static_cast<uint8_t>(a << 1);
        if (a & 0x20) a ^= 0x25;
    }
    return r;
}
uint8_t CheckOf(const std::array<uint8_t, ChallengeCode::kLength>& digits) {
    uint8_t sum = 0;
    uint8_t weight = 1;
    for (int i = 0; i + 1 < ChallengeCode::kLength; i++) {
        weight = GfMul(weight, 2);
        sum ^= GfMul(weight, digits[i]);
    }
    return sum;
}

// Small chases make small numbers, whose leading digits are all zero. Each shown character is
// its digit plus a fixed mask plus a multiple of the character after it, so the varied low
// digits colour the whole code; the check character covers the characters as shown.
constexpr uint8_t kMask[ChallengeCode::kLength - 1] = {19, 7, 28, 2, 25, 14, 9, 30, 4, 17, 11, 23, 6, 29, 13};
constexpr int kLast = ChallengeCode::kLength - 2;
void Scramble(std::array<uint8_t, ChallengeCode::kLength>& d) {
    for (int i = kLast; i >= 0; i--) {
        const int next = i == kLast ? 0 : d[i + 1];
        d[i] = static_cast<uint8_t>((d[i] + kMask[i] + 7 * next) & 31);
    }
}
void Unscramble(std::array<uint8_t, ChallengeCode::kLength>& d) {
    for (int i = 0; i <= kLast; i++) {
        const int next = i == kLast ? 0 : d[i + 1];
        d[i] = static_cast<uint8_t>((d[i] - kMask[i] - 7 * next) & 31);
    }
}

int DigitOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Crockford's reading of the letters that look like digits.
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    for (int i = 0; i < 32; i++)
        if (ChallengeCode::kAlphabet[i] == c) return i;
    return -1;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool ResultFits(const Bundle& r, const ChallengeCode::Result& t) {
    return InRange(t.runs, 0, kTheirRuns - 1) && InRange(t.balls, 0, r.ballToFace) &&
           InRange(t.wickets, 0, 10 - r.currentWicket) && t.won == (t.runs >= r.runsToMake);
}

uint64_t Mix(uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

bool ChallengeCode::Fits(const Bundle& r) {
    return InRange(r.battingTeamId, 0, kTeams - 1) && InRange(r.bowlingTeamId, 0, kTeams - 1) &&
           r.battingTeamId != r.bowlingTeamId && r.ballToFace % 6 == 0 && InRange(r.ballToFace / 6, 1, kOvers) &&
           InRange(r.runsToMake, 1, kTarget) && r.currentBall % 6 == 0 && InRange(r.currentBall / 6, 0, kOvers - 1) &&
           r.currentBall + r.ballToFace <= 120 && InRange(r.currentRun, 0, kScore - 1) &&
           InRange(r.currentWicket, 0, kWickets - 1) && InRange(r.deliverySeed, 0, kMaxDeliverySeed) &&
           (r.isFirstInnings ? r.oppRun == 0 && r.oppBall == 0 && r.oppWicket == 0
                             : InRange(r.oppRun, 0, kOppRun - 1) && r.oppBall == 120 &&
                                   InRange(r.oppWicket, 0, kOppWickets - 1));
}

std::vector<ChallengeCode::Field> ChallengeCode::Fields(const Challenge& c) {
    const Bundle& r = c.record;
    std::vector<Field> d;
    auto put = [&d](int value, int radix) { d.push_back({value, radix}); };
    put(kVersion, kVersions);
    put(r.battingTeamId, kTeams);
    put(r.bowlingTeamId, kTeams);
    put(r.ballToFace / 6 - 1, kOvers);
    put(r.runsToMake - 1, kTarget);
    put(r.currentBall / 6, kOvers);
    put(r.currentRun, kScore);
    put(r.currentWicket, kWickets);
    put(r.isFirstInnings ? 1 : 0, 2);
    if (!r.isFirstInnings) {
        put(r.oppRun, kOppRun);
        put(r.oppWicket, kOppWickets);
    }
    put(c.theirs ? 1 : 0, 2);
    if (c.theirs) {
        put(c.theirs->runs, kTheirRuns);
        put(c.theirs->balls, kTheirBalls);
        put(c.theirs->wickets, kTheirWickets);
    }
    put(r.deliverySeed, kSeeds);
    return d;
}

std::string ChallengeCode::Pack(const std::vector<Field>& fields) {
    Number n;
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        if (it->radix < 1 || it->value < 0 || it->value >= it->radix) return "";
        n.MulAdd(static_cast<uint32_t>(it->radix), static_cast<uint32_t>(it->value));
    }
    std::array<uint8_t, kLength> digits{};
    for (int i = kLength - 2; i >= 0; i--) digits[i] = static_cast<uint8_t>(n.DivMod(32));
    if (!n.IsZero()) return "";
    Scramble(digits);  // more than fifteen characters hold
    digits[kLength - 1] = CheckOf(digits);
    std::string out;
    for (int i = 0; i < kLength; i++) {
        if (i > 0 && i % 4 == 0) out += '-';
        out += kAlphabet[digits[i]];
    }
    return out;
}

std::string ChallengeCode::Encode(const Challenge& c) {
    if (!Fits(c.record) || (c.theirs && !ResultFits(c.record, *c.theirs))) return "";
    return Pack(Fields(c));
}

std::optional<ChallengeCode::Challenge> ChallengeCode::Decode(std::string_view text) {
    // Group separators may be typed or left out; nothing else is skipped.
    if (text.size() > 2 * kLength) return std::nullopt;
    std::array<uint8_t, kLength> digits{};
    int count = 0;
    for (char ch : text) {
        if (ch == '-' || ch == ' ') continue;
        const int v = DigitOf(ch);
        if (v < 0 || count == kLength) return std::nullopt;
        digits[count++] = static_cast<uint8_t>(v);
    }
    if (count != kLength || CheckOf(digits) != digits[kLength - 1]) return std::nullopt;

    Number n;
    Unscramble(digits);
    for (int i = 0; i + 1 < kLength; i++) n.MulAdd(32, digits[i]);
    auto take = [&](int radix) { return static_cast<int>(n.DivMod(static_cast<uint32_t>(radix))); };

    Challenge c;
    Bundle& r = c.record;
    if (take(kVersions) != kVersion) return std::nullopt;
    r.battingTeamId = static_cast<TeamData::_TEAM_IDS>(take(kTeams));
    r.bowlingTeamId = static_cast<TeamData::_TEAM_IDS>(take(kTeams));
    r.ballToFace = (take(kOvers) + 1) * 6;
    r.runsToMake = take(kTarget) + 1;
    r.currentBall = take(kOvers) * 6;
    r.currentRun = take(kScore);
    r.currentWicket = take(kWickets);
    r.isFirstInnings = take(2) == 1;
    if (!r.isFirstInnings) {
        r.oppRun = take(kOppRun);
        r.oppBall = 120;
        r.oppWicket = take(kOppWickets);
    }
    if (take(2) == 1) {
        Result t;
        t.runs = take(kTheirRuns);
        t.balls = take(kTheirBalls);
        t.wickets = take(kTheirWickets);
        t.won = t.runs >= r.runsToMake;
        c.theirs = t;
    }
    r.deliverySeed = take(kSeeds);
    // Whatever is left over is not a code this game makes.
    if (!n.IsZero()) return std::nullopt;
    r.isTournament = false;
    r.isComplete = false;
    r.challengeID = ChallengeManager::QUICK_CHALLENGE;
    if (!Fits(r) || (c.theirs && !ResultFits(r, *c.theirs))) return std::nullopt;
    return c;
}

Random ChallengeCode::DeliveryStream(const Bundle& r, int ball) {
    // The seed covers the whole record, so two chases that share a delivery seed still bowl
    // differently.
    uint64_t h = Mix(static_cast<uint64_t>(r.deliverySeed));
    for (int v : {r.ballToFace, r.runsToMake, r.currentBall, r.currentRun, r.currentWicket,
                  static_cast<int>(r.battingTeamId), static_cast<int>(r.bowlingTeamId), r.isFirstInnings ? 1 : 0,
                  r.oppRun, r.oppWicket})
        h = Mix(h ^ static_cast<uint32_t>(v));
    Random stream;
    stream.Seed(Mix(h ^ (static_cast<uint64_t>(static_cast<uint32_t>(ball)) << 32)));
    return stream;
}
