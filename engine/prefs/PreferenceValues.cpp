#include "engine/prefs/PreferenceValues.h"

namespace tc {

std::string PreferenceValues::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_Values.find(key);
    const std::string* v = it == m_Values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceValues::Set(std::string_view key, std::string_view value) {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        m_Values.emplace(std::string(key), std::string(value));
    else if (auto* s = std::get_if<std::string>(&it->second))
        s->assign(value); // reuses the text's buffer
    else
        it->second = std::string(value);
}

void PreferenceValues::Erase(std::string_view key) {
    if (auto it = m_Values.find(key); it != m_Values.end())
        m_Values.erase(it);
}

namespace {

template <typename V> PreferenceStore::Entry ToEntry(const std::string& key, const V& value) {
    PreferenceStore::Entry e{key, PreferenceStore::Kind::Int};
    if (const int* i = std::get_if<int>(&value)) {
        e.intValue = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        e.kind = PreferenceStore::Kind::Float;
        e.floatValue = *f;
    } else {
        e.kind = PreferenceStore::Kind::String;
        e.stringValue = std::get<std::string>(value);
    }
    return e;
}

} // namespace

bool PreferenceValues::Find(std::string_view key, PreferenceStore::Entry& entry) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return false;
    entry = ToEntry(it->first, it->second);
    return true;
}

void PreferenceValues::SetEntry(const PreferenceStore::Entry& entry) {
    switch (entry.kind) {
    case PreferenceStore::Kind::Int:
        Set(entry.key, entry.intValue);
        break;
    case PreferenceStore::Kind::Float:
        Set(entry.key, entry.floatValue);
        break;
    case PreferenceStore::Kind::String:
        Set(entry.key, std::string_view(entry.stringValue));
        break;
    }
}

std::vector<PreferenceStore::Entry> PreferenceValues::Dump() const {
    std::vector<PreferenceStore::Entry> out;
    out.reserve(m_Values.size());
    for (const auto& [key, value] : m_Values)
        out.push_back(ToEntry(key, value));
    return out;
}

} // namespace tc
