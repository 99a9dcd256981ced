#include "core/Registry.h"

Registry::State& Registry::Self() {
    static State state;
    return state;
}

void Registry::ResetAll() {
    auto& self = Self();
    while (!self.order.empty()) {
        auto key = self.order.back();
        self.order.pop_back();
        auto it = self.slots.find(key);
        if (it == self.slots.end()) continue;
        auto keep = it->second;  // the destructor may look the registry up
        self.slots.erase(it);
        keep.reset();
    }
}
