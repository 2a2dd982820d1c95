#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tc {

class Component;

// Components kept in update order: ascending execution order, then creation (serial). A removed
// component leaves a hole that keeps its key, so the list stays sorted and searchable while it is
// walked by index; Compact drops the holes once no walk is running.
class ComponentList {
public:
    struct Slot {
        int order;
        std::uint64_t serial;
        Component* component;
    };

    void Insert(const Slot& slot);
    // Leaves a hole where the component was; false when it is not in the list.
    bool Remove(const Slot& key);
    void RemoveAt(std::size_t index) {
        m_Slots[index].component = nullptr;
        m_HasHoles = true;
    }
    void Compact();
    void Clear() { m_Slots.clear(); }

    std::size_t Size() const { return m_Slots.size(); }
    // The component at an index, or null for a hole.
    Component* At(std::size_t index) const { return m_Slots[index].component; }

private:
    std::vector<Slot> m_Slots;
    bool m_HasHoles = false;
};

} // namespace tc
