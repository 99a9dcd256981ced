#pragma once
// What to keep, instead of a pointer, for an object or a component that may be destroyed while
// the holder lives: Get() gives it back while it lives and null after, never another one that
// took its memory or its slot. A raw pointer stays only where the holder plainly outlives it
// (a component's own object, a child made and owned by the holder's subtree for its whole life).
//
//   Handle<Fielder> keeper = fielder;      // from a pointer (null makes an empty handle)
//   if (auto* k = keeper.Get()) k->Dive();  // null once the keeper is gone
#include <type_traits>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectId.h"

template <class T>
class Handle {
    static_assert(std::is_base_of_v<Component, T> || std::is_same_v<GameObject, T>,
                  "a handle names a component or a game object");

public:
    Handle() = default;
    Handle(T* target) : id(target ? target->Id() : ObjectId{}) {}  // NOLINT: made from a pointer on purpose
    Handle& operator=(T* target) { return *this = Handle(target); }

    T* Get() const {
        if constexpr (std::is_same_v<GameObject, T>) {
            return GameObject::Find(id);
        } else {
            // The slot's generation names this very component, so its type is the one stored.
            return static_cast<T*>(Component::Find(id));
        }
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { id = {}; }
    ObjectId Id() const { return id; }
    bool operator==(const Handle&) const = default;

private:
    ObjectId id;
};
