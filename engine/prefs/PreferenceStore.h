#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// The key-value preference store the saved progress lives in. Values are 32-bit ints, 32-bit
// floats or strings; a key read as another kind than it was stored is converted where it reads
// as that kind, with a warning, and gives the default where it does not.
// A setter has committed its value when it returns, unless a batch is open (PreferenceBatch):
// then the batch's writes reach the disk together when it ends, or not at all.
class PreferenceStore {
public:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    struct Entry {
        std::string key;
        Kind kind;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };

    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Removes a key (tools and tests only; the game never deletes keys).
    virtual void DeleteKey(std::string_view key) = 0;
    // Flushes anything buffered; a no-op where every write is already durable.
    virtual void Save() {}
    // Every key in key order.
    virtual std::vector<Entry> Dump() const = 0;
    // Makes the store hold exactly these entries (keys not among them are removed), as one
    // commit. The entries must have distinct keys.
    void ReplaceAll(const std::vector<Entry>& entries);
    // Copies the committed store into a new file at path. False, with why, where this store
    // can't, while a batch is open or while changes wait for the disk: a copy never holds half
    // a game step.
    virtual bool BackupTo(const std::filesystem::path& path, std::string& error) const;
    // A copy made off the caller's thread (BackupInBackground). ok, error and copyMs are set
    // before finished turns true.
    struct BackupProgress {
        std::atomic<bool> finished{false};
        bool ok = false;
        std::string error;
        double copyMs = 0;
    };
    // Starts a copy into path that the caller does not wait for; the copy holds the store as
    // committed when it starts, and writes meanwhile go on and are kept. Null, with why, when no
    // copy can start now (as BackupTo; one is already under way). By default the copy is made
    // at once by BackupTo.
    virtual std::shared_ptr<const BackupProgress> BackupInBackground(const std::filesystem::path& path,
                                                                     std::string& error) const;

    // Batches nest: an inner one joins the outermost, which commits when it ends. A batch
    // ended with commit false anywhere inside drops every change of the outermost batch.
    void BeginBatch();
    void EndBatch(bool commit);
    bool InBatch() const { return m_BatchDepth > 0; }
    // False while changes wait for the disk (full, failing); RetrySave writes them again.
    virtual bool AllSaved() const { return true; }
    virtual bool RetrySave() { return true; }

protected:
    virtual void OnBatchBegin() {}
    virtual void OnBatchEnd(bool /*commit*/) {}

private:
    int m_BatchDepth = 0;
    bool m_BatchDropped = false;
};

} // namespace tc
