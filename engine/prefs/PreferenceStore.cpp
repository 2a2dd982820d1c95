#include "engine/prefs/PreferenceStore.h"

#include "engine/prefs/PreferenceBatch.h"

#include <set>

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

void PreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
    std::set<std::string, std::less<>> kept;
    for (const Entry& e : entries)
        kept.insert(e.key);
    PreferenceBatch batch(*this);
    for (const Entry& old : Dump())
        if (!kept.contains(old.key))
            DeleteKey(old.key);
    for (const Entry& e : entries) {
        switch (e.kind) {
        case Kind::Int:
            SetInt(e.key, e.intValue);
            break;
        case Kind::Float:
            SetFloat(e.key, e.floatValue);
            break;
        case Kind::String:
            SetString(e.key, e.stringValue);
            break;
        }
    }
}

bool PreferenceStore::BackupTo(const std::filesystem::path&, std::string& error) const {
    error = "this store keeps no file to copy";
    return false;
}

} // namespace tc
