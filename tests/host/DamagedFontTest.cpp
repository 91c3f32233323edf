// The casebook program with a damaged font in its pack (--assets): it says so in one line and
// plays on, its labels not drawn, headless and in a window.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/decode/PictureDecoder.h"
#include "tests/support/DamagedFonts.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

// From the menu into case 1's search scene, whose countdown, score and hints are labels; one
// object found, and a picture of the scene.
constexpr const char* kIntoTheSearch =
    "wait 0.6\ntap 317 267\nwait 0.6\ntap 854.5 206\ntap 272.5 492.5\nwait 1.1\ntap 582 200.5\nwait 1.0\n";

struct FontRun {
    const char* name;
    bool window;
};
void PrintTo(const FontRun& row, std::ostream* out) { *out << row.name; }

int countStarting(const std::string& output, const std::string& start) {
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.starts_with(start) ? 1 : 0;
    }
    return count;
}

// The brightest pixel of the search scene's countdown box, where "1:59" is written in white on
// black, in a screenshot of the 1024 x 768 window.
int brightestInTheCountdown(const std::filesystem::path& screenshot) {
    std::ifstream in(screenshot, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto picture = engine::decode::decodePicture(bytes.str());
    if (!picture || picture->width != 1024 || picture->height != 768) {
        ADD_FAILURE() << "no screenshot of the window in " << screenshot;
        return -1;
    }
    int brightest = 0;
    for (int y = 95; y < 118; ++y) {
        for (int x = 775; x < 828; ++x) {
            const std::uint8_t* p = &picture->pixels[(static_cast<std::size_t>(y) * 1024u + x) * 4u];
            brightest = std::max({brightest, int{p[0]}, int{p[1]}, int{p[2]}});
        }
    }
    return brightest;
}

class DamagedFontInThePackTest : public testing::TestWithParam<FontRun> {
protected:
    // A pack that is the game's own but for its font: every other file a link to the real one.
    void writePack(const std::string& font) {
        std::filesystem::create_directories(pack());
        for (const auto& file : std::filesystem::directory_iterator(CASEBOOK_ASSETS_DIR)) {
            if (file.path().filename() != "Marker Felt.ttf") {
                std::filesystem::create_symlink(file.path(), pack() / file.path().filename());
            }
        }
        std::ofstream(pack() / "Marker Felt.ttf", std::ios::binary) << font;
    }
    std::filesystem::path pack() const { return folder.path() / "pack"; }

    // Plays into the search scene; in the window, the last screenshot is `shot`.
    ProgramRun play(const std::filesystem::path& shot) {
        const std::filesystem::path script = folder.path() / "script.txt";
        std::ofstream(script) << kIntoTheSearch << (GetParam().window ? "screenshot " + shot.string() + "\n" : "")
                              << "quit\n";
        const std::string arguments = std::string(GetParam().window ? "" : "--headless ") + "--script '" +
                                      script.string() + "' --assets '" + pack().string() + "' --data-dir '" +
                                      (folder.path() / "data").string() + "'";
        return runProgram(CASEBOOK_PROGRAM, arguments);
    }

    TempFolder folder;
};

TEST_P(DamagedFontInThePackTest, IsOneLogLineAndTheGamePlaysOnWithoutLabels) {
    const ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
    const ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    // Mesa's driver is unloaded before the program exits (see CasebookProgramTest).
    const ScopedEnvironment noDriverLeaks("ASAN_OPTIONS", ScopedEnvironment::with("ASAN_OPTIONS", "detect_leaks=0"));
    const std::filesystem::path intactShot = folder.path() / "intact.png";
    writePack(packFont());
    const ProgramRun intact = play(intactShot);
    ASSERT_EQ(intact.status, 0) << intact.output;
    ASSERT_EQ(countStarting(intact.output, "Text: "), 0) << intact.output;
    std::filesystem::remove_all(pack());

    for (const FontDamage& damage : damagedFonts()) {
        SCOPED_TRACE(damage.name);
        const std::string font = damage.damage(packFont());
        if (font.empty()) {
            continue;  // a pack whose font is empty is refused before the game starts (AssetPackTest)
        }
        writePack(font);
        const std::filesystem::path shot = folder.path() / (std::string(damage.name) + ".png");
        const ProgramRun run = play(shot);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(countStarting(run.output, "Text: cannot read the font \"Marker Felt.ttf\" ("), 1) << run.output;
        EXPECT_EQ(countStarting(run.output, "pointObjectPos[1] = "), 1) << "the search goes on\n" << run.output;
        if (GetParam().window) {
            EXPECT_EQ(countStarting(run.output, "host: leaving"), 1) << run.output;
            EXPECT_LT(brightestInTheCountdown(shot), 100) << "no countdown drawn";
        }
        std::filesystem::remove_all(pack());
    }
    if (GetParam().window) {
        EXPECT_GT(brightestInTheCountdown(intactShot), 200) << "the intact font draws the countdown";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, DamagedFontInThePackTest,
                         testing::Values(FontRun{"Headless", false}, FontRun{"Window", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
