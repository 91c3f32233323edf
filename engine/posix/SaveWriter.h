#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine::posix {

// Where a SaveWriter does its writing.
enum class Writing {
    // On a thread of the writer's own, so that write() never waits on the disk.
    OnItsOwnThread,
    // Inside write(), on the caller's thread: for a build without threads.
    InTheCall,
};

// What a store does by default: on a thread of its own, but in a build without threads (the web
// build defines CASEBOOK_NO_THREADS).
#if CASEBOOK_NO_THREADS
inline constexpr Writing kDefaultWriting = Writing::InTheCall;
#else
inline constexpr Writing kDefaultWriting = Writing::OnItsOwnThread;
#endif

// Writes successive versions of one file's bytes where they do not hold up the game thread.
//
// Only the newest version matters: bytes handed over while a write is in progress wait in one
// slot, and newer bytes replace them there, so however many versions arrive during a slow
// write, at most one more write follows it, of the newest bytes.
//
// write() and waitUntilWritten() belong to one thread, the owner's (the game thread). The
// function given to the constructor runs on the writer's thread, one call at a time, and
// shares nothing with the owner but the bytes it is handed. The thread is started by the first
// write(), so a writer that never writes has none; the destructor waits for the last write and
// joins it.
class SaveWriter {
public:
    // Writes `bytes` to storage. Returns false, after one log line, when storage could not be
    // written.
    using WriteBytes = std::function<bool(const std::string& bytes)>;

    SaveWriter(WriteBytes writeBytes, Writing writing);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands `bytes` over to be written: at once and in the call when writing in the call,
    // otherwise as soon as the writer's thread is free.
    void write(std::string bytes);

    // Blocks until nothing handed over is left unwritten. True when the newest bytes are in
    // storage (or none were ever handed over); false when their write failed, until a later
    // write succeeds.
    bool waitUntilWritten();

private:
    void run();

    WriteBytes writeBytes_;
    Writing writing_;

    std::mutex mutex_;
    // Tells the thread that bytes are waiting or that it is to stop.
    std::condition_variable work_;
    // Tells waitUntilWritten() that a write ended.
    std::condition_variable idle_;
    // Guarded by mutex_, as are the three below (without a thread only the owner touches them).
    // The newest bytes not yet taken by a write.
    std::optional<std::string> pending_;
    // A write is in progress on the thread, outside the lock.
    bool busy_ = false;
    // How the write of the newest bytes taken ended; true before any write.
    bool lastWriteOk_ = true;
    // Set by the destructor: the thread writes what is pending, then ends.
    bool stopping_ = false;

    // Last, so that it starts after and stops before everything it uses.
    std::thread thread_;
};

}  // namespace engine::posix
