/*
 * Checks the sum of CPU ticks taken from fixed lines in the format of Linux's /proc stat files,
 * then asks for the CPU seconds of real process IDs.
 */
#include "bench/ProcessCpu.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

namespace tests {
namespace {

struct StatLine {
    const char* name;
    const char* line;
    // Empty for a line that must be refused.
    std::optional<unsigned long long> ticks;
};
void PrintTo(const StatLine& row, std::ostream* out) { *out << row.name; }

class ProcessCpuTest : public testing::TestWithParam<StatLine> {};

// Fields 14 and 15 (user and system ticks), counted after the last ')' of the command's name.
TEST_P(ProcessCpuTest, AddsTheUserAndSystemTicksOfAStatLine) {
    EXPECT_EQ(bench::cpuTicksOfStatLine(GetParam().line), GetParam().ticks);
}

// "Plain" gives 250 + 75 = 325. In "NameThatLooksLikeFields" the name runs up to the ')' after the
// 3, so the ticks are 1 + 2; counting from the first ')' would land on other fields.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProcessCpuTest,
    testing::Values(
        StatLine{"Plain", "1234 (Xvfb) S 1 1234 1234 0 -1 4194560 100 0 0 0 250 75 0 0 20 0 1 0 99 1000 20 0\n", 325},
        StatLine{"NameWithSpacesAndParentheses", "77 (a (b) c) R 1 77 77 0 -1 0 0 0 0 0 7 3 0 0 20 0 1 0 5 10 2\n", 10},
        StatLine{"NameThatLooksLikeFields", "9 (x) S 1 2 3) S 1 9 9 0 -1 0 0 0 0 0 1 2 0 0 20\n", 3},
        StatLine{"CutShortBeforeTheSystemTicks", "1 (init) S 0 1 1 0 -1 0 0 0 0 0 5", std::nullopt},
        StatLine{"TicksThatAreNoNumbers", "1 (init) S 0 1 1 0 -1 0 0 0 0 0 5x 6 0\n", std::nullopt},
        StatLine{"NoName", "1 init S 0 1 1 0 -1 0 0 0 0 0 5 6 0\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessCpu, ReadsThisProcessAndNoProcessThatIsNotThere) {
    // Only the presence of a value is checked, as the CPU time differs from run to run.
    EXPECT_TRUE(bench::processCpuSeconds(getpid()).has_value());
    EXPECT_FALSE(bench::processCpuSeconds(-1).has_value());
}

}  // namespace
}  // namespace tests
