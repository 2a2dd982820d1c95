/*
 * Guards a profile folder with a non-blocking flock whose open descriptor is the ownership:
 * whoever holds m_Fd holds the lock. Acquire opens and locks the folder, then records its process
 * id in a side file that a refused process reads for its message. Moves hand the descriptor over,
 * and Release or the destructor gives it up.
 */
#include "engine/prefs/ProfileLock.h"

#include "engine/prefs/ProfilePaths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tc {

ProfileLock::~ProfileLock() {
    Release();
}

// The source is left at -1, so its destructor does not unlock what the new object now holds.
ProfileLock::ProfileLock(ProfileLock&& other) noexcept : m_Fd(std::exchange(other.m_Fd, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    // Without this check a self-move would release the lock it is meant to keep.
    if (this != &other) {
        Release();
        m_Fd = std::exchange(other.m_Fd, -1);
    }
    return *this;
}

void ProfileLock::Release() {
    if (m_Fd >= 0) {
        ::flock(m_Fd, LOCK_UN);
        ::close(m_Fd);
        // Makes a second Release, such as the destructor's after an explicit call, do nothing.
        m_Fd = -1;
    }
}

namespace {

// The process id the holder wrote into the lock file, empty when there is none.
std::string Holder(const std::filesystem::path& lockFile) {
    std::string holder;
    int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return holder;
    char buffer[32] = {};
    ssize_t n = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
    ::close(fd);
    if (n > 0) {
        holder = std::string(buffer, static_cast<std::size_t>(n));
        // Drops the line end Acquire writes, so "1234\n" reads as "1234" inside the message.
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
            holder.pop_back();
    }
    return holder;
}

} // namespace

ProfileLock ProfileLock::Acquire(const std::filesystem::path& profileDir, std::string& error) {
    ProfileLock lock;
    const auto path = ProfilePaths::LockFile(profileDir);
    // The lock is on the folder itself, which a player deleting files in it can't take away.
    int fd = ::open(profileDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("Can't open the profile {}: {}", profileDir.string(), std::strerror(errno));
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close and the reads in Holder can overwrite errno.
        const int err = errno;
        ::close(fd);
        const std::string holder = Holder(path);
        if (err == EWOULDBLOCK)
            error = fmt::format(
                "The profile {} is already in use by another Timbercrew{}. Close that game first, "
                "or start this one with another folder (--profile DIR).",
                profileDir.string(), holder.empty() ? "" : " (process " + holder + ")");
        else
            error = fmt::format("Can't lock the profile {}: {}", profileDir.string(), std::strerror(err));
        return lock;
    }
    // Record who holds the profile, for the message a second instance shows.
    const std::string pid = fmt::format("{}\n", ::getpid());
    // Truncated only after the lock is won, so a refused process never wipes the holder's id. If
    // this open fails, the lock still stands.
    if (int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); file >= 0) {
        (void)!::write(file, pid.data(), pid.size());
        ::close(file);
    }
    lock.m_Fd = fd;
    return lock;
}

} // namespace tc
