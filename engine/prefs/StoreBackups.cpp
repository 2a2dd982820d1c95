/*
 * Makes numbered copies of a preference store in one folder, prunes old ones and restores from
 * them. A copy is made at once by Take, or in two steps by Start and a later Finish; both ways get
 * the file name from NextFile before copying and call Prune only after the copy succeeded. No list
 * is kept in memory: List reads the folder anew at each call and takes order and time from the
 * file names alone.
 */
#include "engine/prefs/StoreBackups.h"

#include "engine/core/Log.h"
#include "engine/core/UtcStamp.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <regex>

namespace tc {
namespace {

namespace fs = std::filesystem;

// The whole name must match, so other files in the folder are neither offered nor pruned. Six
// digits reach 999999 at most, which stoi can hold. A name of the right shape whose time
// ParseCompact refuses is skipped too.
std::optional<StoreBackups::Backup> Parse(const fs::path& file) {
    static const std::regex name(R"(prefs-([0-9]{6})-([0-9]{8}T[0-9]{6}Z)\.sqlite3)");
    std::smatch m;
    const std::string text = file.filename().string();
    if (!std::regex_match(text, m, name))
        return std::nullopt;
    StoreBackups::Backup backup;
    backup.file = file;
    backup.sequence = std::stoi(m[1]);
    const std::optional<std::time_t> takenAt = UtcStamp::ParseCompact(m[2]);
    if (!takenAt)
        return std::nullopt;
    backup.takenAt = *takenAt;
    return backup;
}

} // namespace

StoreBackups::StoreBackups(fs::path profileDir) : m_Folder(ProfilePaths::BackupDir(profileDir)) {}

std::vector<StoreBackups::Backup> StoreBackups::List() const {
    std::vector<Backup> out;
    std::error_code ec;
    // A missing or unreadable folder sets ec and ends the loop, which leaves the list empty or
    // short instead of throwing.
    for (fs::directory_iterator it(m_Folder, ec), end; !ec && it != end; it.increment(ec))
        if (auto backup = Parse(it->path()); backup && it->is_regular_file(ec))
            out.push_back(*backup);
    std::sort(out.begin(), out.end(),
              [](const Backup& a, const Backup& b) { return a.sequence > b.sequence; });
    return out;
}

fs::path StoreBackups::NextFile(std::string& error) const {
    std::error_code ec;
    fs::create_directories(m_Folder, ec);
    if (ec) {
        error = fmt::format("can't create {}: {}", m_Folder.string(), ec.message());
        return {};
    }
    const auto existing = List();
    // One above the highest number present: 41 on disk gives prefs-000042, an empty folder
    // prefs-000001. Order rests on this number, so a clock set back can't make a new copy look
    // old.
    const int sequence = (existing.empty() ? 0 : existing.front().sequence) + 1;
    return m_Folder / fmt::format("prefs-{:06}-{}.sqlite3", sequence, UtcStamp::Compact(std::time(nullptr)));
}

void StoreBackups::Prune(const fs::path& file, double copyMs) const {
    // The new copy is in place before any old one goes.
    const auto existing = List();
    std::error_code ec;
    // The list is newest first and counts the copy just made: with sequences 7 down to 2, index 5
    // is sequence 2 and only that file goes. A failed removal is ignored, and the file comes up
    // again at the next prune.
    for (std::size_t i = Kept; i < existing.size(); ++i)
        fs::remove(existing[i].file, ec);
    Log::Info("Saved a backup of the progress as {} in {:.2f} ms", file.string(), copyMs);
}

bool StoreBackups::Take(const PreferenceStore& store, std::string& error) const {
    const fs::path file = NextFile(error);
    if (file.empty())
        return false;
    const auto start = std::chrono::steady_clock::now();
    if (!store.BackupTo(file, error))
        return false;
    Prune(file, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return true;
}

std::optional<StoreBackups::Pending> StoreBackups::Start(const PreferenceStore& store,
                                                         std::string& error) const {
    const fs::path file = NextFile(error);
    if (file.empty())
        return std::nullopt;
    auto progress = store.BackupInBackground(file, error);
    if (!progress)
        return std::nullopt;
    return Pending{std::move(progress), file};
}

bool StoreBackups::Finish(const Pending& pending, std::string& error) const {
    // The result fields are read only once finished is set. Until then nothing is pruned, and the
    // caller can come back with the same Pending.
    if (!pending.Done()) {
        error = "the copy is still being made";
        return false;
    }
    if (!pending.progress->ok) {
        error = pending.progress->error;
        return false;
    }
    Prune(pending.file, pending.progress->copyMs);
    return true;
}

std::optional<StoreBackups::Backup> StoreBackups::NewestThatOpens() const {
    for (const Backup& backup : List()) {
        auto opened = SqlitePreferenceStore::OpenReadOnly(backup.file);
        // A copy that opens but has no keys is passed over, since restoring it would leave the
        // store empty.
        if (opened.store && !opened.store->Dump().empty())
            return backup;
        Log::Warning("Backup {} can't be used: {}", backup.file.string(),
                     opened.store ? "it holds no progress" : opened.error);
    }
    return std::nullopt;
}

bool StoreBackups::Restore(PreferenceStore& store, const Backup& backup, std::string& error) const {
    auto opened = SqlitePreferenceStore::OpenReadOnly(backup.file);
    if (!opened.store) {
        error = opened.error;
        return false;
    }
    store.ReplaceAll(opened.store->Dump());
    Log::Info("Restored the progress from {}", backup.file.string());
    return true;
}

} // namespace tc
