#pragma once
// Game-wide single instances live here, made on first use, so that tests can throw all of them
// away between cases with Registry::ResetAll(). No other globals in the game.
//
// Two kinds of entry:
//   Registry::Get<T>()       an instance the registry makes and owns (services, settings);
//   Registry::Instance<T>()  a component that exists once (it lives in a scene, so the registry
//                            only names it): the copy that claims T's place from its Created
//                            hook, or null once it is destroyed. A later copy removes itself.
//
// Each type gets a small number the first time it is asked for, so Get() is an index into a
// table (no hashing): the loop reaches a dozen of these every frame.
#include <cstddef>

#include "core/Component.h"
#include "core/Handle.h"
#include <memory>
#include <vector>

class Registry {
public:
    // The lookup is inlined where it is asked for (the clock and the input are asked dozens of
    // times a frame); only the first use goes out to make the instance.
    template <class T>
    static T& Get() {
        auto& self = Self();
        const size_t id = Id<T>();
        if (id < self.slots.size())
            if (void* made = self.slots[id].get()) return *static_cast<T*>(made);
        return Make<T>();
    }

    template <class T>
    static bool Has() {
        auto& self = Self();
        const size_t id = Id<T>();
        return id < self.slots.size() && self.slots[id] != nullptr;
    }

    // From T's Created hook. False when another live copy holds the place (SELF is then on its
    // way out, and the debug log says so).
    template <class T>
    static bool Claim(T* self, const char* name) {
        auto& place = Get<Claimed<T>>();
        if (T* holder = place.holder.Get(); holder && holder != self) {
            RefuseSecond(*self, name);
            return false;
        }
        place.holder = self;
        return true;
    }
    template <class T>
    static T* Instance() {
        return Has<Claimed<T>>() ? Get<Claimed<T>>().holder.Get() : nullptr;
    }
    // From T's Destroyed hook (safe while the registry is being reset).
    template <class T>
    static void Release(const T* self) {
        if (Has<Claimed<T>>() && Get<Claimed<T>>().holder.Id() == self->Id()) Get<Claimed<T>>().holder.Reset();
    }

    // True while ResetAll runs (a Destroyed hook then leaves other instances alone).
    static bool Resetting() { return Self().resetting; }

    // Destroys every instance, newest first, then resets the engine's own bookkeeping (the
    // sequence being resumed, the deferred reaps) so that the next case starts from nothing.
    static void ResetAll();

private:
    template <class T>
    struct Claimed {
        Handle<T> holder;
    };
    static void RefuseSecond(Component& self, const char* name);
    struct State {
        std::vector<std::shared_ptr<void>> slots;  // by type number
        std::vector<size_t> order;                 // type numbers, oldest first
        bool resetting = false;
    };
    static State& Self() {
        static State state;
        return state;
    }
    template <class T>
    [[gnu::noinline]] static T& Make() {
        auto& self = Self();
        const size_t id = Id<T>();
        // Make first, then insert: the constructor may itself reach other instances.
        auto owned = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        if (self.slots.size() <= id) self.slots.resize(id + 1);
        if (!self.slots[id]) {  // (unless the constructor already made one)
            self.slots[id] = std::move(owned);
            self.order.push_back(id);
        }
        return *static_cast<T*>(self.slots[id].get());
    }
    static size_t NextId();
    template <class T>
    static size_t Id() {
        static const size_t id = NextId();
        return id;
    }
};
