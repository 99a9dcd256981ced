#pragma once
// Checked reads of the preferences store for the game's own keys: a value stored with the wrong
// type or outside what the game can use gives a safe value and one log line, never a bad index.
#include <string>

namespace StoredValue {
// The int under `key`, or `def` when the key is missing or holds another type.
int ReadInt(const std::string& key, int def);
// As ReadInt, then clamped into [lo, hi].
int ReadIntClamped(const std::string& key, int def, int lo, int hi);
// As ReadInt, but a value outside [lo, hi] gives `def` instead (for ids, where a neighbour is
// no better than nothing).
int ReadIntOrDefault(const std::string& key, int def, int lo, int hi);
// The float under `key` (an int stored there is taken as is), clamped into [lo, hi]; a missing
// key, another type or a non-finite value gives `def`.
float ReadFloatClamped(const std::string& key, float def, float lo, float hi);
}  // namespace StoredValue
