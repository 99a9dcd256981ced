#pragma once
// A reference kept across frames: a slot index and the slot's generation. A freed object's slot
// is reused by a later one with the next generation, so an old id never answers for the new
// object. The zero id names nothing.
#include <cstdint>
#include <vector>

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

// Slots for objects of type T, which register themselves while they live.
template <class T>
class ObjectIds {
public:
    ObjectId Add(T* object) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }
    void Remove(ObjectId id) {
        if (!Get(id)) return;
        Slot& s = slots[id.index];
        s.object = nullptr;
        if (++s.generation == 0) s.generation = 1;  // zero stays the id of nothing
        freeSlots.push_back(id.index);
    }
    // The object ID names, or null once it is gone.
    T* Get(ObjectId id) const {
        if (!id || id.index >= slots.size() || slots[id.index].generation != id.generation) return nullptr;
        return slots[id.index].object;
    }

private:
    struct Slot {
        T* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};
