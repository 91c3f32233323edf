// Process start to first frame, timed from outside, beside the least program that shows one.
//
// `casebook --script` with a script of one `quit` boots the game, draws and presents its first
// frame, and exits; minimal_window starts SDL's video, opens a window with an ES 2 context,
// clears, swaps and exits. Each writes a line ending in "first frame shown" right after its
// first swap; the time to that line (read from the child's standard error) is the figure, and
// the time from it to the process's exit (for casebook: the quit, the teardown and the wait
// for the save) is printed beside it. The two programs take turns, run after run, so that both
// see the same machine; medians over all runs. PROGRAM, when given, is timed in the place of
// the casebook of this build (another build's, to compare the two).
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 ./build/default/bench/startup_time [RUNS [PROGRAM]]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

struct Run {
    double toFrame = 0.0;  // milliseconds from the spawn to the first-frame line
    double toExit = 0.0;   // milliseconds from the spawn to the exit
};

// Runs `args` (the program first) to its end; nothing when it fails or never shows a frame.
std::optional<Run> timeRun(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        std::perror("startup_time: pipe");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    auto since = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::close(pipeEnds[1]);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "startup_time: cannot run %s\n", argv[0]);
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string seen;
    double frameAt = -1.0;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) {
        seen.append(buffer, static_cast<std::size_t>(got));
        if (frameAt < 0.0 && seen.find("first frame shown\n") != std::string::npos) {
            frameAt = since();
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const double exitAt = since();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || frameAt < 0.0) {
        std::fprintf(stderr, "startup_time: %s failed (status %d):\n%s", argv[0], status, seen.c_str());
        return std::nullopt;
    }
    return Run{frameAt, exitAt};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char* name, const std::vector<Run>& runs) {
    std::vector<double> toFrame, afterFrame;
    for (const Run& run : runs) {
        toFrame.push_back(run.toFrame);
        afterFrame.push_back(run.toExit - run.toFrame);
    }
    std::printf("%-15s first frame: median %6.1f ms (min %6.1f, max %6.1f); first frame to exit: median %6.1f ms\n",
                name, median(toFrame), *std::min_element(toFrame.begin(), toFrame.end()),
                *std::max_element(toFrame.begin(), toFrame.end()), median(afterFrame));
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string program = argc > 2 ? argv[2] : CASEBOOK_PROGRAM;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    tests::TempFolder folder;
    const std::string script = (folder.path() / "first-frame.script").string();
    std::ofstream(script) << "quit\n";
    const std::string data = (folder.path() / "data").string();
    std::vector<Run> game, minimal;
    for (int i = 0; i < runs; ++i) {
        const auto ours = timeRun({program, "--script", script, "--data-dir", data});
        const auto least = timeRun({CASEBOOK_MINIMAL_WINDOW});
        if (!ours || !least) {
            return 1;
        }
        game.push_back(*ours);
        minimal.push_back(*least);
    }
    report("casebook", game);
    report("minimal_window", minimal);
    std::vector<double> toFrame, least;
    for (int i = 0; i < runs; ++i) {
        toFrame.push_back(game[static_cast<std::size_t>(i)].toFrame);
        least.push_back(minimal[static_cast<std::size_t>(i)].toFrame);
    }
    std::printf("casebook / minimal_window, first frame medians: %.2f; %d runs each\n", median(toFrame) / median(least),
                runs);
    return 0;
}
