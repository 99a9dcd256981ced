#pragma once
// The names under which the sound settings are kept in the preferences store: one function per
// key, the only place where their spelling is written. The players' saved stores hold these
// names, so a spelling never changes (tests/game/StoredKeysTest.cpp pins them). Each holds 1 (on)
// or 0 (off).
#include <string>

namespace StoredKeys {
// The music switch (the home screen's sound button); the commentary follows it too.
inline std::string MusicKey() { return "sound_state"; }
// The sound effects switch.
inline std::string SfxKey() { return "sfx_state"; }
// The commentary's own switch.
inline std::string CommentryKey() { return "commentry_state"; }
}  // namespace StoredKeys
