#pragma once

#include <filesystem>
#include <string>

namespace engine::posix {

// The claim of one process on a data folder: an exclusive advisory lock (flock) on a lock file
// in it, held until the FolderLock goes (or the process ends, however it ends, when the system
// drops it). A second process asking for the same file finds it held and is told so. The lock
// file is never a link followed (O_NOFOLLOW) and holds nothing; it stays in the folder.
class FolderLock {
public:
    enum class State {
        // Nothing asked yet.
        None,
        // This process holds the folder.
        Held,
        // Another process holds it (in this process too, another FolderLock on the same file).
        HeldElsewhere,
        // The lock file cannot be made or locked (a folder that cannot be written, a file
        // system without locks): nobody can be told apart, so nobody is kept out.
        Unavailable,
    };

    FolderLock() = default;
    // Asks for the lock on `lockFile` at once, without waiting for it.
    explicit FolderLock(const std::filesystem::path& lockFile);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is Unavailable, for a log line.
    const std::string& problem() const { return problem_; }

private:
    void release();

    int fd_ = -1;
    State state_ = State::None;
    std::string problem_;
};

}  // namespace engine::posix
