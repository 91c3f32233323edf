// A writer killed at any moment of flush() must leave a file that reads as the old value or the
// new one. Each run forks a child that saves and SIGKILLs it at a pseudo-random moment.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Random.h"
#include "engine/posix/FileStore.h"
#include "tests/posix/PosixTestSupport.h"

namespace tests {
namespace {

namespace fs = std::filesystem;
using tests::TempFolder;

constexpr int kRuns = 300;
// Enough flushes that the child is still saving when the longest sleep ends.
constexpr int kFlushesPerWriter = 8;
constexpr int kMinWindowMicros = 3000;
constexpr int kMaxWindowMicros = 200000;

// A forked child, SIGKILLed and reaped on every way out of the test.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            (void)wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void kill() const { ::kill(pid_, SIGKILL); }

    // The wait status, or -1 when waitpid failed.
    int wait() {
        int status = 0;
        pid_t got = -1;
        do {
            got = ::waitpid(pid_, &status, 0);
        } while (got < 0 && errno == EINTR);
        pid_ = -1;
        return got < 0 ? -1 : status;
    }

private:
    pid_t pid_;
};

// Runs in the forked child: no gtest, no return, no exit handlers.
[[noreturn]] void saveNextLevel(const fs::path& folder, int readyFd) {
    engine::posix::FileStore store(folder);
    store.load();
    store.setInt("CompleteLevel", store.getInt("CompleteLevel") + 1);
    const char ready = 1;
    ssize_t wrote = -1;
    do {
        wrote = ::write(readyFd, &ready, 1);
    } while (wrote < 0 && errno == EINTR);
    if (wrote != 1) {
        ::_exit(2);
    }
    for (int i = 0; i < kFlushesPerWriter; ++i) {
        // Each write waited for, so that the kill lands in one write or between two.
        if (!flushAndWait(store)) {
            ::_exit(3);
        }
    }
    ::_exit(0);
}

// The sleep range before the kill, scaled to this machine's flush time so that kills land both
// before and after the first rename: a slow disk widens it.
int killWindowMicros(const fs::path& folder) {
    engine::posix::FileStore store(folder);
    store.load();
    store.setInt("CompleteLevel", 1);
    if (!flushAndWait(store)) {
        return kMinWindowMicros;
    }
    constexpr int kSamples = 8;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSamples; ++i) {
        (void)flushAndWait(store);
    }
    const auto perFlush =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() /
        kSamples;
    return static_cast<int>(std::clamp<long long>(4 * perFlush, kMinWindowMicros, kMaxWindowMicros));
}

TEST(FileStoreCrash, KilledWriterLeavesTheOldOrTheNewValue) {
    TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    const fs::path folder = temp.path() / "data";
    const int windowMicros = killWindowMicros(temp.path() / "calibration");
    engine::Random random(20240611u);

    int expected = 0;
    int cutBeforeRename = 0;
    int cutAfterRename = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        int ready[2];
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            saveNextLevel(folder, ready[1]);
        }
        ::close(ready[1]);
        ASSERT_GT(pid, 0) << "fork failed";
        Child child(pid);

        char byte = 0;
        ssize_t got = -1;
        do {
            got = ::read(ready[0], &byte, 1);
        } while (got < 0 && errno == EINTR);
        ::close(ready[0]);
        ASSERT_EQ(got, 1) << "the writer died before it began to save";

        std::this_thread::sleep_for(std::chrono::microseconds(random.uniformInt(0, windowMicros)));
        child.kill();
        const int status = child.wait();
        ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                    (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "writer status " << status;

        LogCapture capture;
        engine::posix::FileStore store(folder);
        store.load();
        ASSERT_TRUE(capture.log().lines().empty()) << capture.log().texts().front();
        const int value = store.getInt("CompleteLevel");
        ASSERT_TRUE(value == expected || value == expected + 1)
            << "read " << value << ", expected " << expected << " or " << expected + 1;
        ++(value == expected ? cutBeforeRename : cutAfterRename);
        expected = value;
    }
    EXPECT_GT(cutBeforeRename, 0) << "no kill landed before the rename (window " << windowMicros << " us)";
    EXPECT_GT(cutAfterRename, 0) << "no kill landed after the rename (window " << windowMicros << " us)";
    RecordProperty("cut_before_rename", cutBeforeRename);
    RecordProperty("cut_after_rename", cutAfterRename);
}

}  // namespace
}  // namespace tests
