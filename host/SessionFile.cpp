/*
 * Keeps a session's recording on disk and sets the previous session's files aside. SessionFile
 * passes text straight to the system in write, while its own thread, flushLoop, syncs it to the
 * disk about once a second. The two share unflushed_ and closing_ under mutex_; failed_ belongs to
 * the writing side alone and has no lock, so write must not be called from two threads at once.
 */
#include "host/SessionFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/Log.h"
#include "engine/Printable.h"

namespace host {

std::unique_ptr<SessionFile> SessionFile::create(const std::filesystem::path& path, bool followLinks,
                                                 std::string& error) {
    // O_NOFOLLOW looks only at the last part of the path; links among its folders are still
    // followed.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = "cannot write the recording \"" + engine::printable(path.string()) + "\": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SessionFile>(new SessionFile(path, fd));
}

// The thread starts inside the initialiser list and uses the mutex, condition and flags at once,
// so flusher_ has to stay the last member declared.
SessionFile::SessionFile(std::filesystem::path path, int fd)
    : path_(std::move(path)), fd_(fd), flusher_([this] { flushLoop(); }) {}

SessionFile::~SessionFile() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    // Joined before the descriptor is closed, as the thread may be syncing it. The sync that
    // follows covers what flushLoop leaves undone once closing_ is set.
    flusher_.join();
    ::fdatasync(fd_);
    ::close(fd_);
}

void SessionFile::write(std::string_view text) {
    if (failed_) {
        return;
    }
    while (!text.empty()) {
        const ssize_t wrote = ::write(fd_, text.data(), text.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 counts as failure too, or the loop could spin forever.
        if (wrote <= 0) {
            failed_ = true;
            engine::log("host: the recording stops here: cannot write %s: %s",
                        engine::printable(path_.string()).c_str(),
                        wrote < 0 ? std::strerror(errno) : "nothing written");
            return;
        }
        // The system may take only part: if 60 of 100 bytes went, the next round offers the other
        // 40.
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        unflushed_ = true;
    }
}

void SessionFile::flushLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!closing_) {
        wake_.wait_for(lock, std::chrono::seconds(1), [this] { return closing_; });
        if (unflushed_ && !closing_) {
            // Cleared before the lock is released, so that a write arriving during the sync sets
            // it again and gets the next round.
            unflushed_ = false;
            lock.unlock();
            ::fdatasync(fd_);
            lock.lock();
        }
    }
}

namespace {

void moveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    // Removed even when there is nothing to move, so that an older session's save never sits
    // beside a newer script.
    std::filesystem::remove(to, error);
    // symlink_status looks at the link itself, so a dangling link is moved as well.
    if (std::filesystem::exists(std::filesystem::symlink_status(from, error))) {
        std::filesystem::rename(from, to, error);
        if (error) {
            engine::log("host: cannot keep %s as %s: %s", from.c_str(), to.c_str(), error.message().c_str());
        }
    }
}

}  // namespace

LastSessionFiles prepareLastSession(const std::filesystem::path& dataFolder, const std::filesystem::path& saveFile) {
    const LastSessionFiles files{dataFolder / "last-session.script", dataFolder / "last-session-save.txt"};
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        engine::log("host: cannot make the data folder %s: %s", dataFolder.c_str(), error.message().c_str());
        return files;
    }
    // Both moves come before the copy below, which would otherwise overwrite the last session's
    // save.
    moveAside(files.script, dataFolder / "previous-session.script");
    moveAside(files.save, dataFolder / "previous-session-save.txt");
    if (std::filesystem::is_regular_file(saveFile, error)) {
        std::filesystem::copy_file(saveFile, files.save, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            engine::log("host: cannot keep a copy of the save as %s: %s", files.save.c_str(), error.message().c_str());
        }
    }
    return files;
}

}  // namespace host
