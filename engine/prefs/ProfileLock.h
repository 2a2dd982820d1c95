#pragma once

#include <filesystem>
#include <string>

namespace tc {

// An exclusive lock on a profile folder, held while a game runs on it: flock on the folder
// itself, so the kernel drops it when the process dies, however it dies, and deleting files
// in the folder does not drop it. The folder's lock file only names the holder's process.
class ProfileLock {
public:
    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Takes the lock of the profile (the folder must exist). Never waits: when another process
    // holds it, returns an unlocked object and sets error to a message for the player.
    static ProfileLock Acquire(const std::filesystem::path& profileDir, std::string& error);

    bool Held() const { return m_Fd >= 0; }
    void Release();

private:
    int m_Fd = -1;
};

} // namespace tc
