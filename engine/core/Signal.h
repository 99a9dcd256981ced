#pragma once
// A typed event: the actor that knows something happened emits it, and whoever cares listens,
// without either including the other. A listener is bound to a component's life through the
// component's handle: once that component is destroyed it is never called again (its entry
// leaves at the next emit or connection).
// Listeners run in the order they connected. A listener connected while the signal is being
// emitted hears the next emit, not the current one; emitting again from inside a listener is
// allowed. Emitting allocates nothing.
//
//   Signal<const BallLanded&> landed;                       // in the emitting actor
//   cycle.landed.Connect(*this, [this](const BallLanded& e) { ... });  // in a listener's set-up
//   landed.Emit({position, time});
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Handle.h"

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // FN hears every emit while OWNER lives.
    void Connect(Component& owner, Listener fn) {
        Prune();
        listeners.push_back(std::make_unique<Entry>(Entry{&owner, true, std::move(fn)}));
    }
    // FN hears every emit for the signal's whole life: for listeners that are not components
    // and plainly live as long as the emitter (a scene's own wiring, a test).
    void ConnectForever(Listener fn) {
        Prune();
        listeners.push_back(std::make_unique<Entry>(Entry{{}, false, std::move(fn)}));
    }

    void Emit(Args... args) {
        depth++;
        const size_t n = listeners.size();  // later connections wait for the next emit
        for (size_t i = 0; i < n; i++) {
            // By index, each entry in its own allocation: a listener may connect more listeners.
            Entry& e = *listeners[i];
            if (!Live(e)) {
                stale = true;
                continue;
            }
            e.fn(args...);
        }
        if (--depth == 0 && stale) Prune();
    }

    size_t ListenerCount() const {
        size_t live = 0;
        for (auto& e : listeners) live += Live(*e) ? 1 : 0;
        return live;
    }
private:
    struct Entry {
        Handle<Component> owner;
        bool bound;
        Listener fn;
    };
    static bool Live(const Entry& e) { return !e.bound || e.owner.Get() != nullptr; }
    // Drops the entries of destroyed listeners; never while an emit walks them.
    void Prune() {
        if (depth > 0) return;
        std::erase_if(listeners, [](const std::unique_ptr<Entry>& e) { return !Live(*e); });
        stale = false;
    }

    std::vector<std::unique_ptr<Entry>> listeners;
    int depth = 0;
    bool stale = false;
};
