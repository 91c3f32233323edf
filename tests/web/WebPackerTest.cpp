// The packager run as a program on the build's own asset pack, beside a 2x folder of the test's
// own: how it cuts the pack into a set of packages a density, the design-size pictures packaged
// as WebP where that is smaller and as PNG where not, what the page's list of packages says, that
// it writes the same bytes every run, and how it fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/Credits.h"
#include "app/Layout.h"
#include "app/WindowIcon.h"
#include "assets/src/LeanPictures.h"
#include "assets/src/PngFile.h"
#include "engine/Log.h"
#include "engine/pack/Package.h"
#include "engine/pack/PackageAssets.h"
#include "engine/pack/PackageIndex.h"
#include "engine/pack/PictureFileSize.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "web/tools/LeanDesignPictures.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

// The pack is only read here: the tests link or copy its files into temporary folders and make
// their changes there, so a run leaves the build's assets as they were.
const fs::path kPack{CASEBOOK_ASSETS_DIR};

// The quotes keep a path with spaces one argument. The path itself must hold no single quote,
// which would end the argument early.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

ProgramRun runPacker(const fs::path& assets, const fs::path& out) {
    return runProgram(CASEBOOK_WEBPACK, "--assets " + quoted(assets) + " --out " + quoted(out));
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a missing file shows up later as a package that cannot be read or as
// bytes that differ.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string casePackage(int n) { return engine::format("case%02d.pack", n); }
// Cuts the five characters of ".pack" and puts the density before them: "case06.pack" becomes
// "case06-2x.pack". The name must end in ".pack", as nothing here checks it.
std::string sharpPackage(const std::string& package) { return package.substr(0, package.size() - 5) + "-2x.pack"; }

// The order matters: boot, common, then the cases from 1 up is the order in which the packager is
// expected to print its lines, and the test of its output builds the expected text from this list.
std::vector<std::string> packageNames() {
    std::vector<std::string> names = {"boot.pack", "common.pack"};
    for (int n = 1; n <= app::kCaseCount; ++n) {
        names.push_back(casePackage(n));
    }
    return names;
}
std::vector<std::string> sharpPackageNames() {
    std::vector<std::string> names = packageNames();
    // Rewritten in place, so each name keeps the position of its design-size package.
    std::transform(names.begin(), names.end(), names.begin(), sharpPackage);
    return names;
}
// The whole design-size set comes before the whole 2x set, again as the packager prints them. The
// fixture also uses this list to decide which packages a run must have written.
std::vector<std::string> everyPackageName() {
    std::vector<std::string> names = packageNames();
    const std::vector<std::string> sharp = sharpPackageNames();
    names.insert(names.end(), sharp.begin(), sharp.end());
    return names;
}

// True of a ".png" alone. A packaged ".webp" is not a picture by this test, so a name read from a
// package has to go through pictureOf first.
bool isPicture(const std::string& file) { return fs::path(file).extension() == ".png"; }

// The picture a file of the design-size set serves, by the name the game asks for it by: a
// "<stem>.webp" serves "<stem>.png"; any other file is its own name.
std::string pictureOf(const std::string& packaged) {
    // The slash keeps the two sets apart: "Hb_Background1.webp" becomes "Hb_Background1.png",
    // while "2x/Hb_Background1.webp" stays as it is, since it is not a file of the design-size
    // set. The 5 cut off below is the length of ".webp".
    if (fs::path(packaged).extension() == ".webp" && packaged.find('/') == std::string::npos) {
        return packaged.substr(0, packaged.size() - 5) + ".png";
    }
    return packaged;
}

// A picture of the made-up pack that no WebP can hold, so that it stays PNG: wider than WebP's
// 16,383 pixels, one bit a pixel, black and white at random. Its name is a case's, so that it
// lands in a case package.
const std::string kPngSmaller = "Hb_Background7.png";
std::string oneBitChecks() {
    // A fixed start makes the picture the same in every run, so the sizes and bytes that depend on
    // it can be compared between runs.
    std::uint32_t state = 12345;
    return png::encodePng(png::generated(16384, 1, 1, png::kGrey, [&](int, int) {
        // A linear congruential step, wrapping at 32 bits. The top bit is the one used because the
        // low bits of such a sequence repeat after a few steps. From 12345 the first step gives
        // 87628868, which is below 2^31, so its sample is 0, black. Noise like this leaves little
        // for any compression to gain.
        state = state * 1664525u + 1013904223u;
        return std::array<unsigned, 4>{state >> 31, 0u, 0u, 0u};
    }));
}

// The pictures the made-up 2x folder leaves without a sharper file; one that has both a WebP and
// a PNG there (the WebP serves it, as in the engine); a file there that serves no picture.
const std::string kNoSharper[] = {"Hb_Background5.png", "Hb_MEnu.png"};
// The name must be that of a picture in the pack that case 6 alone shows, as one test looks for
// its sharper file in the 2x package of case 6.
const std::string kBothFormats = "Hb_Background6.png";
// No picture of the pack may have this stem, or the packager would have a use for the file and the
// line about leaving it out would not be printed.
const std::string kStray = "Hb_Background99.webp";

// The sharper file of a picture of the made-up 2x folder, "" for none: a PNG for every third
// picture in name order, a WebP for the rest.
std::string sharpFileOf(const std::string& picture, std::size_t place) {
    // These pictures still use up a place in the caller's count, so adding a name to the list does
    // not shift the formats of the pictures after it.
    if (std::find(std::begin(kNoSharper), std::end(kNoSharper), picture) != std::end(kNoSharper)) {
        return {};
    }
    const std::string stem = picture.substr(0, picture.size() - 4);
    // Places 0, 3 and 6 get a PNG, and 1, 2, 4 and 5 a WebP. The picture with both formats gets
    // the WebP whatever its place, because its PNG is written separately as the file that must
    // lose.
    return "2x/" + stem + (place % 3 == 0 && picture != kBothFormats ? ".png" : ".webp");
}

// The build's pack, linked file by file into `folder`, with a 2x folder of made-up files: each
// holds its own name, which no design-size file does, so a package shows which file it took.
void makePackWithSharpFolder(const fs::path& folder) {
    fs::create_directories(folder / "2x");
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(kPack)) {
        // Folders are passed over, so a 2x folder in the build's own pack would not mix with the
        // made-up one.
        if (entry.is_regular_file()) {
            files.push_back(entry.path().filename().string());
            // This one is written as a real file under the same name instead of being linked.
            // Writing through a link would overwrite the picture in the build's pack.
            if (files.back() == kPngSmaller) {
                std::ofstream(folder / files.back(), std::ios::binary) << oneBitChecks();
            } else {
                fs::create_symlink(entry.path(), folder / files.back());
            }
        }
    }
    // A folder is listed in no particular order, and a picture's place decides the format of its
    // sharper file. Sorting gives the order that the test of the 2x set gets from a std::set, so
    // both work out the same file for each picture.
    std::sort(files.begin(), files.end());
    std::size_t place = 0;
    for (const std::string& file : files) {
        if (isPicture(file)) {
            // The place goes up for each picture, including those that get an empty name and so no
            // file. Files that are not pictures do not count.
            if (const std::string sharp = sharpFileOf(file, place++); !sharp.empty()) {
                // The content is a line of text and no real picture, so these tests hold only
                // while the packager copies 2x files without decoding them. A file for
                // "2x/Hb_Background6.webp" holds "sharp 2x/Hb_Background6.webp".
                std::ofstream(folder / sharp, std::ios::binary) << "sharp " << sharp;
            }
        }
    }
    const std::string stem = kBothFormats.substr(0, kBothFormats.size() - 4);
    // Its text differs from the "sharp ..." pattern, so taking this file in place of the WebP
    // would show in the bytes as well as in the name.
    std::ofstream(folder / "2x" / (stem + ".png"), std::ios::binary) << "unused";
    std::ofstream(folder / "2x" / kStray, std::ios::binary) << "stray";
}

// The set merges duplicates: a picture that several screens or several lists name counts once.
std::set<std::string> together(std::initializer_list<std::vector<std::string>> lists) {
    std::set<std::string> pictures;
    for (const std::vector<std::string>& list : lists) {
        pictures.insert(list.begin(), list.end());
    }
    return pictures;
}

// The pictures as the scenes list them: of the splash and the menu, of the level map, of a case.
std::set<std::string> firstScreensShow() {
    // The expected division is worked out from the lists the scenes themselves give, so a picture
    // added to a scene changes what the tests ask of the packager without an edit here.
    return together({scenes::SplashScreen::pictures(), scenes::MainScreen::pictures()});
}
std::set<std::string> mapShows() { return together({scenes::LevelScreen::pictures()}); }
std::set<std::string> caseShows(int n) {
    return together({scenes::PlayArea::pictures(n), scenes::PuzzleView::pictures(n)});
}
// How many cases show the picture.
int casesShowing(const std::string& picture) {
    int cases = 0;
    for (int n = 1; n <= app::kCaseCount; ++n) {
        // A set holds a name at most once, so each case adds 0 or 1 even if both its search scene
        // and its puzzle list the picture.
        cases += static_cast<int>(caseShows(n).count(picture));
    }
    return cases;
}

bool isSound(const std::string& file) { return fs::path(file).extension() == ".mp3"; }

const std::vector<std::string>& namesOfPack() {
    // Read from the folder on the first call and kept for the rest of the program. The names are
    // in the folder's own order, so a caller that needs them sorted has to sort them. They are
    // also the names of the made-up pack, which links or replaces each of these files under the
    // same name.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(kPack)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path().filename().string());
            }
        }
        return files;
    }();
    return names;
}

// One run of the packager on the pack with its made-up 2x folder, shared by the suite, its
// packages read back.
class WebPackerTest : public testing::Test {
protected:
    // What the tests read after the run. A package that could not be read has no entry in the map,
    // which is how SetUp notices it.
    struct Output {
        TempFolder folder;
        fs::path pack;
        fs::path out;
        ProgramRun run;
        std::map<std::string, std::vector<engine::pack::PackagedFile>> packages;
    };

    static void SetUpTestSuite() {
        // Google Test calls this once before the first test of the suite. The order is fixed: the
        // temporary folder must exist before paths are made in it, the pack before the run, and
        // the run before its packages are read. Nothing is asserted here; a failed run or an
        // unreadable package is left for SetUp to report.
        output = std::make_unique<Output>();
        output->pack = output->folder.path() / "pack";
        output->out = output->folder.path() / "out";
        makePackWithSharpFolder(output->pack);
        output->run = runPacker(output->pack, output->out);
        for (const std::string& name : everyPackageName()) {
            std::string error;
            std::optional<std::vector<engine::pack::PackagedFile>> files =
                engine::pack::readPackage(readBytes(output->out / name), error);
            if (files) {
                output->packages[name] = std::move(*files);
            }
        }
    }
    static void TearDownTestSuite() { output.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running. The map is filled from the
        // same list of names, so an equal size means that each package is there and the lookups
        // with at() in the tests cannot throw for a package of either set.
        ASSERT_EQ(output->run.status, 0) << output->run.output;
        ASSERT_EQ(output->packages.size(), everyPackageName().size()) << "a package cannot be read";
    }

    // The names as they stand in the package, the index included where there is one. Tests that
    // ask which file was taken need these, and not the names of the pictures.
    static std::set<std::string> namesIn(const std::string& package) {
        std::set<std::string> names;
        for (const engine::pack::PackagedFile& file : output->packages.at(package)) {
            names.insert(file.name);
        }
        return names;
    }
    // The names the game asks for the files of a design-size package by.
    static std::set<std::string> picturesIn(const std::string& package) {
        // A set cannot tell a picture packaged twice, as PNG and as WebP, from one packaged once;
        // the test that counts copies covers that. Sounds and the index come through under their
        // own names.
        std::set<std::string> names;
        for (const engine::pack::PackagedFile& file : output->packages.at(package)) {
            names.insert(pictureOf(file.name));
        }
        return names;
    }
    // The file of the made-up pack.
    static std::string packFile(const std::string& name) { return readBytes(output->pack / name); }
    static std::string outFile(const std::string& name) { return readBytes(output->out / name); }

    // Static because Google Test makes a new fixture object for each test, while the run is to be
    // made once.
    static std::unique_ptr<Output> output;
};
std::unique_ptr<WebPackerTest::Output> WebPackerTest::output;

TEST_F(WebPackerTest, PrintsALinePerPictureWithoutItsSharperFileAndPerUnusedFileThenPerPackage) {
    // The text is built in the order the packager must print it: missing sharper files in name
    // order, unused files in name order, then the packages. The whole output is compared, so an
    // extra line or a changed order fails too.
    std::string expected;
    for (const std::string& picture : kNoSharper) {
        expected += picture + ": no picture of twice the pixels in 2x/; the 2x packages hold this one\n";
    }
    const std::string stem = kBothFormats.substr(0, kBothFormats.size() - 4);
    expected += "2x/" + stem + ".png: no picture of the pack is drawn from it; left out\n";
    expected += "2x/" + kStray + ": no picture of the pack is drawn from it; left out\n";
    for (const std::string& name : everyPackageName()) {
        // The size is cast because %ju takes a uintmax_t, and the type that file_size returns need
        // not be the same one.
        expected += engine::format("%s: %zu files, %ju bytes\n", name.c_str(), output->packages.at(name).size(),
                                   static_cast<std::uintmax_t>(fs::file_size(output->out / name)));
    }
    EXPECT_EQ(output->run.output, expected);
}

TEST_F(WebPackerTest, GivesThe2xSetEveryFileOfTheDesignSizeSetInTheSamePackageWithEachPictureItsSharperFile) {
    std::map<std::string, std::string> sharpFiles;
    std::size_t place = 0;
    // The set puts the names in the order that makePackWithSharpFolder sorted them in, and the
    // place again goes up for pictures only. If either side counted differently, the formats
    // expected here would be the wrong ones.
    for (const std::string& file : std::set<std::string>(namesOfPack().begin(), namesOfPack().end())) {
        if (isPicture(file)) {
            sharpFiles[file] = sharpFileOf(file, place++);
        }
    }
    for (const std::string& package : packageNames()) {
        SCOPED_TRACE(package);
        std::map<std::string, std::string> expected;
        for (const engine::pack::PackagedFile& file : output->packages.at(package)) {
            // The index is skipped on both sides, since each set's index names the packages of its
            // own set and so cannot match the other's.
            if (file.name == engine::pack::kPackageIndexFile) {
                continue;
            }
            // The map is keyed by the names in the pack, so a packaged "Hb_Background1.webp" is
            // looked up as "Hb_Background1.png". A sound is not in the map and is expected
            // unchanged.
            const auto sharp = sharpFiles.find(pictureOf(file.name));
            if (sharp == sharpFiles.end() || sharp->second.empty()) {
                expected[file.name] = file.bytes;  // no picture, or one drawn at the design size alone
            } else {
                expected[sharp->second] = "sharp " + sharp->second;
            }
        }
        std::map<std::string, std::string> found;
        for (const engine::pack::PackagedFile& file : output->packages.at(sharpPackage(package))) {
            if (file.name != engine::pack::kPackageIndexFile) {
                found[file.name] = file.bytes;
            }
        }
        // Comparing whole maps catches a file that is missing, one too many, one in the wrong
        // package and one with the wrong bytes. The order of files within a package is not
        // checked.
        EXPECT_EQ(found, expected);
    }
}

TEST_F(WebPackerTest, TheSharperWebpIsTakenOverAPngOfTheSameStemAndTheStrayFileGoesNowhere) {
    const std::string stem = kBothFormats.substr(0, kBothFormats.size() - 4);
    for (const std::string& package : sharpPackageNames()) {
        const std::set<std::string> names = namesIn(package);
        EXPECT_EQ(names.count("2x/" + stem + ".png"), 0u) << package;
        EXPECT_EQ(names.count("2x/" + kStray), 0u) << package;
        EXPECT_EQ(names.count(kBothFormats), 0u) << package;
    }
    // Without this check the loop above would also pass if the picture had been dropped from the
    // 2x set altogether.
    EXPECT_EQ(namesIn(sharpPackage(casePackage(6))).count("2x/" + stem + ".webp"), 1u);
}

TEST_F(WebPackerTest, The2xBootPackagesIndexLeadsToEveryFileOfThe2xSetAndNoneOfTheOther) {
    engine::pack::PackageAssets assets;
    std::string error;
    // Only the boot package is added, so what packageOf answers below can come from nothing but
    // its index.
    ASSERT_TRUE(assets.add(outFile("boot-2x.pack"), error)) << error;
    for (const std::string& package : sharpPackageNames()) {
        for (const std::string& file : namesIn(package)) {
            // The files of the boot package are already in, and packageOf names a package only for
            // a file still to come.
            if (package != "boot-2x.pack") {
                EXPECT_EQ(assets.packageOf(file), package) << file;
            }
        }
    }
    EXPECT_EQ(assets.packageOf("Hb_Background1.png"), std::nullopt) << "the 2x set draws the sharper file";
    EXPECT_EQ(assets.packageOf("Hb_Background1.webp"), std::nullopt) << "the 2x set draws the sharper file";
    // A picture with no sharper file: the same file as the design-size set's.
    const std::set<std::string> case5 = namesIn("case05.pack");
    // Whether this picture is a PNG or a WebP depends on which came out smaller, so the name is
    // taken from the design-size package and not fixed here.
    const std::string designSize =
        case5.count("Hb_Background5.webp") != 0 ? "Hb_Background5.webp" : "Hb_Background5.png";
    EXPECT_EQ(assets.packageOf(designSize), "case05-2x.pack");
}

TEST_F(WebPackerTest, PutsEveryPackFileButTheWindowIconAndTheCreditsWhollyInExactlyOnePackageOfTheDesignSizeSet) {
    std::map<std::string, int> copies;
    for (const std::string& package : packageNames()) {
        for (const engine::pack::PackagedFile& file : output->packages.at(package)) {
            // Only the boot package may hold the index. One in another package would be counted
            // below and fail the comparison, as the pack has no file of that name.
            if (package == "boot.pack" && file.name == engine::pack::kPackageIndexFile) {
                continue;
            }
            // Counted by the picture's own name, so a PNG and a WebP of the same picture make 2
            // and fail. The bytes can be compared with the pack's only where the file kept its
            // name; the WebPs have a test of their own.
            ++copies[pictureOf(file.name)];
            if (pictureOf(file.name) == file.name) {
                EXPECT_EQ(file.bytes, packFile(file.name)) << file.name << " in " << package;
            }
        }
    }
    std::map<std::string, int> expected;
    for (const std::string& file : namesOfPack()) {
        expected[file] = 1;
    }
    // The erase does two things: it takes out a file that must not be packaged, and its result of
    // 1 shows that the pack really holds it. Otherwise the test could pass without checking that
    // anything was left out.
    ASSERT_EQ(expected.erase(app::kWindowIconFile), 1u) << "the pack has a window icon to leave out";
    ASSERT_EQ(expected.erase(app::kCreditsFile), 1u) << "the pack has its credits to leave out";
    EXPECT_EQ(copies, expected);
}

TEST_F(WebPackerTest, PutsThePicturesOfTheSplashAndTheMenuInTheBootPackage) {
    const std::set<std::string> boot = picturesIn("boot.pack");
    for (const std::string& picture : firstScreensShow()) {
        EXPECT_EQ(boot.count(picture), 1u) << picture;
    }
}

TEST_F(WebPackerTest, PutsThePicturesOfTheMapInTheBootOrTheCommonPackage) {
    const std::set<std::string> boot = picturesIn("boot.pack");
    const std::set<std::string> common = picturesIn("common.pack");
    for (const std::string& picture : mapShows()) {
        EXPECT_TRUE(boot.count(picture) == 1 || common.count(picture) == 1) << picture;
    }
}

TEST_F(WebPackerTest, GivesEachCaseItsPicturesFromTheBootTheCommonPackageOrItsOwn) {
    const std::set<std::string> boot = picturesIn("boot.pack");
    const std::set<std::string> common = picturesIn("common.pack");
    for (int n = 1; n <= app::kCaseCount; ++n) {
        const std::set<std::string> own = picturesIn(casePackage(n));
        for (const std::string& picture : caseShows(n)) {
            // One package of the three is enough here. That a picture is not in two of them
            // follows from the count of copies in the test above.
            EXPECT_TRUE(boot.count(picture) == 1 || common.count(picture) == 1 || own.count(picture) == 1)
                << "case " << n << ": " << picture;
        }
    }
}

TEST_F(WebPackerTest, PutsEverySoundInTheCommonPackage) {
    const std::set<std::string> common = picturesIn("common.pack");
    int sounds = 0;
    for (const std::string& file : namesOfPack()) {
        if (isSound(file)) {
            ++sounds;
            EXPECT_EQ(common.count(file), 1u) << file;
        }
    }
    // Keeps the test from passing on a pack in which no sound was found.
    EXPECT_GT(sounds, 0);
}

TEST_F(WebPackerTest, KeepsInTheBootPackageNoSoundAndNothingTheMenuDoesNotNeedThatALaterScreenShows) {
    const std::set<std::string> first = firstScreensShow();
    const std::set<std::string> map = mapShows();
    for (const std::string& file : picturesIn("boot.pack")) {
        EXPECT_FALSE(isSound(file)) << file;
        // Files of the first screens may be shown again later. Any other file in the boot package
        // must be one that neither the map nor a case lists, as is true of the index.
        if (first.count(file) == 0) {
            EXPECT_EQ(map.count(file), 0u) << file << " is shown on the map only";
            EXPECT_EQ(casesShowing(file), 0) << file << " is shown in a case only";
        }
    }
}

TEST_F(WebPackerTest, KeepsInTheCommonPackageOnlySoundsThePicturesOfTheMapAndThoseCasesShare) {
    const std::set<std::string> first = firstScreensShow();
    const std::set<std::string> map = mapShows();
    for (const std::string& file : picturesIn("common.pack")) {
        if (!isSound(file)) {
            EXPECT_EQ(first.count(file), 0u) << file << " is shown on the splash or the menu";
            // A picture that the map does not show needs at least two cases to be here. One that a
            // single case shows belongs in that case's package, where other cases do not have to
            // wait for it.
            EXPECT_TRUE(map.count(file) == 1 || casesShowing(file) >= 2) << file;
        }
    }
}

TEST_F(WebPackerTest, KeepsInACasePackageOnlyWhatNoOtherScreenShowsAndTheCaseBackgroundAmongIt) {
    const std::set<std::string> before =
        together({scenes::SplashScreen::pictures(), scenes::MainScreen::pictures(), scenes::LevelScreen::pictures()});
    for (int n = 1; n <= app::kCaseCount; ++n) {
        SCOPED_TRACE(n);
        const std::set<std::string> own = picturesIn(casePackage(n));
        EXPECT_EQ(own.count(engine::format("Hb_Background%d.png", n)), 1u);
        for (const std::string& file : own) {
            EXPECT_EQ(caseShows(n).count(file), 1u) << file << " is not a picture of the case";
            EXPECT_EQ(before.count(file), 0u) << file << " is shown before any case";
            for (int other = 1; other <= app::kCaseCount; ++other) {
                // The case itself is let through by the first half of the condition; any other
                // case that lists the picture means it should have been in the common package.
                EXPECT_TRUE(other == n || caseShows(other).count(file) == 0) << file << " is shown in case " << other;
            }
        }
    }
}

TEST_F(WebPackerTest, TheBootPackagesIndexLeadsToEveryOtherFileUntilItsPackageIsIn) {
    engine::pack::PackageAssets assets;
    std::string error;
    ASSERT_TRUE(assets.add(outFile("boot.pack"), error)) << error;
    const std::vector<std::string> packages = packageNames();
    for (const std::string& package : packages) {
        if (package == "boot.pack") {
            continue;
        }
        for (const std::string& file : namesIn(package)) {
            // While its package is not in, a file is known only by name: has() says no, and
            // packageOf says which package to fetch. After the loop that adds the packages the
            // answers turn round, which the rest of the test checks.
            EXPECT_FALSE(assets.has(file)) << file;
            EXPECT_EQ(assets.packageOf(file), package) << file;
        }
    }
    for (const std::string& package : packages) {
        if (package != "boot.pack") {
            ASSERT_TRUE(assets.add(outFile(package), error)) << package << ": " << error;
        }
    }
    for (const std::string& file : namesOfPack()) {
        if (file == app::kWindowIconFile) {
            EXPECT_EQ(assets.read(file), std::nullopt) << "the page has no use for the window's icon";
            continue;
        }
        if (file == app::kCreditsFile) {
            EXPECT_EQ(assets.read(file), std::nullopt) << "the credits are served beside the page";
            continue;
        }
        // The WebP that would stand in for a PNG, with the four characters of ".png" replaced. It
        // stays empty for a file that is not a picture, and the check for empty keeps such a file
        // from being looked up as one.
        const std::string webp = isPicture(file) ? file.substr(0, file.size() - 4) + ".webp" : std::string();
        if (!webp.empty() && assets.has(webp)) {
            EXPECT_FALSE(assets.has(file)) << file << " is packaged once, as its WebP";
            EXPECT_EQ(assets.packageOf(webp), std::nullopt) << webp;
            continue;
        }
        EXPECT_EQ(assets.read(file), packFile(file)) << file;
        EXPECT_EQ(assets.packageOf(file), std::nullopt) << file;
    }
    EXPECT_EQ(assets.packageOf("Hb_Background22.png"), std::nullopt);
}

// Each design-size picture is in its package once: as the WebP the generator's lean pass makes of
// it where that is smaller than its PNG, of the same size in pixels; as its PNG, byte for byte,
// where not.
TEST_F(WebPackerTest, PackagesEachDesignSizePictureAsItsWebpWhereThatIsSmallerAndAsItsPngWhereNot) {
    const auto sizeOf = [](const std::string& bytes) {
        return engine::pack::pictureFileSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    };
    std::size_t webps = 0;
    std::size_t pngs = 0;
    // From a picture's name to the name of the file that holds it, filled as the packages are read
    // and used for the single pictures checked after the loop.
    std::map<std::string, std::string> packagedAs;
    for (const std::string& package : packageNames()) {
        for (const engine::pack::PackagedFile& file : output->packages.at(package)) {
            const std::string picture = pictureOf(file.name);
            if (!isPicture(picture)) {
                continue;
            }
            SCOPED_TRACE(file.name);
            packagedAs[picture] = file.name;
            const std::string png = packFile(picture);
            if (file.name == picture) {
                ++pngs;
                EXPECT_EQ(file.bytes, png);
                continue;
            }
            ++webps;
            // A WebP file starts with "RIFF", then four bytes of length, then "WEBP", so the
            // second mark is looked for at offset 8.
            EXPECT_EQ(file.bytes.compare(0, 4, "RIFF"), 0);
            EXPECT_EQ(file.bytes.compare(8, 4, "WEBP"), 0);
            // Strictly smaller: at equal size the PNG is the one to keep.
            EXPECT_LT(file.bytes.size(), png.size());
            // Makes sure a size was read from the PNG. Without it, two files whose size cannot be
            // read would compare as equal and the next check would pass.
            ASSERT_TRUE(sizeOf(png).has_value());
            EXPECT_EQ(sizeOf(file.bytes), sizeOf(png)) << "the WebP is of the PNG's pixels, not another size";
        }
    }
    EXPECT_GT(webps, pngs) << "the pack's drawings are mostly smaller as WebP";
    EXPECT_EQ(packagedAs.at(kPngSmaller), kPngSmaller) << "a PNG no WebP can hold is kept";
    const std::string background = "Hb_Background1.png";
    EXPECT_EQ(packagedAs.at(background), "Hb_Background1.webp");
    // Made with the generator's own settings: the bytes are the lean pass's, not another encoding.
    const assetgen::LeanEncoding lean =
        assetgen::encodeLean(assetgen::readRgbaPng(kPack / background), web::tools::designSizeLeanSettings());
    const auto inCase1 = output->packages.at(casePackage(1));
    const auto found = std::find_if(inCase1.begin(), inCase1.end(), [](const engine::pack::PackagedFile& file) {
        return file.name == "Hb_Background1.webp";
    });
    // Has to stop the test here, as the next line reads through the iterator.
    ASSERT_NE(found, inCase1.end());
    EXPECT_EQ(found->bytes, lean.bytes);
}

// A case's package is what a player waits for between the map and its search scene, on a phone
// link too: however full its scenes are drawn, it stays within its budget.
TEST_F(WebPackerTest, EveryCasePackageStaysWithinItsBudget) {
    // In bytes, with the limit itself allowed. Only the design-size set is measured, because the
    // sharper files in this run are short made-up texts and the sizes of the 2x packages say
    // nothing about real ones.
    constexpr std::uintmax_t kCaseBudget = 1'500'000;
    for (int c = 1; c <= app::kCaseCount; ++c) {
        const std::string name = casePackage(c);
        EXPECT_LE(fs::file_size(output->out / name), kCaseBudget) << name;
    }
}

TEST_F(WebPackerTest, ListsForThePageEachSetsBootAndCommonPackageWhatTheMapNeedsThenEveryCaseWithItsSizeAndNeeds) {
    const std::string json = outFile("packages.json");
    const auto bytesOf = [](const std::string& name) { return fs::file_size(output->out / name); };

    std::vector<std::string> keys;
    // A newline and exactly two spaces before the quote match the keys of the outermost object
    // alone; the keys inside a set are indented further.
    const std::regex key("\n  \"([a-z]+)\": ");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), key); it != std::sregex_iterator(); ++it) {
        keys.push_back((*it)[1]);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "sets"})) << json;
    ASSERT_TRUE(std::regex_search(json, std::regex("^\\{\n  \"version\": \"[0-9a-f]{16}\",\n"))) << json;

    // The sets in density order, each from its "density" line to the next set's.
    const std::size_t second = json.find("\"density\": 2");
    ASSERT_NE(json.find("\"density\": 1"), std::string::npos) << json;
    ASSERT_NE(second, std::string::npos) << json;
    // The first piece also holds the start of the file with the list's own version. That does not
    // disturb the search for the set's version below, which asks for six spaces of indent where
    // the outer key has two.
    const std::string sets[] = {json.substr(0, second), json.substr(second)};
    std::set<std::string> versions;
    for (int density = 1; density <= 2; ++density) {
        SCOPED_TRACE(density);
        const std::string& set = sets[density - 1];
        const auto named = [density](const std::string& package) {
            return density == 1 ? package : sharpPackage(package);
        };
        std::smatch version;
        ASSERT_TRUE(std::regex_search(set, version, std::regex("\n      \"version\": \"([0-9a-f]{16})\""))) << set;
        versions.insert(version[1]);
        EXPECT_NE(set.find("\n      \"map\": [\"" + named("common.pack") + "\"],\n"), std::string::npos) << set;
        for (const std::string kind : {"boot", "common"}) {
            SCOPED_TRACE(kind);
            std::smatch entry;
            // The pattern contains a bracket followed by a quote, which would end a plain raw
            // string, hence the "re" delimiter.
            const std::regex pattern('"' + kind + R"re(": \{"file": "([a-z0-9.-]+)", "bytes": (\d+)\})re");
            ASSERT_TRUE(std::regex_search(set, entry, pattern)) << set;
            EXPECT_EQ(entry[1], named(kind + ".pack"));
            EXPECT_EQ(std::stoull(entry[2]), bytesOf(named(kind + ".pack")));
        }
        const std::regex caseEntry(
            R"re(\{"case": (\d+), "file": "([a-z0-9.-]+)", "bytes": (\d+), "needs": \["([a-z0-9.-]+)", "([a-z0-9.-]+)"\]\})re");
        // Goes up with each entry found, so the entries must run from case 1 without a gap or a
        // repeat. After the loop it must be one past the last case, which catches a list that
        // stops early or is not matched at all.
        int expectedCase = 1;
        for (auto it = std::sregex_iterator(set.begin(), set.end(), caseEntry); it != std::sregex_iterator(); ++it) {
            const std::smatch& match = *it;
            EXPECT_EQ(std::stoi(match[1]), expectedCase);
            EXPECT_EQ(match[2], named(casePackage(expectedCase)));
            EXPECT_EQ(std::stoull(match[3]), bytesOf(named(casePackage(expectedCase))));
            EXPECT_EQ(match[4], named("common.pack")) << "a case needs its set's common package and its own";
            EXPECT_EQ(match[5], named(casePackage(expectedCase)));
            ++expectedCase;
        }
        EXPECT_EQ(expectedCase, app::kCaseCount + 1);
    }
    EXPECT_EQ(versions.size(), 2u) << "each set has a version of its own";
}

TEST_F(WebPackerTest, WritesTheSameBytesOnASecondRun) {
    TempFolder again;
    // The same pack goes to a different output folder, so equal output and equal files also show
    // that the output folder's path gets into neither.
    const ProgramRun run = runPacker(output->pack, again.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, output->run.output);
    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(output->out)) {
        const std::string name = entry.path().filename().string();
        written.insert(name);
        // A file that the second run did not write reads as empty and so differs from the first
        // run's.
        EXPECT_EQ(readBytes(again.path() / name), readBytes(entry.path())) << name;
    }
    const std::vector<std::string> packages = everyPackageName();
    std::set<std::string> expected(packages.begin(), packages.end());
    expected.insert("packages.json");
    // The first run's folder must hold the packages of both sets and the page's list, and nothing
    // else such as a temporary file left behind.
    EXPECT_EQ(written, expected);
}

// A pack drawn at the design size alone still gets its whole 2x set, each package holding what
// its design-size one does, with one line saying so.
TEST(WebPacker, GivesAPackWithoutA2xFolderA2xSetOfItsOwnPicturesAndSaysSoOnce) {
    TempFolder folder;
    const fs::path pack = folder.path() / "pack";
    fs::create_directories(pack);
    for (const std::string& file : namesOfPack()) {
        // All files are linked as they are, including the one that the suite's own pack replaces
        // with a made-up picture, and no 2x folder is made.
        fs::create_symlink(kPack / file, pack / file);
    }
    const ProgramRun run = runPacker(pack, folder.path() / "out");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("no picture of twice the pixels"), std::string::npos) << run.output;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the output begins with the line.
    EXPECT_EQ(
        run.output.rfind(pack.string() + " has no 2x/ folder; the 2x packages hold the design-size pictures\n", 0), 0u)
        << run.output;
    for (const std::string& name : packageNames()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto files = engine::pack::readPackage(readBytes(folder.path() / "out" / name), error);
        const auto sharp = engine::pack::readPackage(readBytes(folder.path() / "out" / sharpPackage(name)), error);
        ASSERT_TRUE(files && sharp) << error;
        // Checked before the loop, which uses one index for both lists. The loop also requires the
        // files to be in the same order.
        ASSERT_EQ(files->size(), sharp->size());
        for (std::size_t i = 0; i < files->size(); ++i) {
            EXPECT_EQ((*files)[i].name, (*sharp)[i].name);
            if ((*files)[i].name != engine::pack::kPackageIndexFile) {
                EXPECT_EQ((*files)[i].bytes, (*sharp)[i].bytes) << (*files)[i].name;
            }
        }
    }
}

// A run that cannot be done, in a folder of its own.
struct Failure {
    // Becomes the last part of the test's name, so it may hold only letters and digits and must
    // differ from row to row.
    const char* name;
    // The arguments, given the run's folder.
    std::function<std::string(const fs::path&)> arguments;
    // In the rows below, 1 is for a run whose arguments are well formed but which cannot be done,
    // and 2 is for arguments that are themselves wrong, which are answered with the usage line.
    int status;
    // Words its one line must hold.
    const char* message;
};
// Google Test finds this by its name and uses it to print the row in a failure message, where it
// would otherwise show the raw bytes of the struct.
void PrintTo(const Failure& row, std::ostream* out) { *out << row.name; }

class WebPackerFailureTest : public testing::TestWithParam<Failure> {};

TEST_P(WebPackerFailureTest, ExitsWithItsStatusAndOneLineSayingWhy) {
    TempFolder folder;
    // The row's function runs here, inside the test, so the files it makes land in this test's own
    // folder and exist before the program starts.
    const ProgramRun run = runProgram(CASEBOOK_WEBPACK, GetParam().arguments(folder.path()));
    EXPECT_EQ(run.status, GetParam().status) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // The page's list must not be there after a failed run, or a page could be led to packages
    // that were never finished.
    EXPECT_FALSE(fs::exists(folder.path() / "out" / "packages.json"));
}

// A pack of one picture, SplashScreen.png, and `extra` made in it.
fs::path smallPack(const fs::path& folder, const std::function<void(const fs::path&)>& extra) {
    // One picture is too few for the menu, so each run on this pack fails in the end. A row that
    // adds something else wrong relies on the packager reporting that first, as only one line may
    // be printed.
    const fs::path pack = folder / "pack";
    fs::create_directories(pack);
    fs::copy_file(kPack / "SplashScreen.png", pack / "SplashScreen.png");
    extra(pack);
    return pack;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WebPackerFailureTest,
    testing::Values(
        Failure{"NoAssetsFolder",
                [](const fs::path& f) { return "--assets " + quoted(f / "none") + " --out " + quoted(f / "out"); }, 1,
                "no assets folder at"},
        Failure{"AnOutputFolderUnderAFile",
                [](const fs::path& f) {
                    // With a plain file where a parent folder would have to be, the output folder
                    // cannot be made. The stream is a temporary, so the file is closed and written
                    // before the program runs.
                    std::ofstream(f / "file") << "x";
                    return "--assets " + quoted(kPack) + " --out " + quoted(f / "file" / "out");
                },
                1, "cannot make the output folder"},
        Failure{"AFolderInThePack",
                [](const fs::path& f) {
                    const fs::path pack = smallPack(f, [](const fs::path& p) { fs::create_directory(p / "sub"); });
                    return "--assets " + quoted(pack) + " --out " + quoted(f / "out");
                },
                1, "sub in"},
        Failure{"AFolderInThe2xFolder",
                [](const fs::path& f) {
                    const fs::path pack =
                        smallPack(f, [](const fs::path& p) { fs::create_directories(p / "2x" / "3x"); });
                    return "--assets " + quoted(pack) + " --out " + quoted(f / "out");
                },
                1, "3x in"},
        Failure{"APackWithoutTheMenuPictures",
                [](const fs::path& f) {
                    // Nothing is added: the splash picture alone leaves the menu's pictures
                    // missing, which is the failure wanted.
                    const fs::path pack = smallPack(f, [](const fs::path&) {});
                    return "--assets " + quoted(pack) + " --out " + quoted(f / "out");
                },
                1, "the splash or the menu shows"},
        Failure{"APackHoldingAFileNamedLikeTheIndex",
                [](const fs::path& f) {
                    // Opening the stream and dropping it leaves an empty file; the name alone must
                    // be enough for the packager to refuse the pack.
                    const fs::path pack = smallPack(f, [](const fs::path& p) { std::ofstream(p / "packages.index"); });
                    return "--assets " + quoted(pack) + " --out " + quoted(f / "out");
                },
                1, "the name of the packages' own index"},
        Failure{"NoOutputFolderGiven", [](const fs::path&) { return "--assets " + quoted(kPack); }, 2, "usage:"},
        Failure{"AnUnknownArgument",
                [](const fs::path& f) { return "--assets " + quoted(kPack) + " --out " + quoted(f) + " --zip"; }, 2,
                "usage:"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
