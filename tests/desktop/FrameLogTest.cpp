// The frame log as the desktop host writes it: every loop turn that presents, one line in the
// format of the header, in the window's scripted runs and in its real-time loop.

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/FrameLog.h"
#include "host/Script.h"
#include "host/WindowScriptTarget.h"
#include "tests/desktop/DesktopFixture.h"

namespace tests {
namespace {

struct LogLine {
    std::uint64_t frame = 0;
    double time = 0.0;
    double step = 0.0, draw = 0.0, present = 0.0, total = 0.0;
    std::string scene;
};

// The lines after the header; a failure for each line not in the log's format.
std::vector<LogLine> readLog(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "frame time step_ms draw_ms present_ms total_ms scene");
    // Whole numbers for the frame, three decimals for every time, a scene name without spaces.
    static const std::regex kLine(R"(\d+ \d+\.\d{3} \d+\.\d{3} \d+\.\d{3} \d+\.\d{3} \d+\.\d{3} [^ ]+)");
    std::vector<LogLine> lines;
    for (std::string text; std::getline(in, text);) {
        if (!std::regex_match(text, kLine)) {
            ADD_FAILURE() << "not a frame log line: \"" << text << "\"";
            continue;
        }
        std::istringstream fields(text);
        LogLine line;
        fields >> line.frame >> line.time >> line.step >> line.draw >> line.present >> line.total >> line.scene;
        lines.push_back(line);
    }
    return lines;
}

// The scene column with repeats folded: the scenes in the order they showed.
std::vector<std::string> scenesShown(const std::vector<LogLine>& lines) {
    std::vector<std::string> scenes;
    for (const LogLine& line : lines) {
        if (scenes.empty() || scenes.back() != line.scene) {
            scenes.push_back(line.scene);
        }
    }
    return scenes;
}

struct LoopCase {
    const char* name;
    std::function<void(host::DesktopHost&)> play;
    // Whether every turn runs exactly one engine frame (the virtual clock's loop).
    bool oneFramePerTurn;
};

void PrintTo(const LoopCase& row, std::ostream* out) { *out << row.name; }

class FrameLogInWindowTest : public testing::TestWithParam<LoopCase> {};

TEST_P(FrameLogInWindowTest, WritesTheHeaderAndOneWellFormedLinePerPresentedTurn) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "frames.txt";
    std::string error;
    const std::unique_ptr<host::FrameLog> log = host::FrameLog::open(file, error);
    ASSERT_NE(log, nullptr) << error;
    GameOptions options;
    options.frameLog = log.get();
    DesktopGame game(options);
    ASSERT_TRUE(game.booted());

    GetParam().play(game.host());
    log->flush();

    const std::vector<LogLine> lines = readLog(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.size(), game.host().presented());
    EXPECT_EQ(lines.front().frame, 0u) << "the first picture is a turn of its own";
    // The real-time loop may step on without drawing once nothing changes on screen.
    EXPECT_LE(lines.back().frame, game.engine().frameCount());
    if (GetParam().oneFramePerTurn) {
        EXPECT_EQ(lines.back().frame, game.engine().frameCount());
    }
    const double interval = game.engine().frameInterval();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LogLine& line = lines[i];
        SCOPED_TRACE("frame " + std::to_string(line.frame));
        EXPECT_NEAR(line.time, static_cast<double>(line.frame) * interval, 0.0011);
        // Each phase is counted once, inside the turn; three roundings of half a thousandth.
        EXPECT_LE(line.step + line.draw + line.present, line.total + 0.0015);
        if (i > 0) {
            if (GetParam().oneFramePerTurn) {
                EXPECT_EQ(line.frame, lines[i - 1].frame + 1);
            } else {
                EXPECT_GE(line.frame, lines[i - 1].frame);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, FrameLogInWindowTest,
                         testing::Values(LoopCase{"ScriptedRun",
                                                  [](host::DesktopHost& host) {
                                                      host::ScriptError error;
                                                      const auto commands =
                                                          host::parseScript("wait 0.6\ntap 317 267\nwait 0.3\n", error);
                                                      ASSERT_TRUE(commands.has_value()) << error.message;
                                                      host::WindowScriptTarget target(host);
                                                      host::runScript(*commands, target);
                                                  },
                                                  true},
                                         LoopCase{"RealTimeLoop", [](host::DesktopHost& host) { host.run(0.3); },
                                                  false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLog, NamesTheSceneOfEachFrameFromTheSplashToTheLevelMap) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "frames.txt";
    std::string error;
    const std::unique_ptr<host::FrameLog> log = host::FrameLog::open(file, error);
    ASSERT_NE(log, nullptr) << error;
    GameOptions options;
    options.frameLog = log.get();
    DesktopGame game(options);
    ASSERT_TRUE(game.booted());
    {
        host::ScriptError scriptError;
        const auto commands =
            host::parseScript("wait 0.6\ntap 317 267\nwait 0.6\ntap 79.5 703\nwait 1.2\n", scriptError);
        ASSERT_TRUE(commands.has_value()) << scriptError.message;
        host::WindowScriptTarget target(game.host());
        host::runScript(*commands, target);
    }
    log->flush();
    // The level map's home button fades back to the menu; the fade's frames name both scenes.
    EXPECT_EQ(scenesShown(readLog(file)),
              (std::vector<std::string>{"scenes::SplashScreen", "scenes::MainScreen", "scenes::LevelScreen",
                                        "scenes::LevelScreen>scenes::MainScreen", "scenes::MainScreen"}));
}

}  // namespace
}  // namespace tests
