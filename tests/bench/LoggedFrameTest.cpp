// The frame log read back: each line a frame in the log's format, or a bad line by number.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bench/LoggedFrame.h"

namespace tests {
namespace {

// Each time has a value of its own, so a mix-up of columns is caught. Step, draw and present add
// up to 10.455, not 10.481, which shows that the total is read from its column and not summed. The
// two scenes joined by '>' stay one string.
TEST(LoggedFrame, ReadsEveryColumnOfAFrame) {
    const bench::FrameLogText log = bench::readFrameLog(
        "frame time step_ms draw_ms present_ms total_ms scene\n"
        "164 2.733 1.094 4.499 4.862 10.481 scenes::MainScreen>scenes::LevelScreen\n");
    // Stops the test here if no frame was read, because front() on an empty vector is undefined.
    ASSERT_EQ(log.frames.size(), 1u);
    EXPECT_TRUE(log.badLines.empty());
    const bench::LoggedFrame& frame = log.frames.front();
    EXPECT_EQ(frame.frame, 164u);
    EXPECT_DOUBLE_EQ(frame.time, 2.733);
    EXPECT_DOUBLE_EQ(frame.stepMs, 1.094);
    EXPECT_DOUBLE_EQ(frame.drawMs, 4.499);
    EXPECT_DOUBLE_EQ(frame.presentMs, 4.862);
    EXPECT_DOUBLE_EQ(frame.totalMs, 10.481);
    EXPECT_EQ(frame.scene, "scenes::MainScreen>scenes::LevelScreen");
}

struct LineCase {
    const char* name;
    // Given without its newline, which the test adds.
    const char* line;
    bool frame;  // whether it reads as a frame
};
void PrintTo(const LineCase& row, std::ostream* out) { *out << row.name; }

class LoggedFrameTest : public testing::TestWithParam<LineCase> {};

// Each line between two good ones, so that a bad line is known by its number (the header's is 1).
TEST_P(LoggedFrameTest, TellsAFrameFromABadLine) {
    const LineCase& row = GetParam();
    const std::string text = std::string("frame time step_ms draw_ms present_ms total_ms scene\n") +
                             "1 0.017 0.005 3.248 4.111 10.500 scenes::SplashScreen\n" + row.line + "\n" +
                             "3 0.050 0.005 1.000 1.000 2.005 scenes::SplashScreen\n";
    const bench::FrameLogText log = bench::readFrameLog(text);
    // A bad line costs only itself: the good frames before and after it still count, which leaves
    // 2.
    EXPECT_EQ(log.frames.size(), row.frame ? 3u : 2u);
    EXPECT_EQ(log.badLines, row.frame ? std::vector<int>{} : std::vector<int>{3});
}

// Some rows guard against lenient number parsing: the C library's strtoul takes "-2" and wraps it
// to a huge value, and strtod takes "nan" as a number. "CutOffInATime" ends in 3.2, itself a valid
// number, so it is the missing columns that give it away. A blank line counts as bad too, while a
// trailing carriage return does not spoil a frame.
INSTANTIATE_TEST_SUITE_P(
    Lines, LoggedFrameTest,
    testing::Values(LineCase{"AFrame", "2 0.033 0.005 3.248 4.111 7.364 scenes::SplashScreen", true},
                    LineCase{"AFrameWithACarriageReturn", "2 0.033 0.005 3.248 4.111 7.364 -\r", true},
                    LineCase{"CutOffInATime", "2 0.033 0.005 3.2", false},
                    LineCase{"WithoutItsScene", "2 0.033 0.005 3.248 4.111 7.364", false},
                    LineCase{"WithAWordTooMany", "2 0.033 0.005 3.248 4.111 7.364 scenes::SplashScreen x", false},
                    LineCase{"ANegativeFrame", "-2 0.033 0.005 3.248 4.111 7.364 scenes::SplashScreen", false},
                    LineCase{"ANegativeTime", "2 0.033 -0.005 3.248 4.111 7.364 scenes::SplashScreen", false},
                    LineCase{"NotANumber", "2 0.033 0.005 nan 4.111 7.364 scenes::SplashScreen", false},
                    LineCase{"ABlankLine", "", false}, LineCase{"Words", "host: leaving", false}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
