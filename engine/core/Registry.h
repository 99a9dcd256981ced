#pragma once
// Game-wide single instances live here, made on first use, so that tests can throw all of them
// away between cases with Registry::ResetAll(). No other globals in the game.
//
// Each type gets a small number the first time it is asked for, so Get() is an index into a
// table (no hashing): the loop reaches a dozen of these every frame.
#include <cstddef>
#include <memory>
#include <vector>

class Registry {
public:
    template <class T>
    static T& Get() {
        auto& self = Self();
        const size_t id = Id<T>();
        if (id < self.slots.size() && self.slots[id]) return *static_cast<T*>(self.slots[id].get());
        // Make first, then insert: the constructor may itself reach other instances.
        auto owned = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        if (self.slots.size() <= id) self.slots.resize(id + 1);
        if (!self.slots[id]) {  // (unless the constructor already made one)
            self.slots[id] = std::move(owned);
            self.order.push_back(id);
        }
        return *static_cast<T*>(self.slots[id].get());
    }

    template <class T>
    static bool Has() {
        auto& self = Self();
        const size_t id = Id<T>();
        return id < self.slots.size() && self.slots[id] != nullptr;
    }

    // Destroys every instance, newest first, then resets the engine's own bookkeeping (the
    // sequence being resumed, the deferred reaps) so that the next case starts from nothing.
    static void ResetAll();

private:
    struct State {
        std::vector<std::shared_ptr<void>> slots;  // by type number
        std::vector<size_t> order;                 // type numbers, oldest first
    };
    static State& Self();
    static size_t NextId();
    template <class T>
    static size_t Id() {
        static const size_t id = NextId();
        return id;
    }
};
