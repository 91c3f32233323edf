#include "engine/posix/SaveWriter.h"

#include <cassert>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace engine::posix {

SaveWriter::SaveWriter(WriteBytes writeBytes, Writing writing) : writeBytes_(std::move(writeBytes)), writing_(writing) {
    assert(writeBytes_ && "SaveWriter::SaveWriter: no function to write with");
}

SaveWriter::~SaveWriter() {
    if (!thread_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    // The thread writes what is still pending before it ends: leaving loses nothing.
    thread_.join();
}

void SaveWriter::write(std::string bytes) {
    if (writing_ == Writing::InTheCall) {
        lastWriteOk_ = writeBytes_(bytes);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(bytes);
    }
    if (thread_.joinable()) {
        work_.notify_one();
        return;
    }
    try {
        thread_ = std::thread(&SaveWriter::run, this);
    } catch (const std::system_error& error) {
        // Out of threads: the save matters more than the frame, so it is written here, and every
        // later one too. No thread ran, so the slot is the caller's alone.
        log("SaveWriter: no thread to write the save on (%s); writing it on the game thread", error.what());
        writing_ = Writing::InTheCall;
        lastWriteOk_ = writeBytes_(*pending_);
        pending_.reset();
    }
}

bool SaveWriter::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
    return lastWriteOk_;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) {
            return;
        }
        std::string bytes = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        const bool ok = writeBytes_(bytes);
        lock.lock();
        busy_ = false;
        lastWriteOk_ = ok;
        idle_.notify_all();
    }
}

}  // namespace engine::posix
