#include "engine/prefs/PreferenceStore.h"

namespace tc {

void PreferenceStore::BeginBatch() {
    if (m_BatchDepth++ == 0) {
        m_BatchDropped = false;
        OnBatchBegin();
    }
}

void PreferenceStore::EndBatch(bool commit) {
    if (m_BatchDepth == 0)
        return;
    m_BatchDropped = m_BatchDropped || !commit;
    if (--m_BatchDepth == 0)
        OnBatchEnd(!m_BatchDropped);
}

} // namespace tc
