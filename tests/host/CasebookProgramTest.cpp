// The casebook program itself, run as a separate process: exit codes and what it writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

using tests::ProgramRun;

ProgramRun runCasebook(const std::string& arguments) { return tests::runProgram(CASEBOOK_PROGRAM, arguments); }

class CasebookProgramTest : public testing::Test {
protected:
    std::string writeScript(const std::string& text) {
        const std::filesystem::path file = folder.path() / "script.txt";
        std::ofstream(file) << text;
        return "'" + file.string() + "'";
    }
    std::string dataDir() const { return "--data-dir '" + (folder.path() / "data").string() + "'"; }

    tests::TempFolder folder;
};

TEST_F(CasebookProgramTest, RunsAHeadlessScriptToItsEndAndExitsWithZero) {
    const ProgramRun run =
        runCasebook("--headless " + dataDir() + " --script " + writeScript("wait 0.6\ntap 12.5 700.25\nwait 0.1\n"));
    EXPECT_EQ(run.status, 0) << run.output;
    // The log goes to standard error exactly as formatted: the menu's touch-end line.
    EXPECT_NE(run.output.find("Vec2(12.500*SCALE_RATIO_X,700.250*SCALE_RATIO_Y));\n"), std::string::npos) << run.output;
}

TEST_F(CasebookProgramTest, EndsWithZeroWhenTheGameEndsItselfBeforeTheScriptDoes) {
    const ProgramRun run =
        runCasebook("--headless " + dataDir() + " --script " + writeScript("wait 0.6\nback\ntap 12.5 700.25\n"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Vec2("), std::string::npos) << "nothing runs after the end";
}

TEST_F(CasebookProgramTest, ABadScriptLineExitsWithTwoAndNamesTheLine) {
    const ProgramRun run = runCasebook("--headless " + dataDir() + " --script " + writeScript("wait 1\n\njump 3 4\n"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("script.txt:3:"), std::string::npos) << run.output;
}

TEST_F(CasebookProgramTest, OutsideTextIsEchoedWithItsControlBytesSpelledOut) {
    // A terminal would take ESC [ 2 J as "clear the screen", and the line feed would forge a
    // second line.
    struct Row {
        const char* name;
        std::string arguments;  // quoted for the shell
        std::string shown;
    };
    const Row rows[] = {
        {"an unknown argument", "$'--bo\\x1b[2Jgus\\nforged'", "unknown argument \"--bo\\x1b[2Jgus\\x0aforged\""},
        {"a seed", "--seed $'4\\x1b[31m2'", "not \"4\\x1b[31m2\""},
        {"a window size", "--window $'800x600\\x07'", "not \"800x600\\x07\""},
        {"a frame log", "--frame-log $'/nonexistent/\\x1b]0;owned\\x07'", "/nonexistent/\\x1b]0;owned\\x07"},
        {"an asset pack", "--headless --script " + writeScript("quit\n") + " --assets $'/nonexistent/\\x1b[2J'",
         "\"/nonexistent/\\x1b[2J\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun run =
            tests::runProgram("/bin/bash", "-c \"'" + std::string(CASEBOOK_PROGRAM) + "' " + row.arguments + "\"");
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(row.shown), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\x07'), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    }
}

TEST_F(CasebookProgramTest, BadArgumentsExitWithTwoAndOneLine) {
    for (const char* arguments :
         {"--frobnicate", "--headless", "--headless --script /nonexistent/script.txt",
          "--frame-log /nonexistent/folder/frames.txt", "--headless --record r.script --script s",
          "--record /nonexistent/folder/session.script"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = runCasebook(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST_F(CasebookProgramTest, TellsItsVersionAndItsControls) {
    const ProgramRun version = runCasebook("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("casebook ") + CASEBOOK_VERSION + "\n");
    const ProgramRun help = runCasebook("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* control : {"--version", "Escape or Backspace", "F11", "F12"}) {
        EXPECT_NE(help.output.find(control), std::string::npos) << control;
    }
}

TEST_F(CasebookProgramTest, AScriptInTheWindowWritesItsFrameLog) {
    const ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
    const ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    // The program unloads Mesa's driver before it exits, and the driver's own allocations then
    // show in a sanitizer build as leaks from an unknown module that no suppression can name.
    // The in-process desktop tests keep the driver loaded and check for leaks there.
    const ScopedEnvironment noDriverLeaks("ASAN_OPTIONS", ScopedEnvironment::with("ASAN_OPTIONS", "detect_leaks=0"));
    const std::filesystem::path frames = folder.path() / "frames.txt";
    const ProgramRun run = runCasebook(dataDir() + " --script " + writeScript("wait 0.6\ntap 317 267\nwait 0.6\n") +
                                       " --frame-log '" + frames.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(frames);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // The header, the first picture, then one line a frame of the script: 36 + 1 + 36.
    ASSERT_EQ(lines.size(), 1u + 1u + 73u);
    EXPECT_EQ(lines.front(), "frame time step_ms draw_ms present_ms total_ms scene");
    EXPECT_TRUE(lines[1].starts_with("0 0.000 ")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(" scenes::SplashScreen")) << lines[1];
    EXPECT_TRUE(lines.back().starts_with("73 1.217 ")) << lines.back();
    EXPECT_TRUE(lines.back().ends_with(" scenes::LevelScreen")) << lines.back();
}

// Without its pack the game says where it looked and how to point it elsewhere, and exits 1, in
// a window as headless (in a window, the same words go to a message box, which the offscreen
// driver cannot show; without a display to reach, SDL shows it on none, even from a desktop
// session, where it would wait for a click).
TEST_F(CasebookProgramTest, AMissingOrUnusablePackExitsWithOneAndSaysWhereItLooked) {
    const ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
    const ScopedEnvironment x11("DISPLAY", std::nullopt);
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
    const ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    const ScopedEnvironment noDriverLeaks("ASAN_OPTIONS", ScopedEnvironment::with("ASAN_OPTIONS", "detect_leaks=0"));
    const std::filesystem::path empty = folder.path() / "empty-pack";
    std::filesystem::create_directories(empty);
    const std::string script = writeScript("wait 0.1\n");
    struct Row {
        const char* name;
        std::filesystem::path pack;
        const char* problem;
    };
    const Row rows[] = {
        {"no such folder", folder.path() / "nowhere", "there is no such folder"},
        {"an empty folder", empty, "it has no readable \""},
    };
    for (const Row& row : rows) {
        for (const char* mode : {"--headless ", ""}) {
            SCOPED_TRACE(std::string(row.name) + (*mode != '\0' ? ", headless" : ", in a window"));
            const ProgramRun run = runCasebook(std::string(mode) + dataDir() + " --script " + script + " --assets '" +
                                               row.pack.string() + "'");
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find("\"" + row.pack.string() + "\""), std::string::npos) << run.output;
            EXPECT_NE(run.output.find(row.problem), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("--assets DIR"), std::string::npos) << run.output;
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        }
    }
}

// The game's own lines of a run's output and its save: not the host's lines, which name the GL.
std::string gameLinesAndSave(const ProgramRun& run, const std::filesystem::path& save) {
    std::istringstream in(run.output);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("host: ", 0) != 0) {
            kept += line + '\n';
        }
    }
    std::ifstream saved(save);
    return kept + "save: " + std::string(std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>());
}

// On X11 the window gets a GLX context (SDL's default, SDL_VIDEO_X11_FORCE_EGL=0) or an EGL one
// (=1): each presents and fences its frames in its own way, and the game plays the same. Under an
// X server of its own (xvfb-run), so that no desktop is touched.
TEST_F(CasebookProgramTest, PlaysTheWholeGameInAGlxWindowAsInAnEglOne) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (tools/setup.sh installs it)";
    }
    const ScopedEnvironment video("SDL_VIDEODRIVER", "x11");
    const ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    const ScopedEnvironment noDriverLeaks("ASAN_OPTIONS", ScopedEnvironment::with("ASAN_OPTIONS", "detect_leaks=0"));
    struct Binding {
        const char* forceEgl;
        const char* presents;
    };
    std::vector<std::string> played;
    for (const Binding binding : {Binding{"1", "host: frames presented through EGL, "},
                                  Binding{"0",
                                          "host: frames presented through GLX, copying only the changed pixels"
                                          " to the window, fenced by the present itself"}}) {
        const char* egl = binding.forceEgl;
        SCOPED_TRACE(std::string("SDL_VIDEO_X11_FORCE_EGL=") + egl);
        const ScopedEnvironment force("SDL_VIDEO_X11_FORCE_EGL", egl);
        const std::filesystem::path data = folder.path() / (std::string("data-") + egl);
        const ProgramRun run =
            runProgram("xvfb-run", std::string("-a '") + CASEBOOK_PROGRAM + "' --data-dir '" + data.string() +
                                       "' --script '" + CASEBOOK_WHOLE_GAME_SCRIPT + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("host: first frame shown"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(binding.presents), std::string::npos) << run.output;
        played.push_back(gameLinesAndSave(run, data / "save.txt"));
    }
    EXPECT_NE(played[0].find("Criminal is = "), std::string::npos) << played[0];
    EXPECT_EQ(played[1], played[0]);
}

}  // namespace
}  // namespace tests
