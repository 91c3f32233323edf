#include "engine/posix/AtomicReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/Log.h"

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
    log("FileStore: could not save %s (%s: %s); values kept in memory", target.c_str(), step, reason.c_str());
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

    std::filesystem::path temporary = target;
    temporary += ".tmp";

    int fd = -1;
    do {
        fd = ::open(temporary.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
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

}  // namespace engine::posix
