/*
 * Opens a profile in a fixed order: folder, lock, callback, database. The lock comes before the
 * database, so a second process never opens or moves aside a save in use.
 */
#include "engine/prefs/ProfileStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/ProfilePaths.h"

#include <fmt/format.h>

namespace tc {

ProfileStore ProfileStore::Open(const std::filesystem::path& profileDir,
                                const std::function<void()>& onLocked) {
    ProfileStore result;
    std::error_code ec;
    std::filesystem::create_directories(profileDir, ec);
    if (ec) {
        result.error =
            fmt::format("Can't create the profile folder {}: {}", profileDir.string(), ec.message());
        return result;
    }
    ProfileLock lock = ProfileLock::Acquire(profileDir, result.error);
    if (!lock.Held())
        return result;
    if (onLocked)
        onLocked();
    auto opened = SqlitePreferenceStore::Open(ProfilePaths::PrefsFile(profileDir));
    // Taken before the null check, so the player still learns of a moved save when opening fails
    // afterwards.
    result.userMessage = std::move(opened.userMessage);
    if (!opened.store) {
        Log::Error("{}", opened.error);
        result.error = std::move(opened.error);
        return result;
    }
    // Until this point the local lock owns the profile, and an early return releases it.
    opened.store->AdoptLock(std::move(lock));
    result.store = std::move(opened.store);
    Log::Info("Profile {} opened", profileDir.string());
    return result;
}

} // namespace tc
