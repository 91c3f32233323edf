// The catalogue's lists as the generator reads them: what a line says, and a clear refusal,
// naming the file and the line, of one that says it wrongly.

#include "assets/src/PlaceCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

// A catalogue folder with every list present: one target in each place, one thing in the
// common list, and `kitchen.txt` as the test writes it.
class Catalogue {
public:
    explicit Catalogue(const std::string& kitchen) {
        // Going by index over the whole enum gives each place a list file. Only the one named
        // "kitchen" takes the test's text.
        for (std::size_t kind = 0; kind < assetgen::kPlaceKindCount; ++kind) {
            const std::string name(assetgen::listName(static_cast<assetgen::PlaceKind>(kind)));
            write(name + ".txt", name == "kitchen" ? kitchen : "thing | target | lie | 30 | tools/a.svg\n");
        }
        write("common.txt", "# what any room holds\nbox | clutter | row | 40 | ours:book\n");
    }

    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a test reads the folder.
    void write(const std::string& file, const std::string& text) const { std::ofstream(folder_.path() / file) << text; }
    void remove(const std::string& file) const { fs::remove(folder_.path() / file); }
    const fs::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
};

TEST(PlaceCatalogue, ReadsEachFieldOfALine) {
    const Catalogue folder(
        "# a comment line\n\n  ladle |target| hang | 70 | food/ladle.svg   # trailing words\n"
        "jam jar | clutter | row | 40 | ours:vase\n");
    const assetgen::PlaceCatalogue catalogue = assetgen::PlaceCatalogue::read(folder.path());
    const std::vector<assetgen::Thing>& kitchen = catalogue.of(assetgen::PlaceKind::Kitchen);
    // Asserted, not expected, because the lines below index both entries.
    ASSERT_EQ(kitchen.size(), 2u);
    EXPECT_EQ(kitchen[0].name, "ladle");
    EXPECT_TRUE(kitchen[0].target);
    EXPECT_EQ(kitchen[0].rest, assetgen::Rest::Hang);
    EXPECT_EQ(kitchen[0].size, 70.0);
    EXPECT_EQ(kitchen[0].drawing, "food/ladle.svg");
    EXPECT_EQ(kitchen[0].source, "kitchen.txt:3");
    EXPECT_FALSE(kitchen[1].target);
    EXPECT_EQ(kitchen[1].rest, assetgen::Rest::Row);
    // The four drawings counted below are food/ladle.svg, ours:vase, ours:book and the tools/a.svg
    // that the other places share.
    EXPECT_EQ(catalogue.common().size(), 1u);
    // Every drawing once, however many lists name it.
    EXPECT_EQ(catalogue.drawings().size(), 4u);
}

struct BadLine {
    const char* name;
    const char* line;  // the list's second line on, after a good first line
    const char* says;
    const char* where = "kitchen.txt:2";
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BadLine's namespace.
// Without it a failure prints the struct's raw bytes.
void PrintTo(const BadLine& row, std::ostream* out) { *out << row.name; }

class PlaceCatalogueTest : public testing::TestWithParam<BadLine> {};

// Each row spoils one thing in a good line, so the refusal can be pinned to it. In
// tools/../../x.svg the first .. only undoes tools and the second leaves the folder.
const BadLine kBadLines[] = {
    {"FourFields", "ladle | target | hang | 70\n", "five fields"},
    {"AnEmptyName", " | target | hang | 70 | a.svg\n", "five fields"},
    {"AnUnknownRole", "ladle | hidden | hang | 70 | a.svg\n", "role"},
    {"AnUnknownRest", "ladle | target | float | 70 | a.svg\n", "rest"},
    {"ASizeTooSmall", "ladle | target | hang | 23 | a.svg\n", "size"},
    {"ASizeTooLarge", "ladle | target | hang | 111 | a.svg\n", "size"},
    {"ASizeNotANumber", "ladle | target | hang | big | a.svg\n", "size"},
    {"AnAbsolutePath", "ladle | target | hang | 70 | /etc/passwd\n", "inside the clip-art folder"},
    {"APathThatClimbsOut", "ladle | target | hang | 70 | tools/../../x.svg\n", "inside the clip-art folder"},
    {"ANameTwice", "ladle | target | hang | 70 | a.svg\nladle | clutter | lie | 30 | b.svg\n", "twice",
     "kitchen.txt:3"},
};

TEST_P(PlaceCatalogueTest, ABadLineIsRefusedNamingTheFileTheLineAndTheFault) {
    const Catalogue folder(std::string("whisk | target | lie | 40 | w.svg\n") + GetParam().line);
    // Caught by hand because the message is checked too. An exception of another type escapes, and
    // GoogleTest fails the test.
    try {
        assetgen::PlaceCatalogue::read(folder.path());
        ADD_FAILURE() << "the list was read";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(GetParam().where), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    }
}

// The names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BadLines, PlaceCatalogueTest, testing::ValuesIn(kBadLines),
                         [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(PlaceCatalogue, AMissingListIsNamed) {
    const Catalogue folder("whisk | target | lie | 40 | w.svg\n");
    // fs::remove does not throw for a file that isn't there, so a misspelt name would leave the
    // catalogue whole and end in the failure below.
    folder.remove("wine-cellar.txt");
    try {
        assetgen::PlaceCatalogue::read(folder.path());
        ADD_FAILURE() << "the catalogue was read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("wine-cellar.txt"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace tests
