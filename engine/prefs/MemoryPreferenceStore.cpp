#include "engine/prefs/MemoryPreferenceStore.h"

namespace tc {

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return m_Values.find(key) != m_Values.end();
}

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return std::string(defaultValue);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    m_Values.insert_or_assign(std::string(key), value);
    ++m_Writes;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    m_Values.insert_or_assign(std::string(key), value);
    ++m_Writes;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    m_Values.insert_or_assign(std::string(key), std::string(value));
    ++m_Writes;
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    if (auto it = m_Values.find(key); it != m_Values.end())
        m_Values.erase(it);
}

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::Dump() const {
    std::vector<Entry> out;
    for (auto& [key, value] : m_Values) {
        Entry e{key, Kind::Int};
        if (auto* i = std::get_if<int>(&value)) {
            e.intValue = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            e.kind = Kind::Float;
            e.floatValue = *f;
        } else {
            e.kind = Kind::String;
            e.stringValue = std::get<std::string>(value);
        }
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace tc
