#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace host {

// The file a session's recording is written to as it is played. Each write reaches the system
// at once, in one call, so that a crash or a kill loses nothing written; a thread of its own
// flushes it to the disk at most a second later, so that a power cut loses at most that second.
// A write that fails (a full disk) is one log line, and the recording stops there.
class SessionFile {
public:
    // Replaces the file at `path`; with `followLinks` false a symbolic link there is refused. Nothing,
    // with the reason in `error`, when it cannot be made.
    static std::unique_ptr<SessionFile> create(const std::filesystem::path& path, bool followLinks, std::string& error);
    ~SessionFile();
    SessionFile(const SessionFile&) = delete;
    SessionFile& operator=(const SessionFile&) = delete;

    void write(std::string_view text);
    const std::filesystem::path& path() const { return path_; }

private:
    SessionFile(std::filesystem::path path, int fd);
    void flushLoop();

    std::filesystem::path path_;
    int fd_;
    bool failed_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool unflushed_ = false;
    bool closing_ = false;
    std::thread flusher_;
};

// The files of the last session's recording in a data folder.
struct LastSessionFiles {
    std::filesystem::path script;  // last-session.script
    std::filesystem::path save;    // last-session-save.txt: the save the session started from
};

// Makes room for this session's recording in `dataFolder` (made when missing): the last
// session's files become previous-session.script and previous-session-save.txt, so that the
// recording of a session that crashed survives the launch after it; then a copy of the save
// file `saveFile`, as this session starts from it, is kept as last-session-save.txt (none when
// there is no save). Gives the paths; problems are log lines, and the session plays on.
LastSessionFiles prepareLastSession(const std::filesystem::path& dataFolder, const std::filesystem::path& saveFile);

}  // namespace host
