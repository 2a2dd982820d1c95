/*
 * Builds the paths of a profile without creating or checking anything on disk. The default folder
 * comes from XDG_DATA_HOME, then HOME, then the user's passwd entry, then the current directory.
 */
#include "engine/prefs/ProfilePaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tc {

std::filesystem::path ProfilePaths::DefaultProfileDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "timbercrew";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, otherwise the default would become a path relative to the
    // working directory.
    if (!home || home[0] == '\0') {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
    }
    std::filesystem::path base =
        home && home[0] ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / ".local" / "share" / "timbercrew";
}

std::filesystem::path ProfilePaths::PrefsFile(const std::filesystem::path& profileDir) {
    return profileDir / "prefs.sqlite3";
}

std::filesystem::path ProfilePaths::LockFile(const std::filesystem::path& profileDir) {
    return profileDir / "profile.lock";
}

std::filesystem::path ProfilePaths::BackupDir(const std::filesystem::path& profileDir) {
    return profileDir / "backups";
}

} // namespace tc
