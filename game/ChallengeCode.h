#pragma once
// A challenge as a short code a friend can type: the record the chase starts from, its delivery
// seed and, optionally, the sender's result, in 16 characters of Crockford's base32 (15 of data
// and a check character), shown in groups of four. Decoding is strict: anything that is not
// exactly a code this game makes is refused, and the caller shows kBadCodeText.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Random.h"
#include "game/ChallengeManager.h"

class ChallengeCode {
public:
    static constexpr int kVersion = 1;
    static constexpr int kLength = 16;  // characters without the group separators
    static constexpr int kMaxDeliverySeed = 63;
    static constexpr const char* kBadCodeText = "That code is not right";

    // The sender's own chase: runs made, balls faced and wickets lost in it.
    struct Result {
        int runs = 0;
        int balls = 0;
        int wickets = 0;
        bool won = false;
        bool operator==(const Result&) const = default;
    };
    struct Challenge {
        ChallengeManager::_ChallengeDataBundle record;
        std::optional<Result> theirs;
    };

    // "K7QD-2M9X-...", or "" when the record cannot travel in a code (a field out of bounds).
    static std::string Encode(const Challenge& challenge);
    // The challenge, with its record set up as a quick challenge; nothing for a bad code.
    static std::optional<Challenge> Decode(std::string_view text);
    // A code is a number in a mixed radix: one digit per field, in the order Fields lists them.
    struct Field {
        int value = 0;
        int radix = 1;
    };
    static std::vector<Field> Fields(const Challenge& challenge);
    // The grouped characters of FIELDS with their check character, or "" when a value is outside
    // its radix or the whole does not fit. Encode is Pack(Fields(...)) after the bounds check;
    // anything else it packs need not decode.
    static std::string Pack(const std::vector<Field>& fields);
    // Whether a record fits a code's bounds.
    static bool Fits(const ChallengeManager::_ChallengeDataBundle& record);
    // The code's characters, for the keypad; Crockford's base32 leaves out I, L, O and U.
    static constexpr const char* kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

    // The stream that ball BALL (0 for the first ball of the chase) of the chase RECORD (as it
    // stood when play began) draws its delivery from. It depends on nothing the player did, so
    // ball n is the same delivery in every run of the same challenge.
    static Random DeliveryStream(const ChallengeManager::_ChallengeDataBundle& record, int ball);
};
