// The whole-game script played by the casebook program itself, in separate processes sharing
// one data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

using tests::ProgramRun;

ProgramRun play(const std::filesystem::path& script, const std::filesystem::path& data, int density = 1) {
    return tests::runProgram(CASEBOOK_PROGRAM, "--headless --script '" + script.string() + "' --data-dir '" +
                                                   data.string() + "' --density " + std::to_string(density));
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool hasLine(const std::string& log, const std::string& line) {
    return ("\n" + log).find("\n" + line + "\n") != std::string::npos;
}

const std::filesystem::path kWholeGame = std::filesystem::path(CASEBOOK_SCRIPTS) / "whole-game.script";

// The ten objects of case 1, as the search scene logs the touches that find them.
const char* const kCaseOneFinds[] = {
    "pointObjectPos[1] = Vec2(582.000*SCALE_RATIO_X,200.500*SCALE_RATIO_Y);",
    "pointObjectPos[1] = Vec2(310.000*SCALE_RATIO_X,251.000*SCALE_RATIO_Y);",
    "pointObjectPos[1] = Vec2(472.500*SCALE_RATIO_X,178.000*SCALE_RATIO_Y);",
    "pointObjectPos[1] = Vec2(167.500*SCALE_RATIO_X,361.500*SCALE_RATIO_Y);",
    "pointObjectPos[1] = Vec2(294.500*SCALE_RATIO_X,367.000*SCALE_RATIO_Y);",
    "pointObjectPos[1] = Vec2(757.500*SCALE_RATIO_X,371.000*SCALE_RATIO_Y);",
    "pointObjectPos[1] = Vec2(416.500*SCALE_RATIO_X,320.500*SCALE_RATIO_Y);",
    "pointObjectPos[1] = Vec2(987.000*SCALE_RATIO_X,128.500*SCALE_RATIO_Y);",
    "pointObjectPos[1] = Vec2(688.000*SCALE_RATIO_X,154.500*SCALE_RATIO_Y);",
    "pointObjectPos[1] = Vec2(31.000*SCALE_RATIO_X,303.500*SCALE_RATIO_Y);",
};

TEST(WholeGameScript, PlaysTheFirstCaseFromTheSplashToCaseTwoOpen) {
    tests::TempFolder data;
    const ProgramRun run = play(kWholeGame, data.path());
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : kCaseOneFinds) {
        EXPECT_TRUE(hasLine(run.output, line)) << line;
    }
    // The evidence scene followed the tenth find, and the right suspect was named.
    EXPECT_TRUE(hasLine(run.output, "Criminal is = 2"));
    EXPECT_EQ(fileText(data.path() / "save.txt"), "CompleteLevel=1\n");
    // The last touch landed in the search scene of case 2, which only an open case 2 reaches.
    EXPECT_TRUE(hasLine(run.output, "pointObjectPos[1] = Vec2(500.000*SCALE_RATIO_X,500.000*SCALE_RATIO_Y);"));
}

// The sharper pictures change what a player sees, never where anything is: the same touches find
// the same things, to the byte of every log line and of the save.
TEST(WholeGameScript, PlaysTheSameGameOnTheSharperPictures) {
    tests::TempFolder designData;
    tests::TempFolder sharpData;
    const ProgramRun designSize = play(kWholeGame, designData.path(), 1);
    const ProgramRun sharp = play(kWholeGame, sharpData.path(), 2);
    ASSERT_EQ(designSize.status, 0) << designSize.output;
    ASSERT_EQ(sharp.status, 0) << sharp.output;
    EXPECT_EQ(sharp.output, designSize.output);
    EXPECT_EQ(fileText(sharpData.path() / "save.txt"), fileText(designData.path() / "save.txt"));
}

TEST(WholeGameScript, ProgressSurvivesIntoTheNextProcess) {
    tests::TempFolder data;
    tests::TempFolder scripts;
    const std::filesystem::path caseTwo = scripts.path() / "case-two.script";
    std::ofstream(caseTwo) << "wait 0.6\ntap 317 267\nwait 0.6\ntap 854.5 206\ntap 721 496.5\nwait 1.1\n"
                              "tap 500 500\n";
    const std::string inCaseTwo = "pointObjectPos[1] = Vec2(500.000*SCALE_RATIO_X,500.000*SCALE_RATIO_Y);";

    // A new player cannot start case 2: the touch lands on the level map.
    ProgramRun fresh = play(caseTwo, data.path());
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_FALSE(hasLine(fresh.output, inCaseTwo));

    ASSERT_EQ(play(kWholeGame, data.path()).status, 0);
    ProgramRun next = play(caseTwo, data.path());
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_TRUE(hasLine(next.output, inCaseTwo)) << "the second process opens case 2";

    // Playing case 1 again in a third process keeps the progress where it is.
    ASSERT_EQ(play(kWholeGame, data.path()).status, 0);
    EXPECT_EQ(fileText(data.path() / "save.txt"), "CompleteLevel=1\n");
}

}  // namespace
}  // namespace tests
