// Process start to first frame, timed from outside: `casebook --script` with a script of one
// `quit` boots the game, draws and presents its first frame, and exits. The time to the log
// line the host writes right after its first present (read from the child's standard error)
// is the figure; the time to the process's exit is printed beside it. Medians over many runs.
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./build/default/bench/startup_time [RUNS]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    tests::TempFolder folder;
    const std::string script = (folder.path() / "first-frame.script").string();
    std::ofstream(script) << "quit\n";
    const std::string data = (folder.path() / "data").string();
    std::vector<double> toFrame, toExit;
    for (int i = 0; i < runs; ++i) {
        std::vector<std::string> args = {CASEBOOK_PROGRAM, "--script", script, "--data-dir", data};
        std::vector<char*> argvOut;
        for (std::string& arg : args) {
            argvOut.push_back(arg.data());
        }
        argvOut.push_back(nullptr);
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            std::perror("startup_time: pipe");
            return 1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, CASEBOOK_PROGRAM, &actions, nullptr, argvOut.data(), environ) != 0) {
            std::perror("startup_time: spawn");
            return 1;
        }
        ::close(pipeEnds[1]);
        posix_spawn_file_actions_destroy(&actions);
        std::string seen;
        double frameAt = -1.0;
        char buffer[4096];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) {
            seen.append(buffer, static_cast<std::size_t>(got));
            if (frameAt < 0.0 && seen.find("host: first frame shown\n") != std::string::npos) {
                frameAt = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
        }
        ::close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        const double exitAt =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || frameAt < 0.0) {
            std::fprintf(stderr, "startup_time: casebook failed (status %d):\n%s", status, seen.c_str());
            return 1;
        }
        toFrame.push_back(frameAt);
        toExit.push_back(exitAt);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("process start to first frame: median %.1f ms (min %.1f, max %.1f); to exit: median %.1f ms; %d runs\n",
                median(toFrame), *std::min_element(toFrame.begin(), toFrame.end()),
                *std::max_element(toFrame.begin(), toFrame.end()), median(toExit), runs);
    return 0;
}
