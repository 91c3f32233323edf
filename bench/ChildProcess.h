#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A program a benchmark runs, started with posix_spawn. It is never left behind: one still
// running when its owner goes is killed (SIGKILL) and reaped.
class ChildProcess {
public:
    // Starts args[0] (looked up on PATH when it has no slash) with this process's environment,
    // its standard output and error into `output` (emptied first), SIGINT and SIGTERM at their
    // defaults whatever this process does with them; nothing, and why in `error`, when it
    // cannot.
    static std::optional<ChildProcess> start(const std::vector<std::string>& args, const std::filesystem::path& output,
                                             std::string& error);
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Waits up to `timeout` for the exit; its wait status, or nothing while it still runs.
    std::optional<int> waitFor(std::chrono::milliseconds timeout);
    void signal(int number) const;

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}

    pid_t pid_ = 0;  // 0 once reaped
    int status_ = 0;
};

// Runs a program to its end within `timeout` (killed after it), its output into `output`; the
// output's text when it exits with status 0, or nothing with why in `error`.
std::optional<std::string> runToEnd(const std::vector<std::string>& args, const std::filesystem::path& output,
                                    std::chrono::milliseconds timeout, std::string& error);

// The text of a file, empty when there is none.
std::string fileText(const std::filesystem::path& file);

}  // namespace bench
