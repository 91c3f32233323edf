// The command line of the casebook program.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/Options.h"

namespace tests {
namespace {

// All these settings are given in one command line, so this also shows that reading a value leaves
// the parser at the next setting. --script is there because --headless is refused without it.
TEST(Options, ReadsEverySetting) {
    std::string error;
    const auto options = host::parseOptions({"--headless", "--script", "play.txt", "--data-dir", "/tmp/d", "--assets",
                                             "pack", "--seed", "42", "--window", "800x600", "--fullscreen"},
                                            error);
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

// An empty command line is valid. The window of 1024 by 768 is the default that a run without
// --window gets.
TEST(Options, NoArgumentsMeanTheWindowedGameWithDefaults) {
    std::string error;
    const auto options = host::parseOptions({}, error);
    ASSERT_TRUE(options.has_value());
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->script.has_value());
    EXPECT_EQ(options->windowWidth, 1024);
    EXPECT_EQ(options->windowHeight, 768);
    EXPECT_FALSE(options->frameLog.has_value());
}

// The same two settings are refused once --headless joins them, as the tests of refusals below
// show.
TEST(Options, ReadsTheFrameLogOfAWindowedRun) {
    std::string error;
    const auto options = host::parseOptions({"--script", "play.txt", "--frame-log", "frames.txt"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->frameLog, std::filesystem::path("frames.txt"));
}

// Checks the shape shared by the refusals: no options, and a reason that is neither empty nor
// longer than one line. The exact wording is checked by OptionsRefusalTest.
TEST(Options, RefusesBadArgumentsWithAOneLineReason) {
    // The rows cover unknown settings, missing values, malformed numbers, sizes out of range, a
    // stray word and settings that do not fit together. "--headless" is known but still refused,
    // as it comes without a script.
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
        // A new string for each row, so a reason left by an earlier row cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(host::parseOptions(args, error).has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// A table row's name as its test's name.
template <class Row>
std::string rowName(const testing::TestParamInfo<Row>& info) {
    // Works for a row type with a "name" member. gtest needs these names to be unique within a
    // suite and made of letters and digits, so a new row's name must keep to that.
    return info.param.name;
}

// Every field of the options, one a line, for comparing two whole sets of them.
std::string describe(const host::Options& options) {
    // A path that was not given prints as "(none)", which keeps it apart from one given as an
    // empty string.
    const auto path = [](const std::optional<std::filesystem::path>& p) { return p ? p->string() : "(none)"; };
    std::ostringstream out;
    // A field missing from this text is one the comparison cannot see, so a new option has to be
    // added here too. The " given" marks tell a value that was typed from an equal default, and a
    // density that was not given prints as 0, which --density itself does not accept.
    out << "headless " << options.headless << "\nscript " << path(options.script) << "\ndata-dir "
        << path(options.dataFolder) << "\nassets " << path(options.assets) << "\nseed " << options.seed
        << (options.seedGiven ? " given" : "") << "\nwindow " << options.windowWidth << "x" << options.windowHeight
        << (options.windowGiven ? " given" : "") << "\nfullscreen " << options.fullscreen << "\ndensity "
        << options.pictureDensity.value_or(0) << "\nvsync " << options.vsync << "\nframe-log " << path(options.frameLog)
        << "\nrecord " << path(options.record) << "\nrate-url " << options.rateUrl << "\nmore-apps-url "
        << options.moreAppsUrl << "\nhelp " << options.help << "\nversion " << options.version << "\n";
    return out.str();
}

// One command line and the difference it should make. The expected options are built by applying
// "change" to a default set, so a row names only the fields it touches.
struct SettingCase {
    const char* name;
    std::vector<std::string> args;
    // What the arguments change in the defaults.
    std::function<void(host::Options&)> change;
};
// Shows a row by its name in failure messages, since the function it holds has no readable form.
void PrintTo(const SettingCase& row, std::ostream* out) { *out << row.name; }

class OptionsSettingTest : public testing::TestWithParam<SettingCase> {};

// Each setting lands in its own field and leaves every other one as it was.
TEST_P(OptionsSettingTest, SetsItsOwnFieldAndNothingElse) {
    std::string error;
    const auto options = host::parseOptions(GetParam().args, error);
    ASSERT_TRUE(options.has_value()) << error;
    // Starts from the defaults, so a setting that also disturbed a field its row does not mention
    // would make the two texts differ. Comparing text and not fields lets a failure show the line
    // at fault, such as "seed 4 given" against "seed 4".
    host::Options expected;
    GetParam().change(expected);
    EXPECT_EQ(describe(*options), describe(expected));
}

// Each row becomes a test of its own, named after the row. Where a setting has a range, the rows
// use its outermost accepted values, and the refusals below take the next value beyond.
INSTANTIATE_TEST_SUITE_P(
    Settings, OptionsSettingTest,
    testing::Values(
        SettingCase{"Fullscreen", {"--fullscreen"}, [](host::Options& o) { o.fullscreen = true; }},
        SettingCase{"NoVsync", {"--no-vsync"}, [](host::Options& o) { o.vsync = false; }},
        SettingCase{"Help", {"--help"}, [](host::Options& o) { o.help = true; }},
        SettingCase{"ShortHelp", {"-h"}, [](host::Options& o) { o.help = true; }},
        SettingCase{"Version", {"--version"}, [](host::Options& o) { o.version = true; }},
        SettingCase{"HeadlessScript",
                    {"--headless", "--script", "play.txt"},
                    [](host::Options& o) {
                        // Two fields change in this row because --headless cannot be given without
                        // a script.
                        o.headless = true;
                        o.script = "play.txt";
                    }},
        SettingCase{"RateUrl",
                    {"--rate-url", "https://a.example/"},
                    [](host::Options& o) { o.rateUrl = "https://a.example/"; }},
        SettingCase{"MoreAppsUrl",
                    {"--more-apps-url", "https://b.example/"},
                    [](host::Options& o) { o.moreAppsUrl = "https://b.example/"; }},
        SettingCase{"FrameLog", {"--frame-log", "frames.txt"}, [](host::Options& o) { o.frameLog = "frames.txt"; }},
        SettingCase{"Record", {"--record", "play.script"}, [](host::Options& o) { o.record = "play.script"; }},
        SettingCase{"DataDir", {"--data-dir", "/tmp/d"}, [](host::Options& o) { o.dataFolder = "/tmp/d"; }},
        SettingCase{"Assets", {"--assets", "pack"}, [](host::Options& o) { o.assets = "pack"; }},
        SettingCase{"Seed",
                    {"--seed", "4294967295"},
                    [](host::Options& o) {
                        // The largest seed accepted, the top of 32 unsigned bits. 4294967296 is
                        // refused among the bad values below.
                        o.seed = 4294967295u;
                        // Kept apart from the seed's value because a replay has to know whether a
                        // seed was asked for: a given one wins over the recording's own.
                        o.seedGiven = true;
                    }},
        SettingCase{"Window",
                    {"--window", "64x16384"},
                    [](host::Options& o) {
                        // The smallest width together with the largest height, so one row shows
                        // that both bounds are included. A width of 63 and a height of 16385 are
                        // refused below.
                        o.windowWidth = 64;
                        o.windowHeight = 16384;
                        // Records that the size was asked for, which the numbers alone could not
                        // tell when they equal the defaults.
                        o.windowGiven = true;
                    }},
        SettingCase{"DesignSizePictures", {"--density", "1"}, [](host::Options& o) { o.pictureDensity = 1; }},
        SettingCase{"SharperPictures", {"--density", "2"}, [](host::Options& o) { o.pictureDensity = 2; }},
        // A value is the argument after its setting, whatever it looks like.
        SettingCase{"ValueThatLooksLikeASetting",
                    {"--script", "--headless"},
                    [](host::Options& o) { o.script = "--headless"; }},
        SettingCase{"LastOfTwoWins",
                    {"--seed", "3", "--seed", "4"},
                    [](host::Options& o) {
                        // Giving a setting twice is not an error. The second value replaces the
                        // first, and the 3 leaves no trace.
                        o.seed = 4;
                        o.seedGiven = true;
                    }}),
    rowName<SettingCase>);

// A command line that must be refused, with the whole message expected for it.
struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;
};
void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

class OptionsRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Compares the full message, so a change of wording in the parser has to be made in these rows as
// well.
TEST_P(OptionsRefusalTest, SaysWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(host::parseOptions(GetParam().args, error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

// Each setting that takes a value stands last here, with nothing after it to read. The message
// says what kind of value is needed and, unlike those for bad values, has nothing to quote.
INSTANTIATE_TEST_SUITE_P(
    MissingValues, OptionsRefusalTest,
    testing::Values(RefusalCase{"Script", {"--script"}, "--script needs a script file"},
                    RefusalCase{"Record", {"--record"}, "--record needs a file"},
                    RefusalCase{"FrameLog", {"--frame-log"}, "--frame-log needs a file"},
                    RefusalCase{"DataDir", {"--data-dir"}, "--data-dir needs a folder"},
                    RefusalCase{"Assets", {"--assets"}, "--assets needs a folder"},
                    RefusalCase{"Seed", {"--seed"}, "--seed needs a number"},
                    RefusalCase{"Window", {"--window"}, "--window needs a size such as 1024x768"},
                    RefusalCase{"Density", {"--density"}, "--density needs 1 or 2"},
                    RefusalCase{"RateUrl", {"--rate-url"}, "--rate-url needs an address"},
                    RefusalCase{"MoreAppsUrl", {"--more-apps-url"}, "--more-apps-url needs an address"},
                    // The value is missing after the setting, however many settings came before it.
                    RefusalCase{"AfterOthers", {"--fullscreen", "--seed", "2", "--assets"}, "--assets needs a folder"}),
    rowName<RefusalCase>);

// The message repeats the refused value in quotes, just as it was typed. A number must be the
// whole argument: "2x" is refused although it starts with a valid 2. "--seeds" shows that a longer
// word is not taken for the setting it begins with.
INSTANTIATE_TEST_SUITE_P(
    BadValues, OptionsRefusalTest,
    testing::Values(
        RefusalCase{"NegativeSeed", {"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
        RefusalCase{"SeedTooLarge",
                    {"--seed", "4294967296"},
                    "--seed needs a whole number from 0 to 4294967295, not \"4294967296\""},
        RefusalCase{"WindowWithoutHeight",
                    {"--window", "800"},
                    "--window needs WIDTHxHEIGHT between 64 and 16384, not \"800\""},
        RefusalCase{"WindowTooNarrow",
                    {"--window", "63x600"},
                    "--window needs WIDTHxHEIGHT between 64 and 16384, not \"63x600\""},
        RefusalCase{"WindowTooTall",
                    {"--window", "800x16385"},
                    "--window needs WIDTHxHEIGHT between 64 and 16384, not \"800x16385\""},
        RefusalCase{"DensityOfThree", {"--density", "3"}, "--density needs 1 or 2, not \"3\""},
        RefusalCase{"DensityAsAScale", {"--density", "2x"}, "--density needs 1 or 2, not \"2x\""},
        RefusalCase{"Unknown", {"--seeds", "1"}, "unknown argument \"--seeds\" (try --help)"},
        // A value is read by its own setting only: a second one is an argument of its own.
        RefusalCase{"TwoValues", {"--assets", "pack", "more"}, "unknown argument \"more\" (try --help)"}),
    rowName<RefusalCase>);

// Each setting here is valid alone, and it is the combination that is refused. The Record row puts
// --record before --headless, so the check cannot depend on which of them comes first. In the last
// row the missing script would be a fault too, but the unknown argument is the one reported.
INSTANTIATE_TEST_SUITE_P(
    HeadlessConflicts, OptionsRefusalTest,
    testing::Values(RefusalCase{"NoScript", {"--headless"}, "--headless needs --script FILE"},
                    RefusalCase{"FrameLog",
                                {"--headless", "--script", "play.txt", "--frame-log", "frames.txt"},
                                "--frame-log times drawn frames and needs the window: drop --headless"},
                    RefusalCase{"Record",
                                {"--record", "play.script", "--headless", "--script", "play.txt"},
                                "--record records play in the window and needs it: drop --headless"},
                    // A bad argument is reported before the settings are weighed together.
                    RefusalCase{
                        "BadArgumentFirst", {"--headless", "--bogus"}, "unknown argument \"--bogus\" (try --help)"}),
    rowName<RefusalCase>);

// Messages repeat what was typed, and a raw escape byte could drive the terminal they are printed
// on. Each control byte must therefore come out as visible text: the one byte 0x1b becomes the
// four characters \x1b.
TEST(Options, EchoesABadArgumentWithItsControlBytesSpelledOut) {
    // The argument with a zero byte is built with its length, 6, because a plain literal would end
    // at the zero and leave just "--". The expected texts may be only part of the message, so they
    // are searched for and not compared whole.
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
        EXPECT_NE(error.find(shown), std::string::npos) << error;
        // Goes over the entire message, so a control byte outside the expected part is caught as
        // well. The cast matters where char is signed: a byte of 0x80 or more would be negative
        // and wrongly count as below 0x20.
        for (const char c : error) {
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << error;
        }
    }
}

}  // namespace
}  // namespace tests
