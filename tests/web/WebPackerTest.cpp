// The packager run as a program on the build's own asset pack: how it cuts the pack, what the
// page's list of packages says, that it writes the same bytes every run, and how it fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "engine/Log.h"
#include "engine/pack/Package.h"
#include "engine/pack/PackageAssets.h"
#include "engine/pack/PackageIndex.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

const fs::path kPack{CASEBOOK_ASSETS_DIR};

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

ProgramRun runPacker(const fs::path& assets, const fs::path& out) {
    return runProgram(CASEBOOK_WEBPACK, "--assets " + quoted(assets) + " --out " + quoted(out));
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string casePackage(int n) { return engine::format("case%02d.pack", n); }

std::vector<std::string> packageNames() {
    std::vector<std::string> names = {"boot.pack"};
    for (int n = 1; n <= app::kCaseCount; ++n) {
        names.push_back(casePackage(n));
    }
    return names;
}

// Each case's pictures and those of the screens before the cases, as the scenes list them.
std::set<std::string> caseShows(int n) {
    std::set<std::string> pictures;
    for (const std::vector<std::string>& scene : {scenes::PlayArea::pictures(n), scenes::PuzzleView::pictures(n)}) {
        pictures.insert(scene.begin(), scene.end());
    }
    return pictures;
}
std::set<std::string> bootScreensShow() {
    std::set<std::string> pictures;
    for (const std::vector<std::string>& screen :
         {scenes::SplashScreen::pictures(), scenes::MainScreen::pictures(), scenes::LevelScreen::pictures()}) {
        pictures.insert(screen.begin(), screen.end());
    }
    return pictures;
}

// One run of the packager on the pack, shared by the suite, its packages read back.
class WebPackerTest : public testing::Test {
protected:
    struct Output {
        TempFolder folder;
        ProgramRun run;
        std::map<std::string, std::vector<engine::pack::PackagedFile>> packages;
    };

    static void SetUpTestSuite() {
        output = std::make_unique<Output>();
        output->run = runPacker(kPack, output->folder.path());
        for (const std::string& name : packageNames()) {
            std::string error;
            std::optional<std::vector<engine::pack::PackagedFile>> files =
                engine::pack::readPackage(readBytes(output->folder.path() / name), error);
            if (files) {
                output->packages[name] = std::move(*files);
            }
        }
    }
    static void TearDownTestSuite() { output.reset(); }

    void SetUp() override {
        ASSERT_EQ(output->run.status, 0) << output->run.output;
        ASSERT_EQ(output->packages.size(), packageNames().size()) << "a package cannot be read";
    }

    static std::set<std::string> namesIn(const std::string& package) {
        std::set<std::string> names;
        for (const engine::pack::PackagedFile& file : output->packages.at(package)) {
            names.insert(file.name);
        }
        return names;
    }

    static std::unique_ptr<Output> output;
};
std::unique_ptr<WebPackerTest::Output> WebPackerTest::output;

TEST_F(WebPackerTest, PrintsALinePerPackageWithItsFilesAndBytes) {
    std::string expected;
    for (const std::string& name : packageNames()) {
        expected += engine::format("%s: %zu files, %ju bytes\n", name.c_str(), output->packages.at(name).size(),
                                   static_cast<std::uintmax_t>(fs::file_size(output->folder.path() / name)));
    }
    EXPECT_EQ(output->run.output, expected);
}

TEST_F(WebPackerTest, PutsEveryPackFileWhollyInExactlyOnePackage) {
    std::map<std::string, int> copies;
    for (const auto& [package, files] : output->packages) {
        for (const engine::pack::PackagedFile& file : files) {
            if (package == "boot.pack" && file.name == engine::pack::kPackageIndexFile) {
                continue;
            }
            ++copies[file.name];
            EXPECT_EQ(file.bytes, readBytes(kPack / file.name)) << file.name << " in " << package;
        }
    }
    std::map<std::string, int> expected;
    for (const fs::directory_entry& entry : fs::directory_iterator(kPack)) {
        expected[entry.path().filename().string()] = 1;
    }
    EXPECT_EQ(copies, expected);
}

TEST_F(WebPackerTest, PutsThePicturesOfTheSplashTheMenuAndTheMapInTheBootPackage) {
    const std::set<std::string> boot = namesIn("boot.pack");
    for (const std::string& picture : bootScreensShow()) {
        EXPECT_EQ(boot.count(picture), 1u) << picture;
    }
}

TEST_F(WebPackerTest, GivesEachCaseItsPicturesFromTheBootPackageOrItsOwn) {
    const std::set<std::string> boot = namesIn("boot.pack");
    for (int n = 1; n <= app::kCaseCount; ++n) {
        const std::set<std::string> own = namesIn(casePackage(n));
        for (const std::string& picture : caseShows(n)) {
            EXPECT_TRUE(boot.count(picture) == 1 || own.count(picture) == 1) << "case " << n << ": " << picture;
        }
    }
}

TEST_F(WebPackerTest, KeepsInACasePackageOnlyWhatNoOtherScreenShowsAndTheCaseBackgroundAmongIt) {
    const std::set<std::string> before = bootScreensShow();
    for (int n = 1; n <= app::kCaseCount; ++n) {
        SCOPED_TRACE(n);
        const std::set<std::string> own = namesIn(casePackage(n));
        EXPECT_EQ(own.count(engine::format("Hb_Background%d.png", n)), 1u);
        for (const std::string& file : own) {
            EXPECT_EQ(caseShows(n).count(file), 1u) << file << " is not a picture of the case";
            EXPECT_EQ(before.count(file), 0u) << file << " is shown before any case";
            for (int other = 1; other <= app::kCaseCount; ++other) {
                EXPECT_TRUE(other == n || caseShows(other).count(file) == 0) << file << " is shown in case " << other;
            }
        }
    }
}

TEST_F(WebPackerTest, TheBootPackagesIndexLeadsToEveryOtherFileUntilItsPackageIsIn) {
    engine::pack::PackageAssets assets;
    std::string error;
    ASSERT_TRUE(assets.add(readBytes(output->folder.path() / "boot.pack"), error)) << error;
    for (int n = 1; n <= app::kCaseCount; ++n) {
        for (const std::string& file : namesIn(casePackage(n))) {
            EXPECT_FALSE(assets.has(file)) << file;
            EXPECT_EQ(assets.packageOf(file), casePackage(n)) << file;
        }
    }
    for (int n = 1; n <= app::kCaseCount; ++n) {
        ASSERT_TRUE(assets.add(readBytes(output->folder.path() / casePackage(n)), error)) << error;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(kPack)) {
        const std::string file = entry.path().filename().string();
        EXPECT_EQ(assets.read(file), readBytes(entry.path())) << file;
        EXPECT_EQ(assets.packageOf(file), std::nullopt) << file;
    }
    EXPECT_EQ(assets.packageOf("Hb_Background22.png"), std::nullopt);
}

TEST_F(WebPackerTest, ListsForThePageTheBootPackageThenEveryCaseWithItsSize) {
    const std::string json = readBytes(output->folder.path() / "packages.json");
    const auto bytesOf = [](const std::string& name) { return fs::file_size(output->folder.path() / name); };

    std::smatch version;
    ASSERT_TRUE(std::regex_search(json, version, std::regex("\"version\": \"([0-9a-f]{16})\""))) << json;
    std::smatch boot;
    ASSERT_TRUE(std::regex_search(json, boot, std::regex(R"re("boot": \{"file": "boot.pack", "bytes": (\d+)\})re")))
        << json;
    EXPECT_EQ(std::stoull(boot[1]), bytesOf("boot.pack"));

    const std::regex caseEntry(R"re(\{"case": (\d+), "file": "([a-z0-9.]+)", "bytes": (\d+)\})re");
    int expectedCase = 1;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), caseEntry); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        EXPECT_EQ(std::stoi(match[1]), expectedCase);
        EXPECT_EQ(match[2], casePackage(expectedCase));
        EXPECT_EQ(std::stoull(match[3]), bytesOf(casePackage(expectedCase)));
        ++expectedCase;
    }
    EXPECT_EQ(expectedCase, app::kCaseCount + 1);
}

TEST_F(WebPackerTest, WritesTheSameBytesOnASecondRun) {
    TempFolder again;
    const ProgramRun run = runPacker(kPack, again.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, output->run.output);
    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(output->folder.path())) {
        const std::string name = entry.path().filename().string();
        written.insert(name);
        EXPECT_EQ(readBytes(again.path() / name), readBytes(entry.path())) << name;
    }
    const std::vector<std::string> packages = packageNames();
    std::set<std::string> expected(packages.begin(), packages.end());
    expected.insert("packages.json");
    EXPECT_EQ(written, expected);
}

// A run that cannot be done, in a folder of its own.
struct Failure {
    const char* name;
    // The arguments, given the run's folder.
    std::function<std::string(const fs::path&)> arguments;
    int status;
    // Words its one line must hold.
    const char* message;
};
void PrintTo(const Failure& row, std::ostream* out) { *out << row.name; }

class WebPackerFailureTest : public testing::TestWithParam<Failure> {};

TEST_P(WebPackerFailureTest, ExitsWithItsStatusAndOneLineSayingWhy) {
    TempFolder folder;
    const ProgramRun run = runProgram(CASEBOOK_WEBPACK, GetParam().arguments(folder.path()));
    EXPECT_EQ(run.status, GetParam().status) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_FALSE(fs::exists(folder.path() / "out" / "packages.json"));
}

// A pack of one picture, SplashScreen.png, and `extra` made in it.
fs::path smallPack(const fs::path& folder, const std::function<void(const fs::path&)>& extra) {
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
        Failure{"APackWithoutTheMenuPictures",
                [](const fs::path& f) {
                    const fs::path pack = smallPack(f, [](const fs::path&) {});
                    return "--assets " + quoted(pack) + " --out " + quoted(f / "out");
                },
                1, "the screens before the cases show"},
        Failure{"APackHoldingAFileNamedLikeTheIndex",
                [](const fs::path& f) {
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
