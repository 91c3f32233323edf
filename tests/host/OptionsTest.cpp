// The command line of the casebook program.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/Options.h"

namespace tests {
namespace {

TEST(Options, ReadsEverySetting) {
    std::string error;
    // The script is needed for more than its own check: --headless without one is refused, as the
    // bad arguments below show.
    const auto options = host::parseOptions({"--headless", "--script", "play.txt", "--data-dir", "/tmp/d", "--assets",
                                             "pack", "--seed", "42", "--window", "800x600", "--fullscreen"},
                                            error);
    // An assertion rather than an expectation, because reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->script, std::filesystem::path("play.txt"));
    EXPECT_EQ(options->dataFolder, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(options->assets, std::filesystem::path("pack"));
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->windowWidth, 800);
    EXPECT_EQ(options->windowHeight, 600);
    EXPECT_TRUE(options->fullscreen);
}

TEST(Options, NoArgumentsMeanTheWindowedGameWithDefaults) {
    std::string error;
    const auto options = host::parseOptions({}, error);
    ASSERT_TRUE(options.has_value());
    EXPECT_FALSE(options->headless);
    // Having no script is fine here only because the run is windowed.
    EXPECT_FALSE(options->script.has_value());
    EXPECT_EQ(options->windowWidth, 1024);
    EXPECT_EQ(options->windowHeight, 768);
    EXPECT_FALSE(options->frameLog.has_value());
}

TEST(Options, ReadsTheFrameLogOfAWindowedRun) {
    std::string error;
    // The same two settings are refused once --headless joins them (see the last of the bad
    // arguments below).
    const auto options = host::parseOptions({"--script", "play.txt", "--frame-log", "frames.txt"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->frameLog, std::filesystem::path("frames.txt"));
}

TEST(Options, RefusesBadArgumentsWithAOneLineReason) {
    // The rows fail for different reasons: an option at the end without its value, a number with a
    // sign or trailing letters, a window with one side missing or a size out of range, a word that
    // belongs to no option, and --headless without a script. "8x8" is well formed and fails on its
    // size alone.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--script"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--window", "800"},
        {"--window", "8x8"},
        {"--window", "99999x600"},
        {"--headless"},
        {"--data-dir"},
        {"play.txt"},
        {"--frame-log"},
        // Nothing is drawn headless, so there would be no frame to log.
        {"--headless", "--script", "play.txt", "--frame-log", "frames.txt"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        std::string error;
        EXPECT_FALSE(host::parseOptions(args, error).has_value());
        EXPECT_FALSE(error.empty());
        // The reason is to be shown as a single line, so it may not even end in a newline.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(Options, EchoesABadArgumentWithItsControlBytesSpelledOut) {
    // Each control byte comes back as \x and two lowercase hex digits, so "\r\n" is shown as
    // \x0d\x0a. The last argument is built with its length, 6, because a plain literal would end
    // at the NUL and leave just "--".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--x\x1b[2J"}, "unknown argument \"--x\\x1b[2J\" (try --help)"},
        {{"--seed", "7\x1b]0;title\x07"}, "not \"7\\x1b]0;title\\x07\""},
        {{"--window", "800x600\r\n"}, "not \"800x600\\x0d\\x0a\""},
        {{std::string("--\0nul", 6)}, "unknown argument \"--\\x00nul\""},
    };
    for (const auto& [args, shown] : cases) {
        SCOPED_TRACE(shown);
        std::string error;
        EXPECT_FALSE(host::parseOptions(args, error).has_value());
        // Looks for the echoed part only, which leaves the wording around it free to change.
        EXPECT_NE(error.find(shown), std::string::npos) << error;
        for (const char c : error) {
            // Without the cast, a byte from 0x80 up would be negative where char is signed and
            // would count as a control byte. 0x7f is DEL, the one ASCII control character above
            // the printable ones.
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << error;
        }
    }
}

}  // namespace
}  // namespace tests
