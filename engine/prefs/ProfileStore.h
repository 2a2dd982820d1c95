#pragma once

#include "engine/prefs/SqlitePreferenceStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tc {

// What start-up gets from opening a profile: the locked preference store, or why there is none.
//   auto profile = tc::ProfileStore::Open(dir);
//   if (!profile.store) { print profile.error; exit 1 }   // nothing in the profile was changed
//   if (!profile.userMessage.empty()) { show it to the player }
//   context.SetPrefs(std::move(profile.store));           // the store keeps the lock
struct ProfileStore {
    std::unique_ptr<SqlitePreferenceStore> store; // holds the profile lock while it lives
    std::string userMessage;                      // a bad save was moved aside: where it went
    std::string error;                            // why store is null (profile in use, unwritable...)

    // Creates the folder if needed, locks the profile, calls onLocked (the game opens its log
    // there, so what the opening warns about reaches it), then opens DIR/prefs.sqlite3. When
    // the profile is locked by another process, returns at once with error set and touches
    // nothing.
    static ProfileStore Open(const std::filesystem::path& profileDir,
                             const std::function<void()>& onLocked = {});
};

} // namespace tc
