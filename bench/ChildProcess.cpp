/*
 * Spawns a program with its output going to a file, then polls it without blocking until it exits
 * or a deadline passes. A non-zero pid_ means this object still has a child to reap, and
 * signalling, waiting and destruction all depend on it. running() is more than a query: it also
 * reaps an exited child and stores the status that waitFor() returns. runToEnd() chains these
 * steps and reads the output file back only after the child has ended.
 */
#include "bench/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace bench {
namespace {

// How often a wait looks at the child again.
constexpr auto kPollEvery = std::chrono::milliseconds(2);

}  // namespace

std::optional<ChildProcess> ChildProcess::start(const std::vector<std::string>& args,
                                                const std::filesystem::path& output, std::string& error) {
    // argv needs writable char pointers, so they point into these copies, which must stay alive
    // and unresized until the spawn call returns.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so descriptor 1 is already the file when 2 is made a
    // duplicate of it; both then share one offset and don't overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A blocked-signal mask survives exec, so an empty one is set as well; default handlers alone
    // would leave a blocked SIGTERM pending.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror gets that result, not errno.
    if (failed != 0) {
        error = "cannot run " + args.front() + " (" + std::strerror(failed) + ")";
        return std::nullopt;
    }
    return ChildProcess(pid);
}

// Zeroing the source's pid_ keeps its destructor from killing the child that now belongs here.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), status_(other.status_) { other.pid_ = 0; }

ChildProcess::~ChildProcess() {
    if (pid_ != 0 && running()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
}

bool ChildProcess::running() {
    if (pid_ == 0) {
        return false;
    }
    // With WNOHANG, waitpid gives 0 while the child runs. Once it is reaped the system may reuse
    // the pid, so clearing pid_ stops later signals reaching a stranger.
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
        pid_ = 0;
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        // Checked after running(), so even a zero timeout looks at the child once.
        if (std::chrono::steady_clock::now() >= until) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollEvery);
    }
    return status_;
}

void ChildProcess::signal(int number) const {
    if (pid_ != 0) {
        ::kill(pid_, number);
    }
}

std::optional<std::string> runToEnd(const std::vector<std::string>& args, const std::filesystem::path& output,
                                    std::chrono::milliseconds timeout, std::string& error) {
    std::optional<ChildProcess> child = ChildProcess::start(args, output, error);
    if (!child) {
        return std::nullopt;
    }
    const std::optional<int> status = child->waitFor(timeout);
    // Returning here destroys `child`, which kills the overdue program.
    if (!status) {
        error = args.front() + " did not finish within " + std::to_string(timeout.count()) + " ms";
        return std::nullopt;
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        error = args.front() + " failed (wait status " + std::to_string(*status) + "): " + fileText(output);
        return std::nullopt;
    }
    return fileText(output);
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace bench
