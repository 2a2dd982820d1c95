#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceValues.h"

namespace tc {

// A preference store that lives in memory only (tests, and runs without a profile).
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override { return m_Values.Has(key); }
    int GetInt(std::string_view key, int defaultValue = 0) const override {
        return m_Values.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override {
        return m_Values.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return m_Values.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override { m_Values.Erase(key); }
    std::vector<Entry> Dump() const override { return m_Values.Dump(); }

    // Number of setter calls so far (tests check that reads do not write).
    int WriteCount() const { return m_Writes; }

private:
    PreferenceValues m_Values;
    int m_Writes = 0;
};

} // namespace tc
