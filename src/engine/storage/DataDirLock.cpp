#include "engine/storage/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DataDirLock DataDirLock::Acquire(const std::filesystem::path& dir) {
    const std::string path = PathIn(dir).string();
    constexpr int Flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | Flags, 0600);
    // In a folder that cannot be written an existing lock file still serves
    // (flock needs no write access); without one nothing can be locked, and
    // nothing will be written either.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(path.c_str(), O_RDONLY | Flags);
    if (fd < 0) return DataDirLock(-1, State::Unavailable, "cannot open " + path + ": " + std::strerror(errno));
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return DataDirLock(fd, State::Held, {});
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return DataDirLock(-1, State::Busy, {});
    return DataDirLock(-1, State::Unavailable, "cannot lock " + path + ": " + std::strerror(err));
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), reason_(std::move(other.reason_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        reason_ = std::move(other.reason_);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
