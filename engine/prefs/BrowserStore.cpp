#include "prefs/BrowserStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// The page's side keeps records {key, type, value}: an int or a float as a number, a string as its
// bytes. Every call goes to Module.runchaseStore, which the page sets up before the game starts.
class PageStore final : public PlayerPrefs::PlatformStore {
public:
    const char* Name() const override { return "the browser's database"; }

    bool ReadAll(PlayerPrefs::Values& values, std::string& why) override {
        const int count = EM_ASM_INT({
            var s = Module.runchaseStore;
            return s && s.ok ? s.records.length : -1;
        });
        if (count < 0) {
            if (!Bytes(-1, 2, why)) why = "the page set up no store";
            return false;
        }
        std::string key, text;
        for (int i = 0; i < count; i++) {
            // 0 an int, 1 a float, 2 a string; anything else is not the game's and is left out.
            const int type = EM_ASM_INT({ return Module.runchaseStore.typeOf($0); }, i);
            if (!Bytes(i, 0, key) || type < 0) continue;
            if (type == 0) {
                values[key] = EM_ASM_INT({ return Module.runchaseStore.records[$0].value | 0; }, i);
            } else if (type == 1) {
                values[key] = static_cast<float>(EM_ASM_DOUBLE({ return +Module.runchaseStore.records[$0].value; }, i));
            } else if (Bytes(i, 1, text)) {
                values[key] = text;
            }
        }
        // Read once: the page lets its copy go.
        EM_ASM({ Module.runchaseStore.records = []; });
        return true;
    }

    void Begin(bool replace) override { EM_ASM({ Module.runchaseStore.begin($0); }, replace ? 1 : 0); }

    void Put(const std::string& key, const PlayerPrefs::Value* value) override {
        if (!value) {
            EM_ASM({ Module.runchaseStore.put($0, $1, -1, 0, 0, 0); }, key.data(), key.size());
        } else if (auto* i = std::get_if<int>(value)) {
            EM_ASM({ Module.runchaseStore.put($0, $1, 0, $2, 0, 0); }, key.data(), key.size(), *i);
        } else if (auto* f = std::get_if<float>(value)) {
            EM_ASM({ Module.runchaseStore.put($0, $1, 1, $2, 0, 0); }, key.data(), key.size(), static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(*value);
            EM_ASM({ Module.runchaseStore.put($0, $1, 2, 0, $2, $3); }, key.data(), key.size(), s.data(), s.size());
        }
    }

    void Commit(int token) override { EM_ASM({ Module.runchaseStore.commit($0); }, token); }

private:
    // Record I's key (WHICH 0) or string value (1), or why the store could not be opened (2), as
    // bytes, into OUT; false when there is none.
    static bool Bytes(int i, int which, std::string& out) {
        const int size = EM_ASM_INT({ return Module.runchaseStore ? Module.runchaseStore.stage($0, $1) : -1; }, i, which);
        if (size < 0) return false;
        out.resize(static_cast<size_t>(size));
        EM_ASM({ Module.runchaseStore.copyOut($0); }, out.data());
        return true;
    }
};
}  // namespace

PlayerPrefs::PlatformStore& BrowserStore() {
    static PageStore store;
    return store;
}

// The page's answer for a commit: the transaction completed (OK 1), or failed.
extern "C" EMSCRIPTEN_KEEPALIVE void runchase_stored(int token, int ok) {
    PlayerPrefs::GetInstance().Committed(token, ok != 0);
}
#endif
