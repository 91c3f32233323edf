// The casebook program's recordings, run as separate processes: the last session kept in the
// data folder through a kill, --record, and what a replay says of a recording.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/HeadlessRun.h"
#include "host/Script.h"
#include "host/SessionRecording.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the SDL and ASAN settings the fixture has put in the environment.
extern char** environ;

namespace tests {
namespace {

// A file that does not exist yet reads as empty text, which playAndKill relies on while it polls
// for a recording the program has still to create.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps a path with spaces, such as "case one.script", together as one argument. Nothing is
// escaped, so the path must not hold a single quote.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The game's own lines of a run's output: not the hosts', which differ between a window and none.
std::vector<std::string> gameLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so a game
        // line that mentions "host: " further on is kept.
        if (line.rfind("host: ", 0) != 0 && line.rfind("sound: ", 0) != 0 && line.rfind("casebook: ", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

class RecordingProgramTest : public testing::Test {
protected:
    RecordingProgramTest()
        : video_("SDL_VIDEODRIVER", "offscreen"),
          audio_("SDL_AUDIODRIVER", "dummy"),
          // The program unloads Mesa's driver before it exits; see CasebookProgramTest.
          noDriverLeaks_("ASAN_OPTIONS", ScopedEnvironment::with("ASAN_OPTIONS", "detect_leaks=0")) {}

    // The program played in real time in its window on `data`, killed with SIGKILL once its
    // recording holds `seconds` of waits, as a crash or a power cut would end it. Until the new
    // program has put its own recording in place, the file is the last session's: only a
    // recording other than that one counts.
    void playAndKill(const std::filesystem::path& data, int seconds) {
        const std::string before = fileText(data / "last-session.script");
        const std::string dataDir = data.string();
        std::vector<std::string> args = {CASEBOOK_PROGRAM, "--data-dir", dataDir};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, CASEBOOK_PROGRAM, nullptr, nullptr, argv.data(), environ), 0);
        const std::string waits = [&] {
            std::string text;
            for (int i = 0; i < seconds; ++i) {
                text += "\nwait 1";
            }
            return text + "\n";
        }();
        bool recorded = false;
        for (int tries = 0; tries < 600 && !recorded; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::string recording = fileText(data / "last-session.script");
            recorded = recording != before && recording.find(waits) != std::string::npos;
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(recorded) << "the recording never held " << seconds << " s of waits";
        EXPECT_TRUE(WIFSIGNALED(status));
    }

    TempFolder folder;

private:
    // Held as members rather than locals of the constructor, so that the settings last for every
    // program a test starts.
    ScopedEnvironment video_;
    ScopedEnvironment audio_;
    ScopedEnvironment noDriverLeaks_;
};

TEST_F(RecordingProgramTest, TheLastSessionSurvivesAKillAndTheLaunchAfterIt) {
    const std::filesystem::path data = folder.path() / "data";
    playAndKill(data, 2);
    const std::string first = fileText(data / "last-session.script");
    ASSERT_EQ(first.rfind(std::string(host::kRecordingMark) + "\n", 0), 0u) << first;
    EXPECT_NE(first.find("\n# save at start: none\n"), std::string::npos) << first;
    EXPECT_FALSE(std::filesystem::exists(data / "last-session-save.txt"));
    // Killed, it still replays: up to its last whole line.
    const ProgramRun replay =
        runProgram(CASEBOOK_PROGRAM, "--headless --script " + quoted(data / "last-session.script") + " --data-dir " +
                                         quoted(folder.path() / "replay"));
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(replay.output.find("casebook: "), std::string::npos) << replay.output;

    // The next launch keeps it as the previous session's, with the save this one starts from.
    std::ofstream(data / "save.txt") << "CompleteLevel=3\n";
    playAndKill(data, 1);
    EXPECT_EQ(fileText(data / "previous-session.script"), first);
    EXPECT_EQ(fileText(data / "last-session-save.txt"), "CompleteLevel=3\n");
    EXPECT_NE(fileText(data / "last-session.script")
                  .find("\n# save at start: " + host::describeSave(std::string("CompleteLevel=3\n")) + "\n"),
              std::string::npos);
}

TEST_F(RecordingProgramTest, ASessionRecordedInTheWindowPlaysAgainHeadless) {
    const std::filesystem::path recording = folder.path() / "case one.script";
    const ProgramRun played =
        runProgram(CASEBOOK_PROGRAM, "--script " + quoted(CASEBOOK_WHOLE_GAME_SCRIPT) + " --record " +
                                         quoted(recording) + " --data-dir " + quoted(folder.path() / "window"));
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "window" / "last-session.script"))
        << "a script's own play is not the player's last session";
    const ProgramRun replayed = runProgram(CASEBOOK_PROGRAM, "--headless --script " + quoted(recording) +
                                                                 " --data-dir " + quoted(folder.path() / "replay"));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(gameLines(replayed.output), gameLines(played.output));
    EXPECT_EQ(fileText(folder.path() / "replay" / "save.txt"), "CompleteLevel=1\n");
    EXPECT_EQ(fileText(folder.path() / "window" / "save.txt"), "CompleteLevel=1\n");
}

struct ReplayCase {
    const char* what;
    std::string recordingTail;  // after the header
    std::string arguments;
    std::string save;  // in the replay's data folder; none when empty
    std::string says;  // on standard error; nothing from the program when empty
};

TEST_F(RecordingProgramTest, AReplaySaysWhereItMayGoAnotherWay) {
    const host::RecordingHeader header{.program = "casebook 0.1.0", .seed = 5, .window = {1024, 768}};
    const ReplayCase cases[] = {
        {"as recorded", "wait 0.5\n", "", "", ""},
        {"another seed", "wait 0.5\n", "--seed 6", "", "the recording was played with seed 5, this replay with 6"},
        {"another save", "wait 0.5\n", "", "CompleteLevel=2\n", "the recording started from the save \"none\""},
        {"cut short", "wait 0.5\ntap 317 26", "", "", "the recording ends mid-line, cut short"},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        if (!c.save.empty()) {
            std::ofstream(data.path() / "save.txt") << c.save;
        }
        const std::filesystem::path script = folder.path() / "recording.script";
        std::ofstream(script) << host::headerText(header) << c.recordingTail;
        const ProgramRun run = runProgram(CASEBOOK_PROGRAM, "--headless --script " + quoted(script) + " --data-dir " +
                                                                quoted(data.path()) + " " + c.arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        if (c.says.empty()) {
            EXPECT_EQ(run.output.find("casebook: "), std::string::npos) << run.output;
        } else {
            EXPECT_NE(run.output.find("casebook: "), std::string::npos) << run.output;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        }
    }
}

TEST(ReplaySeed, IsTheRecordingsUnlessOneIsGiven) {
    host::ScriptFile recording;
    // Having a recording header at all is what sets a recording apart from a script written by
    // hand, whose header stays empty.
    recording.recording.emplace().seed = 5;
    const host::ScriptFile script;  // written by hand
    host::Options options;
    EXPECT_EQ(host::replaySeed(options, recording, "/nonexistent/save.txt"), 5u);
    // Without a header or a given seed the replay falls back to 1, so a script written by hand
    // plays the same way each time.
    EXPECT_EQ(host::replaySeed(options, script, "/nonexistent/save.txt"), 1u);
    options.seed = 9;
    // Set along with the seed, because the number alone does not tell whether it was asked for.
    options.seedGiven = true;
    EXPECT_EQ(host::replaySeed(options, recording, "/nonexistent/save.txt"), 9u);
    EXPECT_EQ(host::replaySeed(options, script, "/nonexistent/save.txt"), 9u);
}

}  // namespace
}  // namespace tests
