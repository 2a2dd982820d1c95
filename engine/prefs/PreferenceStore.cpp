/*
 * Tracks nested batches for the concrete stores and builds whole-store replacement and a blocking
 * default backup on their virtual methods. The batch hooks run only at the outermost begin and
 * end, so a store can treat everything between them as one step.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/prefs/PreferenceBatch.h"

#include <chrono>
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
    // One failed inner batch marks the whole nest: inner false, then outer true, still ends in
    // OnBatchEnd(false).
    m_BatchDropped = m_BatchDropped || !commit;
    if (--m_BatchDepth == 0)
        OnBatchEnd(!m_BatchDropped);
}

void PreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
    std::set<std::string, std::less<>> kept;
    for (const Entry& e : entries)
        kept.insert(e.key);
    PreferenceBatch batch(*this);
    // Dump returns a copy, so deleting keys inside the loop does not disturb it.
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

std::shared_ptr<const PreferenceStore::BackupProgress>
PreferenceStore::BackupInBackground(const std::filesystem::path& path, std::string& error) const {
    auto progress = std::make_shared<BackupProgress>();
    const auto start = std::chrono::steady_clock::now();
    if (!BackupTo(path, error))
        return nullptr;
    // These plain fields are filled in before finished, the flag a reader checks first.
    progress->ok = true;
    progress->copyMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    progress->finished = true;
    return progress;
}

} // namespace tc
