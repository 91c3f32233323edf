#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/posix/AtomicReplace.h"

namespace tests {

// A disk for a FileStore that is slow to write: each write waits, on the writer's thread, until
// the test opens a gate, or for a set time of wall clock, and is then written for real. It
// keeps the bytes of every write in the order the writes began.
//
// A write asked for on the thread that made the disk (the test's, standing for the game thread)
// is a fault the disk notes and does not hold, so that a store that writes in flush() fails
// the test instead of hanging it. The disk outlives every store that writes to it.
class SlowDisk {
public:
    // Holds each write until open().
    SlowDisk() = default;
    // Takes `delay` over each write.
    explicit SlowDisk(std::chrono::milliseconds delay) : delay_(delay) {}
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    // What to give the store to write with.
    engine::posix::ReplaceFile replaceFile() {
        return [this](const std::filesystem::path& folder, const std::filesystem::path& target,
                      std::string_view bytes) { return replace(folder, target, bytes); };
    }

    // Blocks until `count` writes have begun.
    void waitUntilWriting(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return written_.size() >= count; });
    }

    // Lets every held write through, and every later one at once.
    void open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

    // The bytes of every write begun so far.
    std::vector<std::string> written() const {
        const std::lock_guard lock(mutex_);
        return written_;
    }
    // Writes begun and not yet ended.
    int inProgress() const {
        const std::lock_guard lock(mutex_);
        return inProgress_;
    }
    bool wroteOnTheTestThread() const {
        const std::lock_guard lock(mutex_);
        return wroteOnTheTestThread_;
    }

private:
    bool replace(const std::filesystem::path& folder, const std::filesystem::path& target, std::string_view bytes) {
        {
            std::unique_lock lock(mutex_);
            written_.emplace_back(bytes);
            ++inProgress_;
            changed_.notify_all();
            if (std::this_thread::get_id() == testThread_) {
                wroteOnTheTestThread_ = true;
            } else if (delay_) {
                // The slow disk itself: the wall clock passes on the writer's thread only.
                changed_.wait_for(lock, *delay_, [] { return false; });
            } else {
                changed_.wait(lock, [this] { return open_; });
            }
        }
        const bool ok = engine::posix::replaceAtomically(folder, target, bytes);
        {
            const std::lock_guard lock(mutex_);
            --inProgress_;
        }
        return ok;
    }

    const std::thread::id testThread_ = std::this_thread::get_id();
    const std::optional<std::chrono::milliseconds> delay_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_, as are the three below.
    std::vector<std::string> written_;
    int inProgress_ = 0;
    bool open_ = false;
    bool wroteOnTheTestThread_ = false;
};

}  // namespace tests
