// Fuzzes the challenge-code decoder with any bytes. A code that decodes must be a chase within
// the code's bounds that encodes back to the same characters (in their grouped form), and
// decoding must never touch the challenge in play.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "core/Registry.h"
#include "game/ChallengeCode.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "challenge_code_fuzz: %s\n", what);
    std::abort();
}
std::string Plain(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '-' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        out += c;
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetMinLevel(Log::Level::Warn);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto before = ChallengeManager::GetInstance().CurrentChallenge();
    const auto c = ChallengeCode::Decode(text);
    Check(ChallengeManager::GetInstance().CurrentChallenge() == before, "decoding changed the challenge in play");
    if (!c) return 0;
    Check(ChallengeCode::Fits(c->record), "a decoded record outside the bounds");
    const std::string again = ChallengeCode::Encode(*c);
    Check(!again.empty(), "a decoded challenge does not encode");
    Check(Plain(again) == Plain(text), "a decoded challenge encodes to another code");
    const auto twice = ChallengeCode::Decode(again);
    Check(twice && twice->record == c->record && twice->theirs == c->theirs, "a code does not decode to itself");
    return 0;
}
