// The index of which package brings which file: its text, read back, and the lines it refuses.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/pack/PackageIndex.h"

namespace tests {
namespace {

using engine::pack::PackageIndex;

// The entries are given with "Marker Felt.ttf" first and come out with "Hb_Background2.png" first.
// The file name stands last because it may hold spaces: the first space on a line ends the package
// name and the rest is the file.
TEST(PackageIndex, WritesOneLinePerFileInFileOrderWithTheFileNameLast) {
    const PackageIndex index = {{"Marker Felt.ttf", "boot.pack"}, {"Hb_Background2.png", "case02.pack"}};
    EXPECT_EQ(engine::pack::writePackageIndex(index), "case02.pack Hb_Background2.png\nboot.pack Marker Felt.ttf\n");
}

// The name with outer spaces makes a line with two spaces after "case01.pack": the first
// separates, the second belongs to the name. A reader that trimmed its lines would lose it.
TEST(PackageIndex, ReadsBackWhatItWritesSpacesInFileNamesIncluded) {
    const PackageIndex index = {{"Marker Felt.ttf", "boot.pack"},
                                {"Try again.mp3", "boot.pack"},
                                {" leading and trailing ", "case01.pack"},
                                {"Hb_Background21.png", "case21.pack"},
                                {"2x/Hb_Background21.webp", "case21-2x.pack"}};
    std::string error;
    EXPECT_EQ(engine::pack::readPackageIndex(engine::pack::writePackageIndex(index), error), index) << error;
}

// An empty text is a valid index without files, so the result must hold a value and not be
// nullopt.
TEST(PackageIndex, TakesEmptyLinesAndALastLineWithoutItsEnd) {
    std::string error;
    const PackageIndex expected = {{"a.png", "boot.pack"}, {"b c.png", "case03.pack"}};
    EXPECT_EQ(engine::pack::readPackageIndex("\nboot.pack a.png\n\ncase03.pack b c.png", error), expected) << error;
    EXPECT_EQ(engine::pack::readPackageIndex("", error), PackageIndex{}) << error;
}

// A text that must be refused, with part of the message expected for it.
struct BadIndex {
    const char* name;
    const char* text;
    // Words the reason must hold.
    const char* reason;
};
void PrintTo(const BadIndex& row, std::ostream* out) { *out << row.name; }

class PackageIndexRefusalTest : public testing::TestWithParam<BadIndex> {};

TEST_P(PackageIndexRefusalTest, GivesNoIndexAndNamesTheLine) {
    std::string error;
    EXPECT_FALSE(engine::pack::readPackageIndex(GetParam().text, error).has_value());
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, PackageIndexRefusalTest,
    testing::Values(
        BadIndex{"ALineWithoutASpace", "boot.pack a.png\nboot.pack\n", "line 2: no space"},
        BadIndex{"NoPackageName", "boot.pack a.png\n\n a.png\n", "line 3: an empty name"},
        BadIndex{"NoFileName", "boot.pack \n", "line 1: an empty name"},
        BadIndex{"AFileListedTwice", "boot.pack a.png\ncase01.pack a.png\n", "line 2: \"a.png\" is listed twice"},
        BadIndex{"APackageInAFolder", "web/boot.pack a.png\n", "line 1: the name \"web/boot.pack\""},
        BadIndex{"AFileOutsideThePack", "boot.pack ../a.png\n", "line 1: the name \"../a.png\""},
        BadIndex{"APackageInTheSharperPicturesFolder", "2x/boot.pack a.png\n", "line 1: the name \"2x/boot.pack\""},
        BadIndex{"AFileTwoFoldersDown", "boot-2x.pack 2x/2x/a.webp\n", "line 1: the name \"2x/2x/a.webp\""},
        BadIndex{"AWindowsLineEnd", "boot.pack a.png\r\n", "line 1: a name holding a control character"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
