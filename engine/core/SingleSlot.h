#pragma once
// For components that must exist once: the first copy claims T's slot in the registry, a later
// copy removes itself (deferred, like every destruction) and says so in the debug log.
#include <string>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"

template <class T>
class SingleSlot {
public:
    static T* Instance() { return Registry::Has<SingleSlot>() ? Registry::Get<SingleSlot>().instance : nullptr; }
    // From T's Created hook. False when another copy holds the slot (SELF is then on its way out).
    static bool Claim(T* self, const char* name) {
        auto& slot = Registry::Get<SingleSlot>();
        if (slot.instance && slot.instance != self) {
            Log::Debug(std::string("a second ") + name + " removes itself");
            self->gameObject()->DestroyComponent(self);
            return false;
        }
        slot.instance = self;
        return true;
    }
    // From T's Destroyed hook (safe while the registry is being reset).
    static void Release(T* self) {
        if (Registry::Has<SingleSlot>() && Registry::Get<SingleSlot>().instance == self)
            Registry::Get<SingleSlot>().instance = nullptr;
    }

private:
    friend class Registry;
    T* instance = nullptr;
};
