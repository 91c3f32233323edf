// Every recording kept under tests/recordings (see tools/add-recording.sh) plays as it did when it
// was added: the same log lines in the same order, the same exit status, the same save.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace tests {
namespace {

const std::filesystem::path kRecordings = CASEBOOK_RECORDINGS;

std::vector<std::filesystem::path> recordings() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(kRecordings)) {
        if (entry.path().extension() == ".script") {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Recordings, EachPlaysAsItDidWhenItWasKept) {
    const std::vector<std::filesystem::path> all = recordings();
    ASSERT_FALSE(all.empty()) << "no recording in " << kRecordings;
    for (const std::filesystem::path& script : all) {
        SCOPED_TRACE(script.filename().string());
        std::filesystem::path expected = script;
        expected.replace_extension(".expected");
        ASSERT_TRUE(std::filesystem::exists(expected)) << "tools/add-recording.sh writes " << expected;
        const ProgramRun run =
            runProgram(kRecordings / "replay.sh", "'" CASEBOOK_PROGRAM "' '" + script.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, fileText(expected));
    }
}

}  // namespace
}  // namespace tests
