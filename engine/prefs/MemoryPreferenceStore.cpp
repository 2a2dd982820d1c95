/*
 * Each setter stores its value in the in-memory map at once and counts one write, even when the
 * value is unchanged.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace tc {

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    m_Values.Set(key, value);
    ++m_Writes;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    m_Values.Set(key, value);
    ++m_Writes;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    m_Values.Set(key, value);
    ++m_Writes;
}

} // namespace tc
