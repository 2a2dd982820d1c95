#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tc {

// The values of a preference store held in memory, by key: one int, float or string each.
// Reading a key as another kind than it holds converts the value when it reads as that kind
// (text "5" as the int 5, the int 5000 as the text "5000") and logs a warning; a value that does
// not convert gives the default, also with a warning.
class PreferenceValues {
public:
    bool Has(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void Set(std::string_view key, int value) { Put(key, value); }
    void Set(std::string_view key, float value) { Put(key, value); }
    void Set(std::string_view key, std::string_view value);
    void Erase(std::string_view key);
    // Copies the key's value into entry; false when the key is missing.
    bool Find(std::string_view key, PreferenceStore::Entry& entry) const;
    // Sets the key to entry's value.
    void SetEntry(const PreferenceStore::Entry& entry);
    void Clear() { m_Values.clear(); }
    // Every key in key order.
    std::vector<PreferenceStore::Entry> Dump() const;

    using Value = std::variant<int, float, std::string>;

private:
    template <typename T> void Put(std::string_view key, T value) {
        if (auto it = m_Values.find(key); it != m_Values.end())
            it->second = value;
        else
            m_Values.emplace(std::string(key), value);
    }

    std::map<std::string, Value, std::less<>> m_Values;
};

} // namespace tc
