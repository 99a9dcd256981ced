#pragma once
// Game-wide single instances live here, made on first use, so that tests can throw all of them
// away between cases with Registry::ResetAll(). No other globals in the game.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Registry {
public:
    template <class T>
    static T& Get() {
        auto& self = Self();
        auto it = self.slots.find(std::type_index(typeid(T)));
        if (it != self.slots.end()) return *static_cast<T*>(it->second.get());
        // Make first, then insert: the constructor may itself reach other instances.
        auto owned = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        T* raw = static_cast<T*>(owned.get());
        self.slots.emplace(std::type_index(typeid(T)), owned);
        self.order.push_back(std::type_index(typeid(T)));
        return *raw;
    }

    template <class T>
    static bool Has() {
        return Self().slots.count(std::type_index(typeid(T))) != 0;
    }

    // Destroys every instance, newest first.
    static void ResetAll();

private:
    struct State {
        std::unordered_map<std::type_index, std::shared_ptr<void>> slots;
        std::vector<std::type_index> order;
    };
    static State& Self();
};
