#include "engine/posix/AtomicReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/Printable.h"

namespace engine::posix {
namespace {

std::string describeErrno(int error) { return std::error_code(error, std::generic_category()).message(); }

// Writes all of `data`, resuming after partial writes and signals. Returns 0 or an errno value.
int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t wrote = ::write(fd, data.data(), data.size());
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (wrote == 0) {
            // Not expected from a regular file; without this the loop would spin forever.
            return EIO;
        }
        data.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return 0;
}

int fsyncPath(const std::filesystem::path& folder) {
    int fd = -1;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errno;
    }
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// The store's own words: the line predates the writer having a file of its own, and players'
// logs are searched for it.
void logSaveFailure(const std::filesystem::path& target, const char* step, const std::string& reason) {
    log("FileStore: could not save %s (%s: %s); values kept in memory", printable(target.native()).c_str(), step,
        reason.c_str());
}

// Names tried for one temporary file before giving up: only names planted by someone else, or
// left by a killed process of the same number, are ever taken.
constexpr int kTemporaryNameTries = 64;

std::string temporaryPrefix(const std::filesystem::path& target) { return target.native() + ".tmp-"; }

// Makes the call's own temporary file and gives its descriptor (or -1, errno set) and name.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned long> counter{0};
    const std::string prefix = temporaryPrefix(target) + std::to_string(static_cast<long>(::getpid())) + "-";
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        temporary = prefix + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
        int fd = -1;
        do {
            fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool replaceAtomically(const std::filesystem::path& folder, const std::filesystem::path& target,
                       std::string_view bytes) {
    // An empty folder means the working folder, which exists already.
    const std::filesystem::path existingFolder = folder.empty() ? std::filesystem::path(".") : folder;
    std::error_code folderError;
    std::filesystem::create_directories(existingFolder, folderError);
    if (folderError) {
        logSaveFailure(target, "create folder", folderError.message());
        return false;
    }

    std::filesystem::path temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) {
        logSaveFailure(target, "create temporary file", describeErrno(errno));
        return false;
    }

    const char* failedStep = nullptr;
    int error = writeAll(fd, bytes);
    if (error != 0) {
        failedStep = "write temporary file";
    } else if (::fsync(fd) != 0) {
        error = errno;
        failedStep = "fsync temporary file";
    }
    // On Linux the descriptor is gone after close() whatever it returns, and EINTR after a
    // successful fsync loses no data; any other close error may mean the data never arrived.
    if (::close(fd) != 0 && errno != EINTR && failedStep == nullptr) {
        error = errno;
        failedStep = "close temporary file";
    }
    if (failedStep == nullptr && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        failedStep = "rename temporary file";
    }
    if (failedStep != nullptr) {
        ::unlink(temporary.c_str());
        logSaveFailure(target, failedStep, describeErrno(error));
        return false;
    }

    // The new content is in place; without this the rename itself may not survive a power cut.
    error = fsyncPath(existingFolder);
    if (error != 0) {
        logSaveFailure(target, "fsync folder", describeErrno(error));
        return false;
    }
    return true;
}

void removeStaleTemporaries(const std::filesystem::path& target) {
    std::filesystem::path legacy = target;
    legacy += ".tmp";
    std::error_code ignored;
    std::filesystem::remove(legacy, ignored);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string prefix = temporaryPrefix(target.filename());
    // Stepped with an error code: the iterator's own ++ throws.
    std::error_code listing;
    for (std::filesystem::directory_iterator entry(folder, listing), end; !listing && entry != end;
         entry.increment(listing)) {
        if (entry->path().filename().native().starts_with(prefix)) {
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

}  // namespace engine::posix
