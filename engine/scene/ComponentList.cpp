/*
 * Keeps slots sorted so that Insert and Remove can find their place by binary search. Insert and
 * Compact shift slots and must stay out of an index walk, while Remove only blanks one.
 */
#include "engine/scene/ComponentList.h"

#include <algorithm>

namespace tc {
namespace {

// Order 0 with serial 9 comes before order 1 with serial 2.
bool Before(const ComponentList::Slot& a, const ComponentList::Slot& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
}

} // namespace

void ComponentList::Insert(const Slot& slot) {
    m_Slots.insert(std::upper_bound(m_Slots.begin(), m_Slots.end(), slot, Before), slot);
}

bool ComponentList::Remove(const Slot& key) {
    auto it = std::lower_bound(m_Slots.begin(), m_Slots.end(), key, Before);
    // The pointer check also turns down a key whose slot is already a hole.
    if (it == m_Slots.end() || it->component != key.component)
        return false;
    it->component = nullptr;
    m_HasHoles = true;
    return true;
}

void ComponentList::Compact() {
    if (!m_HasHoles)
        return;
    m_Slots.erase(std::remove_if(m_Slots.begin(), m_Slots.end(), [](const Slot& s) { return !s.component; }),
                  m_Slots.end());
    m_HasHoles = false;
}

} // namespace tc
