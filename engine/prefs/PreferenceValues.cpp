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

std::vector<PreferenceStore::Entry> PreferenceValues::Dump() const {
    std::vector<PreferenceStore::Entry> out;
    out.reserve(m_Values.size());
    for (const auto& [key, value] : m_Values) {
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
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace tc
