#pragma once
// How the house ads' events reach the game: a plain queue of posted events, drained once a frame
// on the main loop in the order they were posted, and the lists of the services' listeners.
#include <algorithm>
#include <functional>
#include <vector>

#include "core/Handle.h"

class AdEventQueue {
public:
    void Post(std::function<void()> event) { queue.push_back(std::move(event)); }
    bool Empty() const { return queue.empty(); }

    // Runs every event posted so far, oldest first. Events the handlers post wait for the next
    // drain, so a listener is never called back from inside its own handler.
    void Drain() {
        if (queue.empty()) return;
        // The batch takes the spare storage, so the queue keeps its room from one drain to the next.
        std::vector<std::function<void()>> batch = std::move(spare);
        batch.swap(queue);
        for (auto& e : batch)
            if (e) e();
        batch.clear();
        spare = std::move(batch);
    }

private:
    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> spare;
};

// A service's listeners, each at most once. A listener that is a component is known by its
// handle too, so one destroyed without leaving the list is never called.
template <class L>
class AdListeners {
public:
    void Add(L* listener) {
        if (!listener) return;
        std::erase_if(entries, [](const Entry& e) { return e.Gone(); });
        if (std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.listener == listener; }) !=
            entries.end())
            return;
        auto* component = dynamic_cast<Component*>(listener);
        entries.push_back({listener, Handle<Component>(component), component != nullptr});
    }
    void Remove(L* listener) {
        std::erase_if(entries, [&](const Entry& e) { return e.listener == listener; });
    }

    // Calls FN on each listener. A listener may remove itself or another one: the walk goes over
    // a copy and skips the ones that left.
    void ForEach(const std::function<void(L&)>& fn) {
        const auto copy = entries;
        for (const Entry& e : copy) {
            const bool stillListed = std::any_of(entries.begin(), entries.end(),
                                                 [&](const Entry& x) { return x.listener == e.listener; });
            if (stillListed && !e.Gone()) fn(*e.listener);
        }
    }

private:
    struct Entry {
        L* listener;
        Handle<Component> owner;
        bool isComponent;
        bool Gone() const { return isComponent && !owner.Get(); }
    };
    std::vector<Entry> entries;
};
