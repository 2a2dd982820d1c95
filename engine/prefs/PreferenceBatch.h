#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <exception>
#include <utility>

namespace tc {

// One game step's writes as one commit: the store commits when the outermost batch goes out
// of scope, and drops the step (on disk and in memory) when it is left by an exception.
//   PreferenceBatch batch(prefs);
//   prefs.SetString("Diamond", ...); prefs.SetInt("Flag", 0);   // both or neither
class PreferenceBatch {
public:
    explicit PreferenceBatch(PreferenceStore& store)
        : m_Store(&store), m_Exceptions(std::uncaught_exceptions()) {
        m_Store->BeginBatch();
    }
    ~PreferenceBatch() {
        if (m_Store)
            m_Store->EndBatch(std::uncaught_exceptions() <= m_Exceptions);
    }
    // A moved-from batch ends nothing.
    PreferenceBatch(PreferenceBatch&& other) noexcept
        : m_Store(std::exchange(other.m_Store, nullptr)), m_Exceptions(other.m_Exceptions) {}
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(PreferenceBatch&&) = delete;

private:
    PreferenceStore* m_Store;
    int m_Exceptions;
};

} // namespace tc
