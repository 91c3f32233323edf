// Where the packager puts each file, on a small made-up pack, and the lists it refuses; and the
// manifest's version, which must change with any package.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "web/tools/PackPlan.h"
#include "web/tools/PackageManifest.h"

namespace tests {
namespace {

// The menu shows menu.png and shared.png; case 1 shows one.png, both.png and shared.png; case 2
// both.png and two.png; case 21 last.png.
web::tools::PictureUse madeUpUse() {
    web::tools::PictureUse use;
    use.boot = {"menu.png", "shared.png"};
    use.cases[1] = {"one.png", "both.png", "shared.png"};
    use.cases[2] = {"both.png", "two.png"};
    use.cases[21] = {"last.png"};
    return use;
}

TEST(PackPlan, PutsWhatOneCaseAloneShowsInItsPackageAndEverythingElseInTheBootPackage) {
    const std::vector<std::string> pack = {"both.png", "last.png", "menu.png",        "one.png",   "shared.png",
                                           "two.png",  "tap.mp3",  "Marker Felt.ttf", "star.plist"};
    std::string error;
    const std::optional<engine::pack::PackageIndex> plan = web::tools::planPackages(pack, madeUpUse(), error);
    ASSERT_TRUE(plan.has_value()) << error;
    const engine::pack::PackageIndex expected = {
        {"one.png", "case01.pack"}, {"two.png", "case02.pack"},       {"last.png", "case21.pack"},
        {"both.png", "boot.pack"},  {"shared.png", "boot.pack"},      {"menu.png", "boot.pack"},
        {"tap.mp3", "boot.pack"},   {"Marker Felt.ttf", "boot.pack"}, {"star.plist", "boot.pack"}};
    EXPECT_EQ(*plan, expected);
}

TEST(PackPlan, RefusesListsThatNameAFileThePackHasNot) {
    struct Row {
        const char* name;
        std::vector<std::string> pack;
        const char* reason;
    };
    const std::vector<Row> rows = {
        {"NoMenuPicture",
         {"both.png", "last.png", "one.png", "shared.png", "two.png"},
         "the screens before the cases show menu.png"},
        {"NoPictureOfCase21", {"both.png", "menu.png", "one.png", "shared.png", "two.png"}, "case 21 shows last.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        EXPECT_FALSE(web::tools::planPackages(row.pack, madeUpUse(), error).has_value());
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
}

TEST(PackageManifest, TheVersionChangesWithAnyPackagesNameOrBytes) {
    const std::vector<web::tools::BuiltPackage> base = {{"boot.pack", 0, 1, "abc"}, {"case01.pack", 1, 1, "de"}};
    const std::string version = web::tools::contentVersion(base);
    EXPECT_EQ(version.size(), 16u);
    EXPECT_EQ(version.find_first_not_of("0123456789abcdef"), std::string::npos) << version;

    struct Row {
        const char* name;
        std::vector<web::tools::BuiltPackage> packages;
    };
    const std::vector<Row> rows = {
        {"OneByteChanged", {{"boot.pack", 0, 1, "abd"}, {"case01.pack", 1, 1, "de"}}},
        {"ARenamedPackage", {{"boot.pack", 0, 1, "abc"}, {"case02.pack", 1, 1, "de"}}},
        {"BytesMovedFromOnePackageToTheNext", {{"boot.pack", 0, 1, "ab"}, {"case01.pack", 1, 1, "cde"}}},
        {"ANameRunningIntoItsBytes", {{"boot.packa", 0, 1, "bc"}, {"case01.pack", 1, 1, "de"}}},
        {"ThePackagesSwapped", {{"case01.pack", 1, 1, "de"}, {"boot.pack", 0, 1, "abc"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(web::tools::contentVersion(row.packages), version);
    }
    EXPECT_EQ(web::tools::contentVersion(base), version);
}

}  // namespace
}  // namespace tests
