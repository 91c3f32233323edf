// Where the programs look for the asset pack, and what they take for one the game can start with.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/AssetPack.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

// The files the first screens need, each a byte long.
void writeFirstScreens(const std::filesystem::path& folder, const std::string& leaveOut = "") {
    std::filesystem::create_directories(folder);
    // The picture names come from the screens themselves, so a picture added to either list is
    // written here too. The font is in neither list and is added by hand.
    std::vector<std::string> files = scenes::SplashScreen::pictures();
    for (const std::string& picture : scenes::MainScreen::pictures()) {
        files.push_back(picture);
    }
    files.push_back("Marker Felt.ttf");
    for (const std::string& file : files) {
        if (file != leaveOut) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the next one starts.
            std::ofstream(folder / file) << 'x';
        }
    }
}

// Each folder but "nowhere" is built first, with at most one thing wrong. The whole pack passes
// although its pictures and font are single bytes, so the check does not depend on their contents
// being valid.
TEST(AssetPack, NamesWhatIsWrongWithAPackTheGameCannotStartWith) {
    TempFolder root;
    writeFirstScreens(root.path() / "whole");
    writeFirstScreens(root.path() / "no-font", "Marker Felt.ttf");
    writeFirstScreens(root.path() / "no-splash", scenes::SplashScreen::pictures().front());
    std::ofstream(root.path() / "a-file") << "not a folder";
    // A null problem means the pack must be accepted. The "no-splash" phrase stops at the opening
    // quote because the missing file's name comes from pictures().
    const std::pair<const char*, const char*> rows[] = {
        {"whole", nullptr},
        {"no-font", "it has no readable \"Marker Felt.ttf\""},
        {"no-splash", "it has no readable \""},
        {"a-file", "it is not a folder"},
        {"nowhere", "there is no such folder"},
    };
    for (const auto& [folder, problem] : rows) {
        SCOPED_TRACE(folder);
        const std::optional<std::string> found = host::assetPackProblem(root.path() / folder);
        if (problem == nullptr) {
            EXPECT_EQ(found, std::nullopt);
        } else {
            // An ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(found.has_value());
            EXPECT_NE(found->find(problem), std::string::npos) << *found;
        }
    }
}

TEST(AssetPack, IsLookedForInTheInstalledLayoutThenBesideTheProgramThenInTheBuild) {
    TempFolder root;
    const std::filesystem::path installed = root.path() / "prefix";
    std::filesystem::create_directories(installed / "bin");
    std::filesystem::create_directories(installed / "share" / "casebook");
    const std::filesystem::path build = root.path() / "build";
    std::filesystem::create_directories(build / "assets");
    const std::filesystem::path bare = root.path() / "bare";
    std::filesystem::create_directories(bare);
    // Never created on disk: the last check expects this path back even though no such folder
    // exists.
    const std::filesystem::path fallback = root.path() / "the-build-pack";

    // Paths compare by their text, so the result must be spelled prefix/share/casebook; a form
    // such as prefix/bin/../share/casebook would not be equal. The program file itself is never
    // created, only its path is given.
    EXPECT_EQ(host::findAssetPack(installed / "bin" / "casebook", fallback), installed / "share" / "casebook");
    EXPECT_EQ(host::findAssetPack(build / "casebook", fallback), build / "assets");
    EXPECT_EQ(host::findAssetPack(bare / "casebook", fallback), fallback);
}

}  // namespace
}  // namespace tests
