// The pack as its packages arrive: files appear package by package, the index says where the rest
// will come from, and a package that cannot be taken whole leaves nothing behind.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/pack/Package.h"
#include "engine/pack/PackageAssets.h"
#include "engine/pack/PackageIndex.h"

namespace tests {
namespace {

using engine::pack::PackageAssets;
using engine::pack::writePackage;

// Builds small packages in memory and adds them to a PackageAssets, then asks which files it holds
// and where the others will come from. The index below maps each file to its package and travels
// as a file inside the boot package, so adding that package sets it. Each test starts with its own
// empty PackageAssets, and most add the boot package first. Refusals are table rows, run by one
// test that also checks that a failed add left the files and the index as they were.
const std::string kIndex = engine::pack::writePackageIndex({{"MainBG.png", "boot.pack"},
                                                            {"Marker Felt.ttf", "boot.pack"},
                                                            {"Hb_Background1.png", "case01.pack"},
                                                            {"Hb_Background2.png", "case02.pack"}});

// A boot package with the index above, and the two case packages it names.
std::string bootPackage() {
    return writePackage(
        {{"MainBG.png", "menu"}, {"Marker Felt.ttf", "font"}, {engine::pack::kPackageIndexFile, kIndex}});
}
std::string case1Package() { return writePackage({{"Hb_Background1.png", "one"}}); }
std::string case2Package() { return writePackage({{"Hb_Background2.png", "two"}}); }

// ASSERT_TRUE needs a function returning void, and its failure leaves just this helper, so the
// test goes on to its next check.
void addOrFail(PackageAssets& assets, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(assets.add(bytes, error)) << error;
}

TEST(PackageAssets, HoldsNothingAndKnowsNoPackageBeforeTheFirst) {
    const PackageAssets assets;
    EXPECT_FALSE(assets.has("MainBG.png"));
    EXPECT_EQ(assets.read("MainBG.png"), std::nullopt);
    EXPECT_EQ(assets.packageOf("Hb_Background1.png"), std::nullopt);
}

TEST(PackageAssets, ReadsTheBootFilesAndNamesThePackagesOfTheOthers) {
    PackageAssets assets;
    addOrFail(assets, bootPackage());
    EXPECT_EQ(assets.read("MainBG.png"), "menu");
    EXPECT_EQ(assets.read("Marker Felt.ttf"), "font");
    EXPECT_TRUE(assets.has("Marker Felt.ttf"));

    // In the index but not added yet: the file cannot be read, and packageOf names the package to
    // wait for.
    EXPECT_FALSE(assets.has("Hb_Background1.png"));
    EXPECT_EQ(assets.read("Hb_Background1.png"), std::nullopt);
    EXPECT_EQ(assets.packageOf("Hb_Background1.png"), "case01.pack");
    EXPECT_EQ(assets.packageOf("Hb_Background2.png"), "case02.pack");
    // Here already, and in no package at all.
    EXPECT_EQ(assets.packageOf("MainBG.png"), std::nullopt);
    // Not in the index either. An empty answer covers both cases, and has() tells them apart.
    EXPECT_EQ(assets.packageOf("Hb_Background3.png"), std::nullopt);
}

TEST(PackageAssets, ACasePackageBringsItsFilesWhichThenNeedNoPackage) {
    PackageAssets assets;
    addOrFail(assets, bootPackage());
    addOrFail(assets, case2Package());
    EXPECT_EQ(assets.read("Hb_Background2.png"), "two");
    EXPECT_EQ(assets.packageOf("Hb_Background2.png"), std::nullopt);
    EXPECT_EQ(assets.packageOf("Hb_Background1.png"), "case01.pack");
    EXPECT_EQ(assets.read("MainBG.png"), "menu");
}

TEST(PackageAssets, AnIndexSetByHandOrCarriedLaterTakesThePlaceOfTheOneBefore) {
    PackageAssets assets;
    assets.setIndex({{"Hb_Background1.png", "early.pack"}});
    EXPECT_EQ(assets.packageOf("Hb_Background1.png"), "early.pack");
    EXPECT_EQ(assets.packageOf("Hb_Background2.png"), std::nullopt);
    // The index inside the package replaces the earlier one whole, so early.pack is gone and
    // Hb_Background2.png, unknown a moment ago, now has a package.
    addOrFail(assets, bootPackage());
    EXPECT_EQ(assets.packageOf("Hb_Background1.png"), "case01.pack");
    // A package without an index leaves the one in place.
    addOrFail(assets, case1Package());
    EXPECT_EQ(assets.packageOf("Hb_Background2.png"), "case02.pack");
    // An empty index clears the old one instead of merging with it: Hb_Background2.png is not
    // here, and nothing names its package any more.
    assets.setIndex({});
    EXPECT_EQ(assets.packageOf("Hb_Background2.png"), std::nullopt);
}

// One package that add must refuse. The name becomes part of the test's name, so it holds letters
// and digits without spaces and differs from row to row.
struct Refused {
    const char* name;
    // Offered once the boot package is in.
    std::function<std::string()> bytes;
    // Words the reason must hold.
    const char* reason;
};
// googletest finds this by the type of its argument and prints the row's name in place of its raw
// bytes.
void PrintTo(const Refused& row, std::ostream* out) { *out << row.name; }

class PackageAssetsRefusalTest : public testing::TestWithParam<Refused> {};

TEST_P(PackageAssetsRefusalTest, TakesNoFileOfThePackageAndKeepsTheIndex) {
    PackageAssets assets;
    addOrFail(assets, bootPackage());
    std::string error;
    EXPECT_FALSE(assets.add(GetParam().bytes(), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;

    // Some rows put this new file before the entry that fails, so a package taken file by file
    // would leave it behind.
    EXPECT_FALSE(assets.has("Hb_Background1.png"));
    EXPECT_EQ(assets.packageOf("Hb_Background1.png"), "case01.pack");
    EXPECT_EQ(assets.read("MainBG.png"), "menu");
    // The case package still goes in whole afterwards.
    addOrFail(assets, case1Package());
    EXPECT_EQ(assets.read("Hb_Background1.png"), "one");
}

// The cut copy keeps 20 bytes: 12 of header, 4 of name length and 4 of the name, so the length of
// 18 runs past the end. The boot package offered again fails on MainBG.png. The last row's package
// is well formed in itself, but its index line has no space between package and file, and that
// refuses Hb_Background1.png along with it.
INSTANTIATE_TEST_SUITE_P(
    Packages, PackageAssetsRefusalTest,
    testing::Values(Refused{"NotAPackage", [] { return std::string("CBPX"); }, "does not begin with \"CBPK\""},
                    Refused{"ACutShortPackage", [] { return case1Package().substr(0, 20); }, "runs past the end"},
                    Refused{"TheBootPackageAgain", bootPackage, "\"MainBG.png\" is here already"},
                    Refused{"ANewFileBesideOneHereAlready",
                            [] {
                                return writePackage({{"Hb_Background1.png", "one"}, {"Marker Felt.ttf", "again"}});
                            },
                            "\"Marker Felt.ttf\" is here already"},
                    Refused{"AnIndexThatCannotBeRead",
                            [] {
                                return writePackage({{"Hb_Background1.png", "one"},
                                                     {engine::pack::kPackageIndexFile, "case01.pack\n"}});
                            },
                            "packages.index: line 1: no space"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackageAssets, AFileItsPackageCameWithoutIsMissingNotComing) {
    PackageAssets assets;
    addOrFail(assets, bootPackage());
    EXPECT_EQ(assets.packageOf("Hb_Background1.png"), "case01.pack");
    EXPECT_TRUE(assets.arriving("Hb_Background1.png"));
    // Case 1's package as a broken build might cut it: another of its files, not this one.
    const std::string index = engine::pack::writePackageIndex({{"MainBG.png", "boot.pack"},
                                                               {"Marker Felt.ttf", "boot.pack"},
                                                               {"Hb_Background1.png", "case01.pack"},
                                                               {"Hb_Object1.png", "case01.pack"},
                                                               {"Hb_Background2.png", "case02.pack"}});
    // add is given no package name, so it is the index that ties Hb_Object1.png to case01.pack,
    // and having that file means the package has come. Hb_Background1.png, listed under the same
    // package, can then no longer be expected, and packageOf and arriving stop pointing to it.
    PackageAssets cut;
    addOrFail(cut, engine::pack::writePackage({{"MainBG.png", "menu"}, {engine::pack::kPackageIndexFile, index}}));
    addOrFail(cut, engine::pack::writePackage({{"Hb_Object1.png", "object"}}));
    EXPECT_EQ(cut.packageOf("Hb_Background1.png"), std::nullopt);
    EXPECT_FALSE(cut.arriving("Hb_Background1.png"));
    EXPECT_EQ(cut.read("Hb_Background1.png"), std::nullopt);
    EXPECT_TRUE(cut.arriving("Hb_Background2.png")) << "case 2's package has not come yet";
}

}  // namespace
}  // namespace tests
