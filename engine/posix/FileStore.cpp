#include "engine/posix/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/SaveText.h"

namespace engine::posix {
namespace {

// A save file is a handful of short lines; anything this large is not ours.
constexpr std::size_t kMaxFileBytes = 1u << 20;

std::string describeErrno(int error) { return std::error_code(error, std::generic_category()).message(); }

enum class ReadResult { Absent, Read, Failed };

// Reads the whole file into `text`. `problem` says why on Failed.
ReadResult readFile(const std::filesystem::path& path, std::string& text, std::string& problem) {
    // O_NONBLOCK keeps a FIFO in the file's place from hanging the game; regular files ignore it.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR: some folder on the way is a file, so there is no save file either; flush
        // reports the unusable folder when it tries to write.
        if (error == ENOENT || error == ENOTDIR) {
            return ReadResult::Absent;
        }
        problem = "cannot open: " + describeErrno(error);
        return ReadResult::Failed;
    }

    ReadResult result = ReadResult::Read;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = "cannot stat: " + describeErrno(errno);
        result = ReadResult::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        problem = "not a regular file";
        result = ReadResult::Failed;
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                problem = "cannot read: " + describeErrno(errno);
                result = ReadResult::Failed;
                break;
            }
            if (got == 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
            if (text.size() > kMaxFileBytes) {
                problem = format("larger than %zu bytes", kMaxFileBytes);
                result = ReadResult::Failed;
                break;
            }
        }
    }
    // A failed close after a read loses nothing.
    ::close(fd);
    return result;
}

}  // namespace

FileStore::FileStore(std::filesystem::path folder, std::string fileName, Writing writing, ReplaceFile replace)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {
    assert(!fileName_.empty() && "FileStore::FileStore: fileName must not be empty");
    assert(replace && "FileStore::FileStore: no way to write the file");
    writer_ = std::make_unique<SaveWriter>([folder = folder_, target = path(), replace = std::move(replace)](
                                               const std::string& bytes) { return replace(folder, target, bytes); },
                                           writing);
}

std::filesystem::path FileStore::path() const { return folder_ / fileName_; }

std::filesystem::path FileStore::rejectedPath() const {
    std::filesystem::path kept = path();
    kept += ".rejected";
    return kept;
}

void FileStore::load() {
    assert(!loaded_ && "FileStore::load: the file is read once");
    loaded_ = true;
    const std::filesystem::path file = path();
    const std::string shownFile = printable(file.native());

    // The lock file needs its folder; a folder that cannot be made is reported by the first
    // flush, as before there was a lock.
    std::error_code folderError;
    std::filesystem::create_directories(folder_.empty() ? std::filesystem::path(".") : folder_, folderError);
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    lock_ = FolderLock(lockFile);
    saves_ = lock_.state() != FolderLock::State::HeldElsewhere;
    if (!saves_) {
        log("FileStore: another copy of the game is saving in %s; this one plays on without saving",
            printable(folder_.native()).c_str());
    } else if (lock_.state() == FolderLock::State::Held) {
        removeStaleTemporaries(file);
    }

    std::string text;
    std::string problem;
    switch (readFile(file, text, problem)) {
        case ReadResult::Absent: return;
        case ReadResult::Failed: break;
        case ReadResult::Read: {
            SaveValues parsed;
            if (std::optional<std::string> reason = parseSaveText(text, parsed)) {
                problem = std::move(*reason);
            } else {
                values_ = std::move(parsed);
                return;
            }
            break;
        }
    }
    if (!saves_) {
        log("FileStore: ignoring unusable save file %s (%s); every value reads as 0; the copy of the game that saves "
            "there keeps it",
            shownFile.c_str(), problem.c_str());
        return;
    }
    // Moved, not copied: a rename keeps every byte, and works on a file that cannot be read.
    const std::filesystem::path kept = rejectedPath();
    const int moveError = ::rename(file.c_str(), kept.c_str()) == 0 ? 0 : errno;
    if (moveError == 0) {
        log("FileStore: ignoring unusable save file %s (%s); kept as %s; every value reads as 0 until the next save",
            shownFile.c_str(), problem.c_str(), printable(kept.native()).c_str());
        return;
    }
    if (moveError == ENOENT) {
        log("FileStore: ignoring unusable save file %s (%s), gone since; every value reads as 0 until the next save",
            shownFile.c_str(), problem.c_str());
        return;
    }
    saves_ = false;
    log("FileStore: ignoring unusable save file %s (%s); it cannot be kept as %s (%s), so it stays as it is and "
        "nothing is saved in this run",
        shownFile.c_str(), problem.c_str(), printable(kept.native()).c_str(), describeErrno(moveError).c_str());
}

int FileStore::getInt(const std::string& key) const {
    assert(loaded_ && "FileStore::getInt: the store is used before load()");
    assert(isValidKey(key) && "FileStore::getInt: key must be non-empty, without '=' or control bytes");
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void FileStore::setInt(const std::string& key, int value) {
    assert(loaded_ && "FileStore::setInt: the store is used before load()");
    assert(isValidKey(key) && "FileStore::setInt: key must be non-empty, without '=' or control bytes");
    if (!isValidKey(key)) {
        // Only reached with assertions compiled out: storing the key would corrupt the file.
        log("FileStore::setInt: ignoring invalid key '%s'", printable(key).c_str());
        return;
    }
    values_[key] = value;
}

void FileStore::flush() {
    assert(loaded_ && "FileStore::flush: the store is used before load()");
    if (!saves_) {
        refusedFlush_ = true;
        return;
    }
    if (values_.empty()) {
        // Nothing to keep, and an empty file would read as an unusable one.
        return;
    }
    writer_->write(saveText(values_));
}

bool FileStore::waitUntilWritten() {
    const bool written = writer_->waitUntilWritten();
    return written && !refusedFlush_;
}

}  // namespace engine::posix
