// Writers of one data folder in processes of their own (tests/posix/SaveRaceHelper.cpp), as two
// copies of the game started on the same folder are.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/posix/PosixTestSupport.h"
#include "tests/posix/RaceFile.h"
#include "tests/posix/SaveFolder.h"

extern char** environ;

namespace tests {
namespace {

namespace fs = std::filesystem;

// The helper run in a process of its own, its standard output and error on one pipe, its
// standard input on another; killed and reaped on every way out of the test.
class Helper {
public:
    explicit Helper(const std::vector<std::string>& arguments) {
        int out[2];
        int in[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        std::vector<std::string> all = {CASEBOOK_SAVE_RACE_HELPER};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, CASEBOOK_SAVE_RACE_HELPER, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(in[0]);
        out_ = out[0];
        in_ = in[1];
    }
    ~Helper() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            (void)wait();
        }
        ::close(out_);
        ::close(in_);
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    bool started() const { return pid_ > 0; }

    // The next line the helper writes, without its line break; empty at its end.
    std::string line() {
        for (;;) {
            const std::size_t end = said_.find('\n');
            if (end != std::string::npos) {
                std::string text = said_.substr(0, end);
                said_.erase(0, end + 1);
                return text;
            }
            if (!take()) {
                return std::exchange(said_, {});
            }
        }
    }
    // Everything the helper writes from here to its end.
    std::string rest() {
        while (take()) {
        }
        return std::exchange(said_, {});
    }
    // Takes what the helper has written so far without waiting, so that it never blocks on a
    // full pipe while the test reads the save.
    void pump() {
        pollfd ready{out_, POLLIN, 0};
        while (::poll(&ready, 1, 0) > 0 && take()) {
        }
    }
    void cue() { (void)::write(in_, "\n", 1); }

    // True once the helper has ended, with its exit status in `status` (-1 when killed).
    bool ended(int& status, bool block) {
        int raw = 0;
        pid_t got = -1;
        do {
            got = ::waitpid(pid_, &raw, block ? 0 : WNOHANG);
        } while (got < 0 && errno == EINTR);
        if (got == 0) {
            return false;
        }
        pid_ = -1;
        status = got > 0 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return true;
    }
    int wait() {
        int status = -1;
        (void)ended(status, true);
        return status;
    }

private:
    // Reads what is there into said_; false at the end (or an error).
    bool take() {
        char buffer[4096];
        ssize_t got = -1;
        do {
            got = ::read(out_, buffer, sizeof buffer);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            return false;
        }
        said_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    std::string said_;
    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
};

// Reads the save again and again while `writers` run; every read must be one writer's whole
// file. Gives the number of reads and of reads of each tag.
struct Reads {
    int total = 0;
    int torn = 0;
    std::map<int, int> byWriter;
};

Reads readWhileRunning(const fs::path& file, std::vector<Helper*> writers, std::vector<int>& statuses) {
    Reads reads;
    statuses.assign(writers.size(), -2);
    std::size_t running = writers.size();
    while (running > 0) {
        if (const std::optional<std::string> text = readBytes(file)) {
            ++reads.total;
            if (const std::optional<int> writer = raceWriter(*text)) {
                ++reads.byWriter[*writer];
            } else {
                ++reads.torn;
            }
        }
        for (std::size_t i = 0; i < writers.size(); ++i) {
            writers[i]->pump();
            if (statuses[i] == -2 && writers[i]->ended(statuses[i], false)) {
                --running;
            }
        }
    }
    return reads;
}

TEST(SaveRace, TwoProcessesReplacingOneSaveForTenSecondsLeaveOnlyWholeFiles) {
    TempFolder temp;
    const fs::path folder = temp.path() / "data";
    Helper first({"replace", "10", "1", folder.string()});
    Helper second({"replace", "10", "2", folder.string()});
    ASSERT_TRUE(first.started() && second.started());
    ASSERT_EQ(first.line(), "loaded saving=1");
    ASSERT_EQ(second.line(), "loaded saving=1");

    std::vector<int> statuses;
    Reads reads = readWhileRunning(folder / "save.txt", {&first, &second}, statuses);
    const std::string firstSays = first.rest();
    const std::string secondSays = second.rest();
    EXPECT_EQ(statuses, (std::vector<int>{0, 0})) << firstSays << secondSays;
    EXPECT_EQ(reads.torn, 0) << "of " << reads.total << " reads";
    EXPECT_GT(reads.byWriter[1], 0) << "the two never took turns: " << firstSays << secondSays;
    EXPECT_GT(reads.byWriter[2], 0) << "the two never took turns: " << firstSays << secondSays;
    const std::optional<std::string> last = readBytes(folder / "save.txt");
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(raceWriter(*last).has_value());
    EXPECT_EQ(leftovers(folder), std::vector<std::string>{}) << "every temporary file is renamed or removed";
    RecordProperty("reads", reads.total);
    RecordProperty("reads_of_first", reads.byWriter[1]);
    RecordProperty("reads_of_second", reads.byWriter[2]);
    RecordProperty("first", firstSays);
    RecordProperty("second", secondSays);
}

TEST(SaveRace, ASecondCopyOfTheGameOnTheSameFolderSaysSoAndNeverWrites) {
    TempFolder temp;
    const fs::path folder = temp.path() / "data";
    Helper first({"store", "3", "1", folder.string()});
    ASSERT_TRUE(first.started());
    ASSERT_EQ(first.line(), "loaded saving=1");
    Helper second({"store", "1", "2", folder.string()});
    ASSERT_TRUE(second.started());
    const std::string told = second.line();
    EXPECT_NE(told.find("another copy of the game is saving in " + folder.string()), std::string::npos) << told;
    EXPECT_EQ(second.line(), "loaded saving=0");

    std::vector<int> statuses;
    Reads reads = readWhileRunning(folder / "save.txt", {&first, &second}, statuses);
    const std::string firstSays = first.rest();
    EXPECT_EQ(second.rest(), "written 0\n");
    EXPECT_EQ(statuses, (std::vector<int>{0, 0})) << firstSays;
    EXPECT_EQ(reads.torn, 0);
    EXPECT_EQ(reads.byWriter[2], 0) << "the second copy wrote";
    EXPECT_GT(reads.byWriter[1], 0);
    EXPECT_EQ(leftovers(folder), std::vector<std::string>{});

    // Once the first copy has gone, the next one saves.
    Helper third({"store", "0.2", "3", folder.string()});
    EXPECT_EQ(third.line(), "loaded saving=1");
    EXPECT_EQ(third.wait(), 0);
    EXPECT_EQ(raceWriter(readBytes(folder / "save.txt").value_or("")), 3);
}

TEST(SaveRace, LinksPlantedAtTheTemporaryNamesAreNeverFollowed) {
    TempFolder temp;
    const fs::path folder = temp.path() / "data";
    fs::create_directories(folder);
    const fs::path victim = temp.path() / "victim.txt";
    ASSERT_TRUE(writeBytes(victim, "precious\n"));
    ASSERT_TRUE(writeBytes(folder / "save.txt", "CompleteLevel=2\n"));

    Helper writer({"save-on-cue", folder.string()});
    ASSERT_TRUE(writer.started());
    const std::string pid = writer.line();
    ASSERT_FALSE(pid.empty());
    // Planted once the writer has loaded: the name the game used before, and the first names
    // this writer's own temporary file would take.
    std::error_code error;
    fs::create_symlink(victim, folder / "save.txt.tmp", error);
    ASSERT_FALSE(error) << error.message();
    for (int n = 0; n < 10; ++n) {
        fs::create_symlink(victim, folder / ("save.txt.tmp-" + pid + "-" + std::to_string(n)), error);
        ASSERT_FALSE(error) << error.message();
    }
    writer.cue();
    EXPECT_EQ(writer.wait(), 0) << writer.rest();

    EXPECT_EQ(readBytes(victim), "precious\n");
    EXPECT_EQ(readBytes(folder / "save.txt"), "CompleteLevel=5\n");
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder / "save.txt")));
    EXPECT_EQ(leftovers(folder).size(), 11u) << "the planted links are left as they were";

    // The next writer of the folder clears them as it loads, links removed and not followed.
    {
        LogCapture capture;
        EXPECT_EQ(loadedStore(folder).getInt("CompleteLevel"), 5);
        EXPECT_TRUE(capture.log().lines().empty());
    }
    EXPECT_EQ(leftovers(folder), std::vector<std::string>{});
    EXPECT_EQ(readBytes(victim), "precious\n");
}

}  // namespace
}  // namespace tests
