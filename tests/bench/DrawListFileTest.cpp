/*
 * Writes a frame's draw list to a text stream and reads it back, checks how its quads group into
 * runs, and feeds the reader faulty lists. One fixed sample serves both the round trip and the
 * grouping, so a change to its quads has to be matched in the expected runs. Each faulty list is a
 * row of a parameterised test that pairs a whole file text with the exact message expected, so
 * rewording a message in the reader fails its row here.
 */
#include "bench/DrawListFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tests {
namespace {

// Thirds and 767.9f have no exact binary value, so a writer that prints too few digits fails the
// exact comparison of the round trip.
bench::ListQuad quad(int picture, unsigned source, unsigned destination, float x) {
    bench::ListQuad made;
    made.picture = picture;
    made.blendSource = source;
    made.blendDestination = destination;
    made.corners[0] = {x, 0.1f, 0.0f, 1.0f, 255, 255, 255, 255};
    // Four different colour values, so that swapped channels show up as a difference.
    made.corners[1] = {x + 1.0f / 3.0f, 0.1f, 1.0f, 1.0f, 10, 20, 30, 40};
    made.corners[2] = {x + 1.0f / 3.0f, 767.9f, 1.0f, 0.0f, 0, 0, 0, 0};
    made.corners[3] = {x, 767.9f, 0.0f, 0.0f, 128, 64, 32, 128};
    return made;
}

// A list of two pictures and plain colour, in runs that change picture and blend.
bench::FrameList sample() {
    bench::FrameList list;
    list.windowWidth = 1024.0f;
    list.windowHeight = 768.0f;
    list.pictures = {{1024, 768, "picture-0.rgba"}, {48, 17, "picture-1.rgba"}};
    // 1e-7f would become zero in fixed notation with six decimals, and -4.25f needs its sign kept.
    // Quads 1 and 2 agree in picture and blend, quad 3 changes only the source factor, and quad 4
    // is the plain colour, as picture -1.
    list.quads = {quad(0, 1, 0, 0.0f),      quad(1, 1, 0x303, 12.5f), quad(1, 1, 0x303, 1e-7f),
                  quad(1, 0x302, 0x303, 3), quad(-1, 1, 0x303, 100),  quad(0, 1, 0x303, -4.25f)};
    return list;
}

TEST(DrawListFile, ReadsBackExactlyTheListWritten) {
    const bench::FrameList list = sample();
    std::stringstream file;
    bench::writeFrameList(file, list);
    std::string error;
    // A stringstream keeps separate read and write positions, so reading starts at the beginning
    // without a rewind.
    const std::optional<bench::FrameList> read = bench::readFrameList(file, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, list);
}

TEST(DrawListFile, RunsChangeWithThePictureOrEitherBlendFactor) {
    // Each row is picture, source, destination, first quad and number of quads: {1, 1, 0x303, 1,
    // 2} covers quads 1 and 2. Picture 0 comes back as a run of its own at the end, since runs
    // keep the drawing order and join only neighbours.
    const std::vector<bench::QuadRun> expected = {
        {0, 1, 0, 0, 1}, {1, 1, 0x303, 1, 2}, {1, 0x302, 0x303, 3, 1}, {-1, 1, 0x303, 4, 1}, {0, 1, 0x303, 5, 1}};
    EXPECT_EQ(bench::quadRuns(sample()), expected);
    EXPECT_TRUE(bench::quadRuns(bench::FrameList{}).empty());
}

struct BadList {
    const char* name;
    std::string text;
    const char* error;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadList.
void PrintTo(const BadList& row, std::ostream* out) { *out << row.name; }

class DrawListFileTest : public testing::TestWithParam<BadList> {};

TEST_P(DrawListFileTest, RefusesAFaultyListNamingItsLine) {
    std::istringstream file(GetParam().text);
    std::string error;
    EXPECT_FALSE(bench::readFrameList(file, error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

// Starts with a space so that it can follow the blend factors directly, and has no newline so that
// a row can add a surplus number after it.
constexpr const char* kQuadCorners =
    " 0 0 0 1 255 255 255 255 9 0 1 1 255 255 255 255 9 9 1 0 255 255 255 255 0 9 0 0 "
    "255 255 255 255";

INSTANTIATE_TEST_SUITE_P(
    Faults, DrawListFileTest,
    testing::Values(
        BadList{"NoHeader", "window 1024 768\n", "line 1: not a draw list (\"casebook draw list 1\")"},
        BadList{"NoWindow", "casebook draw list 1\n", "the list has no window line"},
        BadList{"EmptyWindow", "casebook draw list 1\nwindow 0 768\n",
                "line 2: the window needs a width and a height above 0"},
        BadList{"PictureOutOfOrder", "casebook draw list 1\nwindow 9 9\npicture 1 4 4 a.rgba\n",
                "line 3: pictures are numbered from 0 in order"},
        BadList{"PictureWithoutPixels", "casebook draw list 1\nwindow 9 9\npicture 0 0 4 a.rgba\n",
                "line 3: a picture has no pixels"},
        BadList{"QuadOfAPictureNotListed",
                std::string("casebook draw list 1\nwindow 9 9\nquad 0 1 0") + kQuadCorners + "\n",
                "line 3: a quad names a picture not listed before it"},
        BadList{"ThreeCorners",
                "casebook draw list 1\nwindow 9 9\nquad -1 1 0 0 0 0 0 1 1 1 1 0 0 0 0 1 1 1 1 0 0 0 0 "
                "1 1 1 1\n",
                "line 3: a quad needs four corners of x y u v r g b a (colours 0 to 255)"},
        BadList{"ColourPast255",
                "casebook draw list 1\nwindow 9 9\nquad -1 1 0 0 0 0 1 256 255 255 255 9 0 1 1 255 255 255 255 9 9 1 0 "
                "255 255 255 255 0 9 0 0 255 255 255 255\n",
                "line 3: a quad needs four corners of x y u v r g b a (colours 0 to 255)"},
        BadList{"MoreThanALineTakes",
                std::string("casebook draw list 1\nwindow 9 9\nquad -1 1 0") + kQuadCorners + " 7\n",
                "line 3: more on the line than it takes"},
        BadList{"UnknownLine", "casebook draw list 1\nwindow 9 9\n\nsprite 1\n", "line 4: an unknown line \"sprite\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
