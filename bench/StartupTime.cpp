// Process start to first frame, timed from outside: `casebook --script` with a script of one
// `quit` boots the game, draws and presents its first frame, and exits. The median over many
// runs is printed; exit and teardown are included, so the first frame comes sooner still.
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

#include "support/TempFolder.h"

extern char** environ;

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing_support::TempFolder folder;
    const std::string script = (folder.path() / "first-frame.script").string();
    std::ofstream(script) << "quit\n";
    const std::string data = (folder.path() / "data").string();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        std::vector<std::string> args = {CASEBOOK_PROGRAM, "--script", script, "--data-dir", data};
        std::vector<char*> argvOut;
        for (std::string& arg : args) {
            argvOut.push_back(arg.data());
        }
        argvOut.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, CASEBOOK_PROGRAM, &actions, nullptr, argvOut.data(), environ) != 0) {
            std::perror("startup_time: spawn");
            return 1;
        }
        int status = 0;
        waitpid(child, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "startup_time: casebook failed (status %d)\n", status);
            return 1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("process start to first frame and exit: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n",
                times[times.size() / 2], times.front(), times.back(), runs);
    return 0;
}
