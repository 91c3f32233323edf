/*
 * Takes an flock on a lock file without waiting and records the outcome as a state for the owner
 * to read. The descriptor stays open only while the lock is held; the other outcomes leave it at
 * -1. Moves hand the descriptor on, so exactly one object closes it.
 */
#include "engine/posix/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine::posix {

FolderLock::FolderLock(const std::filesystem::path& lockFile) {
    do {
        fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        state_ = State::Unavailable;
        problem_ = std::error_code(errno, std::generic_category()).message();
        return;
    }
    int result = -1;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    // With LOCK_NB, EWOULDBLOCK means another open of the file has the lock; other errors do not
    // show that anyone holds it.
    if (error == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        state_ = State::Unavailable;
        problem_ = std::error_code(error, std::generic_category()).message();
    }
}

FolderLock::~FolderLock() { release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::None)),
      problem_(std::move(other.problem_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // Without this, the old descriptor would leak and keep its lock.
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::None);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

void FolderLock::release() {
    if (fd_ >= 0) {
        // Closing the last descriptor of the open file drops the lock.
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace engine::posix
