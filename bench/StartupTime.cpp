// Process start to first frame, and leaving, timed from outside, beside the least program that
// shows a frame.
//
// `casebook --script` with a script of one `quit` boots the game, draws and presents its first
// frame, and exits; minimal_window starts SDL's video, opens a window with an ES 2 context,
// clears, swaps and exits. Each writes a line ending in "first frame shown" right after its
// first swap; the time to that line (read from the child's standard error) is the figure, and
// the time from it to the process's exit is printed beside it. `minimal_window --picture`, timed
// the same way, shows one window-sized picture instead of the clear: the least any program that
// starts on a picture does through GLES 2 on this GL. Leaving is timed on a fourth run,
// `casebook --script` of `wait 1` then `quit` (the menu up, its music playing): from the host's
// "host: leaving" line to the process's exit. The runs take turns, round after round, so that
// all see the same machine; medians over all rounds. PROGRAM, when given, is timed in the place
// of the casebook of this build (another build's, to compare the two).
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
    double marked = 0.0;  // milliseconds from the spawn to the marker line
    double exited = 0.0;  // milliseconds from the spawn to the exit
};

// Runs `args` (the program first) to its end; nothing when it fails or never writes `marker`,
// a whole line of its standard error.
std::optional<Run> timeRun(std::vector<std::string> args, const std::string& marker) {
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
    std::string seen = "\n";
    double markedAt = -1.0;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) {
        seen.append(buffer, static_cast<std::size_t>(got));
        if (markedAt < 0.0 && seen.find("\n" + marker + "\n") != std::string::npos) {
            markedAt = since();
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const double exitAt = since();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || markedAt < 0.0) {
        std::fprintf(stderr, "startup_time: %s failed (status %d):%s", argv[0], status, seen.c_str());
        return std::nullopt;
    }
    return Run{markedAt, exitAt};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    std::vector<double> toMark, markToExit;
    void add(const Run& run) {
        toMark.push_back(run.marked);
        markToExit.push_back(run.exited - run.marked);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string program = argc > 2 ? argv[2] : CASEBOOK_PROGRAM;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    tests::TempFolder folder;
    const std::string quitAtOnce = (folder.path() / "first-frame.script").string();
    std::ofstream(quitAtOnce) << "quit\n";
    const std::string quitLater = (folder.path() / "leave.script").string();
    std::ofstream(quitLater) << "wait 1\nquit\n";
    const std::string data = (folder.path() / "data").string();
    Figures game, leaving, minimal, minimalPicture;
    for (int i = 0; i < runs; ++i) {
        const auto first = timeRun({program, "--script", quitAtOnce, "--data-dir", data}, "host: first frame shown");
        const auto least = timeRun({CASEBOOK_MINIMAL_WINDOW}, "minimal_window: first frame shown");
        const auto leastPicture = timeRun({CASEBOOK_MINIMAL_WINDOW, "--picture"}, "minimal_window: first frame shown");
        const auto left = timeRun({program, "--script", quitLater, "--data-dir", data}, "host: leaving");
        if (!first || !least || !leastPicture || !left) {
            return 1;
        }
        game.add(*first);
        minimal.add(*least);
        minimalPicture.add(*leastPicture);
        leaving.add(*left);
    }
    auto range = [](const std::vector<double>& v) {
        return std::to_string(*std::min_element(v.begin(), v.end())).substr(0, 5) + ".." +
               std::to_string(*std::max_element(v.begin(), v.end())).substr(0, 5);
    };
    auto line = [&](const char* name, const Figures& figures, bool toExit) {
        std::printf("%-26s first frame: median %6.1f ms (%s)", name, median(figures.toMark),
                    range(figures.toMark).c_str());
        if (toExit) {
            std::printf("; first frame to exit: median %5.1f ms", median(figures.markToExit));
        }
        std::printf("\n");
    };
    line("casebook", game, true);
    line("minimal_window", minimal, true);
    line("minimal_window --picture", minimalPicture, false);
    std::printf("first frame medians: casebook / minimal_window %.2f, casebook / minimal_window --picture %.2f\n",
                median(game.toMark) / median(minimal.toMark), median(game.toMark) / median(minimalPicture.toMark));
    std::printf("casebook leaving after a second of play: median %.1f ms (%s) from \"host: leaving\" to the exit\n",
                median(leaving.markToExit), range(leaving.markToExit).c_str());
    std::printf("%d runs each\n", runs);
    return 0;
}
