#pragma once
// The names under which the power-up inventory is kept in the preferences store, the only place
// where their spelling is written. The players' saved stores hold these names, so a spelling
// never changes (tests/game/StoredKeysTest.cpp pins it).
#include <string>

namespace StoredKeys {
// How many of power-up `pwid` (0..10) the player holds: "PW_Count_3".
inline std::string PowerUpCountKey(int pwid) { return "PW_Count_" + std::to_string(pwid); }
}  // namespace StoredKeys
