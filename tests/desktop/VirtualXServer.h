#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace tests {

// An X server of the test's own (Xvfb), so that no desktop is touched: started, and its display
// number read from it once it listens; ended with the test.
class VirtualXServer {
public:
    // `screen` as Xvfb takes it: "WIDTHxHEIGHTxDEPTH".
    explicit VirtualXServer(const std::string& screen) {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        const std::string fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        if (spawned != 0) {
            pid_ = -1;
            ::close(ready[0]);
            return;
        }
        // The server writes its display number once it accepts connections; nothing if it fails.
        char number[16] = {};
        std::size_t got = 0;
        while (got + 1 < sizeof number) {
            const ssize_t n = ::read(ready[0], number + got, 1);
            if (n <= 0 || number[got] == '\n') {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        ::close(ready[0]);
        if (got > 0) {
            display_ = ":" + std::string(number, got);
        }
    }
    ~VirtualXServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // ":N", or empty when no server could be started.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace tests
