#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tc {

// The rotating copies of a profile's store, in DIR/backups: one file a copy,
// "prefs-<sequence>-<UTC time>.sqlite3", the newest Kept kept.
//   StoreBackups backups(profileDir);
//   backups.Take(store, error);                      // at start and every half hour of play
//   if (auto offer = backups.NewestThatOpens()) ...  // after a bad store was set aside
class StoreBackups {
public:
    static constexpr int Kept = 5;

    struct Backup {
        std::filesystem::path file;
        int sequence = 0;
        std::time_t takenAt = 0; // UTC, from the file's name
    };

    explicit StoreBackups(std::filesystem::path profileDir);

    // Copies the store now and removes the oldest copies beyond Kept. False, with why, when no
    // copy was made (a write is open, the disk refuses); the copies before stay as they were.
    bool Take(const PreferenceStore& store, std::string& error) const;
    // A copy under way off the game's thread: Start hands it to the store's worker, Finish
    // (once progress says finished) prunes the old copies as Take does.
    struct Pending {
        std::shared_ptr<const PreferenceStore::BackupProgress> progress;
        std::filesystem::path file;
        bool Done() const { return progress->finished; }
    };
    std::optional<Pending> Start(const PreferenceStore& store, std::string& error) const;
    // False, with why, when the copy failed; the copies before stay as they were.
    bool Finish(const Pending& pending, std::string& error) const;
    // Every copy, newest first.
    std::vector<Backup> List() const;
    // The newest copy that opens as a valid store with at least one key.
    std::optional<Backup> NewestThatOpens() const;
    // Makes store hold exactly the copy's keys, as one commit. False, with why, when the copy
    // can't be read; the store is then unchanged.
    bool Restore(PreferenceStore& store, const Backup& backup, std::string& error) const;

    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    std::filesystem::path NextFile(std::string& error) const;
    void Prune(const std::filesystem::path& file, double copyMs) const;

    std::filesystem::path m_Folder;
};

} // namespace tc
