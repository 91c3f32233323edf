// Where the packager puts each file, on a small made-up pack, and the lists it refuses; and the
// manifest: its version, which must change with any package, and its text.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Credits.h"
#include "app/WindowIcon.h"
#include "web/tools/PackPlan.h"
#include "web/tools/PackageManifest.h"
#include "web/tools/SharpPictures.h"

namespace tests {
namespace {

// The splash shows splash.png; the menu menu.png, front.png and mapped.png; the map map.png and
// mapped.png; case 1 one.png, both.png, front.png and onmap.png; case 2 both.png, two.png and
// onmap.png; case 3 both.png; case 21 last.png and tap.mp3.
web::tools::PictureUse madeUpUse() {
    web::tools::PictureUse use;
    // The lists overlap on purpose, since each overlap exercises one rule of the plan: front.png
    // belongs to the menu and case 1, mapped.png to the menu and the map, onmap.png to the map and
    // two cases, and both.png to three cases.
    use.firstScreens = {"splash.png", "menu.png", "front.png", "mapped.png"};
    use.map = {"map.png", "mapped.png", "onmap.png"};
    use.cases[1] = {"one.png", "both.png", "front.png", "onmap.png"};
    use.cases[2] = {"both.png", "two.png", "onmap.png"};
    use.cases[3] = {"both.png"};
    // A case's list may name a sound as well as pictures. The jump from case 3 to case 21 brings
    // in a two-digit number, beside the zero-padded names such as case01.pack.
    use.cases[21] = {"last.png", "tap.mp3"};
    return use;
}

TEST(PackPlan, PutsEachFileInThePackageOfTheFirstRuleThatFits) {
    struct Row {
        const char* name;
        const char* file;
        std::string package;
    };
    // The expected packages show which rule wins. The first screens come before everything, so
    // front.png is in the boot package although case 1 uses it too. Next comes the common package,
    // for the map's files, for files of several cases and for sounds, so tap.mp3 lands there
    // although case 21 alone names it. A file that one case alone shows goes into that case's
    // package. A file no list names is in the boot package unless it is a sound.
    const std::vector<Row> rows = {
        {"TheSplashsPicture", "splash.png", "boot.pack"},
        {"TheMenusPicture", "menu.png", "boot.pack"},
        {"APictureOfTheMenuAndACase", "front.png", "boot.pack"},
        {"APictureOfTheMenuAndTheMap", "mapped.png", "boot.pack"},
        {"TheFont", "Marker Felt.ttf", "boot.pack"},
        {"TheFontsLicence", "Marker Felt LICENSE.txt", "boot.pack"},
        {"AParticleList", "star.plist", "boot.pack"},
        {"APictureNoListNames", "spark.png", "boot.pack"},
        {"TheMapsPicture", "map.png", "common.pack"},
        {"APictureOfTheMapAndTwoCases", "onmap.png", "common.pack"},
        {"APictureTwoCasesShare", "both.png", "common.pack"},
        {"ASound", "music.mp3", "common.pack"},
        {"ASoundAListNamesForOneCase", "tap.mp3", "common.pack"},
        {"APictureOfCase1Alone", "one.png", "case01.pack"},
        {"APictureOfCase2Alone", "two.png", "case02.pack"},
        {"APictureOfCase21Alone", "last.png", "case21.pack"},
    };
    // The pack is built from the rows, and a plan is refused when a list names a file the pack
    // lacks. A file added to madeUpUse() therefore needs a row here as well.
    std::vector<std::string> pack;
    for (const Row& row : rows) {
        pack.push_back(row.file);
    }
    // The desktop window's icon goes into no package.
    pack.push_back(app::kWindowIconFile);
    // The credits are the second file that must stay out of the plan: the pack has 18 files and
    // the plan 16.
    pack.push_back(app::kCreditsFile);
    std::string error;
    const std::optional<engine::pack::PackageIndex> plan = web::tools::planPackages(pack, madeUpUse(), error);
    ASSERT_TRUE(plan.has_value()) << error;
    // An equal size, with each row found below, leaves no room for an entry that no row expects.
    EXPECT_EQ(plan->size(), rows.size());
    EXPECT_EQ(plan->count(app::kWindowIconFile), 0u);
    EXPECT_EQ(plan->count(app::kCreditsFile), 0u) << "the credits are served beside the page";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // This check ends the test when the plan lacks the file, so at() is reached only for a
        // file that is there.
        ASSERT_EQ(plan->count(row.file), 1u) << row.file;
        EXPECT_EQ(plan->at(row.file), row.package) << row.file;
    }
}

TEST(PackPlan, NamesThePackagesEachScreenNeedsBesideTheBootPackageTheCommonOneFirst) {
    // Every file of madeUpUse() is present, as the plan requires; loose.png is the one that no
    // list names.
    const std::vector<std::string> pack = {"splash.png", "menu.png", "front.png", "mapped.png", "map.png", "onmap.png",
                                           "both.png",   "one.png",  "two.png",   "last.png",   "tap.mp3", "loose.png"};
    std::string error;
    const web::tools::PictureUse use = madeUpUse();
    const std::optional<engine::pack::PackageIndex> plan = web::tools::planPackages(pack, use, error);
    ASSERT_TRUE(plan.has_value()) << error;
    struct Row {
        const char* name;
        std::set<std::string> pictures;
        std::vector<std::string> needed;
    };
    // Case 1 traced: one.png is in case01.pack, both.png and onmap.png in common.pack, and
    // front.png in boot.pack. The boot package is left out, common.pack is named once for its two
    // pictures, and the answer is common.pack, then case01.pack. Sorting by name alone would put
    // case01.pack first, so the common package's place is a rule of its own.
    const std::vector<Row> rows = {
        {"TheMapsPicturesTheMenuHasNot", use.map, {"common.pack"}},
        {"ACaseWithPicturesOfItsOwn", use.cases[1], {"common.pack", "case01.pack"}},
        {"ACaseWithSharedPicturesAlone", use.cases[3], {"common.pack"}},
        {"ACaseWhoseSoundIsCommon", use.cases[21], {"common.pack", "case21.pack"}},
        {"PicturesOfTheBootPackageAlone", use.firstScreens, {}},
        {"APictureOfTwoCasesOwnPackages", {"two.png", "one.png"}, {"case01.pack", "case02.pack"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The vectors are compared in order, so the right packages in the wrong order fail too.
        EXPECT_EQ(web::tools::packagesNeeded(row.pictures, *plan), row.needed);
    }
}

TEST(PackPlan, RefusesListsThatNameAFileThePackHasNot) {
    // Exactly the files that madeUpUse() names, so taking any one away must make the plan fail.
    const std::vector<std::string> whole = {"splash.png", "menu.png", "front.png", "mapped.png", "map.png", "onmap.png",
                                            "one.png",    "both.png", "two.png",   "last.png",   "tap.mp3"};
    struct Row {
        const char* name;
        const char* gone;
        const char* reason;
    };
    // Each file taken away here is named by a single list, so only one reason can fit. A shared
    // file such as both.png would be missed by several lists at once.
    const std::vector<Row> rows = {
        {"NoSplashPicture", "splash.png", "the splash or the menu shows splash.png"},
        {"NoMenuPicture", "menu.png", "the splash or the menu shows menu.png"},
        {"NoMapPicture", "map.png", "the level map shows map.png"},
        {"NoPictureOfCase2", "two.png", "case 2 shows two.png"},
        {"NoPictureOfCase21", "last.png", "case 21 shows last.png"},
    };
    std::string error;
    // The whole pack must be accepted first; otherwise the refusals below could have some cause
    // other than the file taken away.
    ASSERT_TRUE(web::tools::planPackages(whole, madeUpUse(), error).has_value()) << error;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> pack;
        std::copy_if(whole.begin(), whole.end(), std::back_inserter(pack),
                     [&](const std::string& file) { return file != row.gone; });
        // Cleared for each row, so that a message left by the row before cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(web::tools::planPackages(pack, madeUpUse(), error).has_value());
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
}

using web::tools::BuiltPackage;
using web::tools::PackageKind;

TEST(PackageManifest, TheVersionChangesWithAnyPackagesNameOrBytes) {
    // The base that each row below departs from in one respect. The order of the packages is part
    // of it.
    const std::vector<BuiltPackage> base = {{"boot.pack", PackageKind::Boot, 0, 1, "abc"},
                                            {"common.pack", PackageKind::Common, 0, 1, "fg"},
                                            {"case01.pack", PackageKind::Case, 1, 1, "de"}};
    const std::string version = web::tools::contentVersion(base);
    // A version is 16 lower-case hexadecimal digits: the search for any other character must find
    // none.
    EXPECT_EQ(version.size(), 16u);
    EXPECT_EQ(version.find_first_not_of("0123456789abcdef"), std::string::npos) << version;

    struct Row {
        const char* name;
        std::vector<BuiltPackage> packages;
    };
    // Two rows guard the borders between fields. Moving the "c" from the boot package to the
    // common one leaves the joined bytes "abcfgde" as they were, and "boot.packa" with "bc" joins
    // to the same text as "boot.pack" with "abc". A version taken over plain joined text would
    // miss both changes.
    const std::vector<Row> rows = {
        {"OneByteChanged",
         {{"boot.pack", PackageKind::Boot, 0, 1, "abd"},
          {"common.pack", PackageKind::Common, 0, 1, "fg"},
          {"case01.pack", PackageKind::Case, 1, 1, "de"}}},
        {"OneByteOfTheCommonPackageChanged",
         {{"boot.pack", PackageKind::Boot, 0, 1, "abc"},
          {"common.pack", PackageKind::Common, 0, 1, "fh"},
          {"case01.pack", PackageKind::Case, 1, 1, "de"}}},
        {"ARenamedPackage",
         {{"boot.pack", PackageKind::Boot, 0, 1, "abc"},
          {"common.pack", PackageKind::Common, 0, 1, "fg"},
          {"case02.pack", PackageKind::Case, 1, 1, "de"}}},
        {"BytesMovedFromOnePackageToTheNext",
         {{"boot.pack", PackageKind::Boot, 0, 1, "ab"},
          {"common.pack", PackageKind::Common, 0, 1, "cfg"},
          {"case01.pack", PackageKind::Case, 1, 1, "de"}}},
        {"ANameRunningIntoItsBytes",
         {{"boot.packa", PackageKind::Boot, 0, 1, "bc"},
          {"common.pack", PackageKind::Common, 0, 1, "fg"},
          {"case01.pack", PackageKind::Case, 1, 1, "de"}}},
        {"ThePackagesSwapped",
         {{"boot.pack", PackageKind::Boot, 0, 1, "abc"},
          {"case01.pack", PackageKind::Case, 1, 1, "de"},
          {"common.pack", PackageKind::Common, 0, 1, "fg"}}},
        {"NoCommonPackage",
         {{"boot.pack", PackageKind::Boot, 0, 1, "abc"}, {"case01.pack", PackageKind::Case, 1, 1, "de"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(web::tools::contentVersion(row.packages), version);
    }
    // The same packages must give the same version again, so it may not depend on the calls made
    // in between.
    EXPECT_EQ(web::tools::contentVersion(base), version);
}

TEST(PackageManifest, ListsTheVersionThenEachSetWithItsDensityVersionPackagesAndNeedsInTheOrderGiven) {
    // The packages are out of order on purpose. Boot and common have fields of their own in the
    // text wherever they stand in the list, while the cases keep the order given, here 2 before 1.
    const std::vector<BuiltPackage> design = {
        {"case02.pack", PackageKind::Case, 2, 1, "hij", {"common.pack", "case02.pack"}},
        {"common.pack", PackageKind::Common, 0, 2, "fg"},
        {"case01.pack", PackageKind::Case, 1, 1, "de", {"case01.pack"}},
        {"boot.pack", PackageKind::Boot, 0, 3, "abcd"}};
    const std::vector<BuiltPackage> sharp = {{"boot-2x.pack", PackageKind::Boot, 0, 3, "abcdef"},
                                             {"common-2x.pack", PackageKind::Common, 0, 2, "fgh"},
                                             {"case01-2x.pack", PackageKind::Case, 1, 1, "d", {"case01-2x.pack"}}};
    // The top version covers both sets, design first, so a change in either one changes it. The
    // order matters, as swapping packages gives another version.
    std::vector<BuiltPackage> every = design;
    every.insert(every.end(), sharp.begin(), sharp.end());
    // The text is compared whole, down to its spaces and last line break. The versions are
    // computed rather than written out, so this test checks where they stand and not their values.
    // Each "bytes" is the length of the package's contents: 4 for "abcd".
    const std::string expected =
        "{\n"
        "  \"version\": \"" +
        web::tools::contentVersion(every) +
        "\",\n"
        "  \"sets\": [\n"
        "    {\n"
        "      \"density\": 1,\n"
        "      \"version\": \"" +
        web::tools::contentVersion(design) +
        "\",\n"
        "      \"boot\": {\"file\": \"boot.pack\", \"bytes\": 4},\n"
        "      \"common\": {\"file\": \"common.pack\", \"bytes\": 2},\n"
        "      \"map\": [\"common.pack\"],\n"
        "      \"cases\": [\n"
        "        {\"case\": 2, \"file\": \"case02.pack\", \"bytes\": 3, \"needs\": [\"common.pack\", "
        "\"case02.pack\"]},\n"
        "        {\"case\": 1, \"file\": \"case01.pack\", \"bytes\": 2, \"needs\": [\"case01.pack\"]}\n"
        "      ]\n"
        "    },\n"
        "    {\n"
        "      \"density\": 2,\n"
        "      \"version\": \"" +
        web::tools::contentVersion(sharp) +
        "\",\n"
        "      \"boot\": {\"file\": \"boot-2x.pack\", \"bytes\": 6},\n"
        "      \"common\": {\"file\": \"common-2x.pack\", \"bytes\": 3},\n"
        "      \"map\": [],\n"
        "      \"cases\": [\n"
        "        {\"case\": 1, \"file\": \"case01-2x.pack\", \"bytes\": 1, \"needs\": [\"case01-2x.pack\"]}\n"
        "      ]\n"
        "    }\n"
        "  ]\n"
        "}\n";
    // Each set is given as its density, its packages and the packages the map needs; an empty last
    // list is written as "map": [].
    EXPECT_EQ(web::tools::packagesJson({{1, design, {"common.pack"}}, {2, sharp, {}}}), expected);
}

TEST(SharpPictures, FindsEachPicturesWebpElseItsPngAndListsThePicturesWithoutAndTheFilesNoPictureUses) {
    // The first list is the pack, the second the sharper files. For c.png both forms exist: the
    // WebP is taken and the PNG counts as unused. A sharper hint.plist is unused although the pack
    // has that name, because only pictures are matched, and a.jpg is no substitute for a.png.
    const web::tools::SharpPictures found =
        web::tools::findSharpPictures({"b.png", "a.png", "c.png", "d.png", "hint.plist", "tap.mp3", "Marker Felt.ttf"},
                                      {"a.webp", "b.png", "c.webp", "c.png", "e.webp", "hint.plist", "a.jpg"});
    const std::map<std::string, std::string> files = {
        {"a.png", "2x/a.webp"}, {"b.png", "2x/b.png"}, {"c.png", "2x/c.webp"}};
    EXPECT_EQ(found.files, files);
    // Only pictures can be missing: the sound, the font and the plist have no sharper file either,
    // yet are not listed.
    EXPECT_EQ(found.missing, (std::vector<std::string>{"d.png"}));
    // Expected in alphabetical order, not in the order given, where e.webp came before a.jpg.
    EXPECT_EQ(found.unused, (std::vector<std::string>{"a.jpg", "c.png", "e.webp", "hint.plist"}));
}

TEST(SharpPictures, NamesThe2xPackagesWithTheirDensityBeforeTheExtension) {
    EXPECT_EQ(web::tools::packageAtDensity("boot.pack", 1), "boot.pack");
    EXPECT_EQ(web::tools::packageAtDensity("boot.pack", 2), "boot-2x.pack");
    EXPECT_EQ(web::tools::packageAtDensity("case07.pack", 2), "case07-2x.pack");
}

TEST(SharpPictures, PlacesEachSharperFileInThe2xPackageOfItsPicturesPackageAndEveryOtherFileAsItIs) {
    std::string error;
    const std::vector<std::string> pack = {"splash.png", "menu.png",  "front.png", "mapped.png",
                                           "map.png",    "onmap.png", "one.png",   "both.png",
                                           "two.png",    "last.png",  "tap.mp3",   "hint.plist"};
    const std::optional<engine::pack::PackageIndex> plan = web::tools::planPackages(pack, madeUpUse(), error);
    ASSERT_TRUE(plan) << error;
    const web::tools::SharpPictures sharp =
        web::tools::findSharpPictures(pack, {"splash.webp", "one.png", "both.webp", "onmap.webp"});
    // The 2x plan is complete in itself, with twelve entries for the twelve files of the pack. The
    // four with a sharper file go under its 2x/ name, and the other eight keep their own. So
    // splash.png of boot.pack becomes 2x/splash.webp of boot-2x.pack, while menu.png only changes
    // package.
    const engine::pack::PackageIndex expected = {
        {"2x/splash.webp", "boot-2x.pack"}, {"menu.png", "boot-2x.pack"},       {"front.png", "boot-2x.pack"},
        {"mapped.png", "boot-2x.pack"},     {"map.png", "common-2x.pack"},      {"2x/onmap.webp", "common-2x.pack"},
        {"2x/one.png", "case01-2x.pack"},   {"2x/both.webp", "common-2x.pack"}, {"two.png", "case02-2x.pack"},
        {"last.png", "case21-2x.pack"},     {"tap.mp3", "common-2x.pack"},      {"hint.plist", "boot-2x.pack"}};
    EXPECT_EQ(web::tools::planAtDensity(*plan, sharp.files, 2), expected);
}

TEST(SharpPictures, PlacesEachDesignSizePictureUnderItsPackagedNameInItsOwnPackage) {
    std::string error;
    const std::vector<std::string> pack = {"splash.png", "menu.png",  "front.png", "mapped.png",
                                           "map.png",    "onmap.png", "one.png",   "both.png",
                                           "two.png",    "last.png",  "tap.mp3",   "hint.plist"};
    const std::optional<engine::pack::PackageIndex> plan = web::tools::planPackages(pack, madeUpUse(), error);
    ASSERT_TRUE(plan) << error;
    // Here two.png maps to its own name: a picture may stay as it is and must still be in the
    // plan.
    const std::map<std::string, std::string> lean = {
        {"splash.png", "splash.webp"}, {"one.png", "one.webp"}, {"two.png", "two.png"}, {"map.png", "map.webp"}};
    engine::pack::PackageIndex expected = *plan;
    for (const auto& [picture, packaged] : lean) {
        // The package is copied out before its entry is erased. Erasing must also come before
        // adding: for two.png the old and new names are equal, and the other order would end by
        // removing the entry.
        const std::string package = expected.at(picture);
        expected.erase(picture);
        expected.emplace(packaged, package);
    }
    EXPECT_EQ(web::tools::planAtDensity(*plan, lean, 1), expected);
    // The expected plan is derived from the plan under test, so these two lines pin it to packages
    // written out by hand.
    EXPECT_EQ(expected.at("splash.webp"), "boot.pack");
    EXPECT_EQ(expected.at("one.webp"), "case01.pack");
}

}  // namespace
}  // namespace tests
