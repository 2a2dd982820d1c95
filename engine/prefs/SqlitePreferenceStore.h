#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceValues.h"
#include "engine/prefs/ProfileLock.h"
#include "engine/prefs/StoreFaults.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace tc {

// The preference store on one SQLite file: table prefs(key, kind, value) with kind 0 int,
// 1 float, 2 string. WAL journal: a setter has committed when it returns and killing the
// process loses nothing. The game's connection never syncs or checkpoints; a worker thread
// with its own connection (synchronous=NORMAL) checkpoints, syncs and restarts the log, so no
// write waits for the disk. Every value is also kept in memory, so reads never touch the file.
// A batch commits its writes in one transaction. A commit that fails (a full disk) keeps the
// changed keys and writes them all again in one transaction at the next write or RetrySave,
// so the file only ever holds whole game steps.
class SqlitePreferenceStore : public PreferenceStore {
public:
    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store; // null when the store could not be opened
        std::string userMessage;                      // set when a bad file was moved aside: tell the player
        std::string error;                            // why store is null
    };

    // Opens the store file, creating it when missing. A file that is not a valid store
    // (not a database, malformed, another schema) is renamed aside with a time stamp, together
    // with its -wal and -shm companions, and a fresh store is started in its place. Any other
    // failure (full disk, locked by another program, unreadable) leaves every file as it was.
    // faults: what a test wants acted out; by default those of the environment (StoreFaults).
    static OpenResult Open(const std::filesystem::path& file);
    static OpenResult Open(const std::filesystem::path& file, const StoreFaults& faults);
    // Opens an existing store to read it only: never creates, repairs or moves anything.
    static OpenResult OpenReadOnly(const std::filesystem::path& file);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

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
    void DeleteKey(std::string_view key) override;
    std::vector<Entry> Dump() const override { return m_Values.Dump(); }
    bool AllSaved() const override { return m_Dirty.empty(); }
    // Through SQLite's online backup: the copy is written beside path and renamed into place,
    // so path never holds half a copy; a copy of a WAL store is turned into a plain one-file store.
    bool BackupTo(const std::filesystem::path& path, std::string& error) const override;
    // The same copy, made by the checkpoint worker on its own connection: a reader there never
    // blocks the game's writes, and the game's thread only hands the job over.
    std::shared_ptr<const BackupProgress> BackupInBackground(const std::filesystem::path& path,
                                                             std::string& error) const override;
    bool RetrySave() override;
    // Why the last commit failed, while changes wait for the disk.
    const std::string& SaveError() const { return m_SaveError; }
    // Commits so far (every setter outside a batch, every batch that changed something).
    int CommitCount() const { return m_Commits; }

    // Keeps the profile lock for as long as the store lives.
    void AdoptLock(ProfileLock lock) { m_Lock = std::move(lock); }
    const std::filesystem::path& Path() const { return m_Path; }
    bool ReadOnly() const { return m_ReadOnly; }
    // Wakes the checkpoint worker now instead of at its next round.
    void RequestCheckpoint();
    // Checkpoints the worker has run so far.
    std::uint64_t CheckpointCount() const { return m_CheckpointCount.load(); }

protected:
    void OnBatchBegin() override;
    void OnBatchEnd(bool commit) override;

private:
    SqlitePreferenceStore() = default;

    bool LoadRows(std::string& error);
    bool Prepare(std::string& error);
    template <typename T> void Write(std::string_view key, T value);
    void Changed(std::string_view key);
    bool WriteRow(const std::string& key);
    bool Flush();
    bool Step(sqlite3_stmt* statement);
    void StartCheckpointer();
    void CheckpointLoop();
    void RestartLog(sqlite3* db);
    // The copy the worker is asked to make next (BackupInBackground).
    struct BackupJob {
        std::filesystem::path path;
        std::shared_ptr<BackupProgress> progress;
    };
    void RunBackupJob(sqlite3* db, BackupJob& job);
    bool CheckBackupAllowed(std::string& error) const;

    ProfileLock m_Lock; // released last
    std::filesystem::path m_Path;
    bool m_ReadOnly = false;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_Begin = nullptr;
    sqlite3_stmt* m_Commit = nullptr;
    sqlite3_stmt* m_Rollback = nullptr;
    PreferenceValues m_Values;

    // Keys changed in memory and not yet committed; their values are in m_Values.
    std::set<std::string, std::less<>> m_Dirty;
    // The open batch: each key's value before the batch (nullopt: missing), to drop it.
    std::map<std::string, std::optional<Entry>, std::less<>> m_Undo;
    std::set<std::string, std::less<>> m_DirtyBeforeBatch;
    std::string m_SaveError;
    StoreFaults m_Faults;
    int m_Commits = 0;
    int m_CommitAttempts = 0;
    int m_Writes = 0;

    std::thread m_Checkpointer;
    mutable std::mutex m_CheckpointMutex;
    mutable std::condition_variable m_CheckpointWake;
    bool m_Stop = false;
    mutable std::optional<BackupJob> m_BackupJob;
    mutable std::shared_ptr<const BackupProgress> m_LastBackup;
    std::atomic<std::uint32_t> m_WritesSinceCheckpoint{0};
    std::atomic<std::uint64_t> m_CheckpointCount{0};
};

} // namespace tc
