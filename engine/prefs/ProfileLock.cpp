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

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : m_Fd(std::exchange(other.m_Fd, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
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
        m_Fd = -1;
    }
}

ProfileLock ProfileLock::Acquire(const std::filesystem::path& profileDir, std::string& error) {
    ProfileLock lock;
    const auto path = ProfilePaths::LockFile(profileDir);
    // O_CREAT without O_TRUNC: a refused second instance must leave the holder's file as it is.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("Can't open the profile lock {}: {}", path.string(), std::strerror(errno));
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        std::string holder;
        char buffer[32] = {};
        ssize_t n = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
        if (n > 0) {
            holder = std::string(buffer, static_cast<std::size_t>(n));
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
                holder.pop_back();
        }
        ::close(fd);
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
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    lock.m_Fd = fd;
    return lock;
}

} // namespace tc
