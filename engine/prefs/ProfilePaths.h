#pragma once

#include <filesystem>

namespace tc {

// Where a profile keeps its files. The default profile is $XDG_DATA_HOME/timbercrew, or
// ~/.local/share/timbercrew when XDG_DATA_HOME is unset or not absolute.
class ProfilePaths {
public:
    static std::filesystem::path DefaultProfileDir();
    // The preference store of a profile: DIR/prefs.sqlite3.
    static std::filesystem::path PrefsFile(const std::filesystem::path& profileDir);
    // The lock held while a game runs on the profile: DIR/profile.lock.
    static std::filesystem::path LockFile(const std::filesystem::path& profileDir);
    // The rotating copies of the store: DIR/backups.
    static std::filesystem::path BackupDir(const std::filesystem::path& profileDir);
};

} // namespace tc
