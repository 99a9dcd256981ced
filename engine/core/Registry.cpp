/*
 * Hands out type numbers and tears down the registry's instances in reverse order of making.
 */
#include "core/Registry.h"

#include <string>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Sequence.h"

size_t Registry::NextId() {
    // Numbers outlast ResetAll, because each Id<T>() keeps its own in a static.
    static size_t next = 0;
    return next++;
}

void Registry::ResetAll() {
    auto& self = Self();
    self.resetting = true;
    // Checked afresh each turn, so an instance that a destructor makes through Get is destroyed
    // too.
    while (!self.order.empty()) {
        const size_t id = self.order.back();
        self.order.pop_back();
        if (id >= self.slots.size() || !self.slots[id]) continue;
        auto keep = std::move(self.slots[id]);  // the destructor may look the registry up
        self.slots[id].reset();
        keep.reset();
    }
    self.resetting = false;
    seq_detail::ResetState();
    Component::ResetDeferredReaps();
}

void Registry::RefuseSecond(Component& self, const char* name) {
    Log::Debug(std::string("a second ") + name + " removes itself");
    self.gameObject()->DestroyComponent(&self);
}
