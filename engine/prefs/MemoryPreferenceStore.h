#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <variant>

namespace tc {

// A preference store that lives in memory only (tests, and runs without a profile).
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    std::vector<Entry> Dump() const override;

    // Number of setter calls so far (tests check that reads do not write).
    int WriteCount() const { return m_Writes; }

private:
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> m_Values;
    int m_Writes = 0;
};

} // namespace tc
