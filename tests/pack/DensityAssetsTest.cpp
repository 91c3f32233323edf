// The pack at a picture density: which file a picture is drawn from (a WebP before a PNG at
// either density), its size in design points whichever file that is, the one line for a picture without its sharper
// file, and pictures that come later in packages.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/AssetFiles.h"
#include "engine/pack/DensityAssets.h"
#include "tests/support/LogCapture.h"

namespace tests {
namespace {

using engine::pack::DensityAssets;

// The first 24 bytes of a PNG of the given size: signature, IHDR length and type, width, height.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length of 4 keeps the leading zero bytes, since a plain C string would end at
    // the first of them. The value is 13, the byte count of an IHDR chunk.
    bytes += std::string("\0\0\0\x0d", 4);
    bytes += "IHDR";
    for (const std::uint32_t value : {width, height}) {
        // PNG numbers are big-endian, so the highest byte goes first: 1024 is 0x400 and becomes 00
        // 00 04 00.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xffu);
        }
    }
    return bytes;
}

// The first 30 bytes of a lossless WebP of the given size: RIFF header, VP8L chunk header,
// signature and the 14-bit sizes less one.
std::string webpHeader(std::uint32_t width, std::uint32_t height) {
    // RIFF and WebP numbers are little-endian, the reverse of the PNG helper above: 22 becomes 16
    // 00 00 00 in hexadecimal.
    const auto littleEndian = [](std::uint32_t value) {
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((value >> shift) & 0xffu);
        }
        return bytes;
    };
    // The two lengths must agree with what follows. The chunk holds 10 bytes: one signature byte,
    // four for the sizes and five zeros. The RIFF length counts everything after itself: 4 for
    // "WEBP", 8 for the chunk header and those 10, which makes 22.
    std::string bytes = "RIFF" + littleEndian(22) + "WEBP" + "VP8L" + littleEndian(10) + "\x2f";
    // Width less one takes the low 14 bits and height less one the next 14, so 30 by 20 is stored
    // as 29 | (19 << 14) = 311325. Both sizes must lie between 1 and 16384: a zero would wrap
    // around, and a larger width would spill into the height.
    bytes += littleEndian((width - 1) | ((height - 1) << 14));
    // Zeros stand where picture data would be and bring the whole to 30 bytes. Only the header can
    // be read from it, not a picture.
    return bytes + std::string(5, '\0');
}

// Files by name, and names of files on their way.
class MapAssets final : public engine::AssetFiles {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> coming;

    // Looks in `files` on each call, so a test can add a file after a DensityAssets was made over
    // this pack and see whether it is noticed. A file that is only in `coming` reads as nullopt.
    std::optional<std::string> read(const std::string& file) const override {
        const auto found = files.find(file);
        return found != files.end() ? std::optional(found->second) : std::nullopt;
    }
    // A file that is already here no longer counts as on its way, even when its name is still in
    // `coming`.
    bool arriving(const std::string& file) const override { return coming.contains(file) && !files.contains(file); }
};

// One screen: its pixels for each design point and the picture density expected for it.
struct DensityCase {
    const char* name;
    float pixelsPerPoint;
    int density;
};

class PictureDensityFor : public testing::TestWithParam<DensityCase> {};

TEST_P(PictureDensityFor, TakesTheSharperPicturesAboveAQuarterMorePixelsThanPoints) {
    EXPECT_EQ(engine::pack::pictureDensityFor(GetParam().pixelsPerPoint), GetParam().density);
}

// The rows at 1.25 and 1.5 hold the limit from both sides: exactly a quarter more still gives 1.
// 1.25 has an exact float value, so the row sits on the limit itself without rounding. Three
// pixels to a point still gives 2, the highest density expected here.
INSTANTIATE_TEST_SUITE_P(Screens, PictureDensityFor,
                         testing::Values(DensityCase{"SmallerThanTheDesign", 0.5f, 1},
                                         DensityCase{"TheDesignSize", 1.0f, 1}, DensityCase{"AQuarterLarger", 1.25f, 1},
                                         DensityCase{"HalfAgainLarger", 1.5f, 2}, DensityCase{"Twice", 2.0f, 2},
                                         DensityCase{"ThreeTimes", 3.0f, 2}),
                         [](const testing::TestParamInfo<DensityCase>& info) { return info.param.name; });

// A pack with a picture in both densities (the sharper one as WebP and PNG alike, the WebP
// preferred), one with only its design-size file, one whose design-size file is a WebP (as the
// browser's packages hold it) with a sharper PNG, one with a design-size WebP alone, and a sound.
class DensityAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        // Different sizes at each density let a test tell by the bytes which file was read.
        // "2x/webp.webp" is the exception: its text is too short for the size fields of a WebP
        // header, so tests use it for names and bytes but not for a picture size.
        pack.files = {{"both.png", pngHeader(40, 30)},       {"2x/both.png", pngHeader(80, 60)},
                      {"webp.png", pngHeader(10, 20)},       {"2x/webp.png", pngHeader(20, 40)},
                      {"2x/webp.webp", "RIFF....WEBP"},      {"plain.png", pngHeader(12, 8)},
                      {"lean.webp", webpHeader(30, 20)},     {"2x/lean.png", pngHeader(60, 40)},
                      {"leanonly.webp", webpHeader(16, 12)}, {"tap.mp3", "ID3"}};
    }

    // Holds what is logged during a test, so that the number of lines can be checked as well as
    // their text.
    LogCapture capture;
    MapAssets pack;
};

// Changes the density on one object after it has already answered, in both directions, so an
// answer found at one density must not survive into the next. A name that already begins with
// "2x/" is taken as it stands and gets no second prefix.
TEST_F(DensityAssetsTest, DrawsEachPictureFromTheFileOfItsDensity) {
    DensityAssets assets(pack);
    EXPECT_EQ(assets.storedFile("both.png"), "both.png");
    assets.setDensity(2);
    EXPECT_EQ(assets.storedFile("both.png"), "2x/both.png");
    EXPECT_EQ(assets.stored("both.png").density, 2);
    EXPECT_EQ(assets.storedFile("webp.png"), "2x/webp.webp");
    EXPECT_EQ(assets.read("both.png"), pngHeader(80, 60));
    EXPECT_EQ(assets.storedFile("tap.mp3"), "tap.mp3");
    EXPECT_EQ(assets.storedFile("2x/both.png"), "2x/both.png");
    assets.setDensity(1);
    EXPECT_EQ(assets.read("both.png"), pngHeader(40, 30));
}

// A name asked for at a density, with the file expected to serve it. `density` is what the pack is
// set to and `fileDensity` is what the found file has; they differ when a sharper file is lacking.
struct StoredCase {
    const char* name;
    int density;
    const char* asked;
    const char* file;
    int fileDensity;
};
// GoogleTest finds this by the argument's type and prints the row's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const StoredCase& row, std::ostream* out) { *out << row.name; }

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class DensityAssetsStoredTest : public DensityAssetsTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(DensityAssetsStoredTest, FindsThePicturesFileInTheOrderOfItsDensity) {
    DensityAssets assets(pack, GetParam().density);
    const DensityAssets::Stored stored = assets.stored(GetParam().asked);
    EXPECT_EQ(stored.file, GetParam().file);
    EXPECT_EQ(stored.density, GetParam().fileDensity);
    // Comparing with the pack's own bytes for the expected file ties read() to the same choice
    // that stored() reports.
    EXPECT_EQ(assets.read(GetParam().asked), pack.read(GetParam().file));
}

// At density 2 the order is sharper WebP, sharper PNG, design-size WebP, design-size PNG; at
// density 1 only the last two are tried. So "lean.png" comes from "2x/lean.png" at 2, although a
// design-size WebP exists, and from "lean.webp" at 1. Density goes before format. Names that are
// not pictures, or that lie in the sharp folder already, pass through with density 1.
INSTANTIATE_TEST_SUITE_P(
    Files, DensityAssetsStoredTest,
    testing::Values(StoredCase{"DesignSizeWebpBeforeItsPng", 1, "lean.png", "lean.webp", 1},
                    StoredCase{"DesignSizeWebpWithoutAPng", 1, "leanonly.png", "leanonly.webp", 1},
                    StoredCase{"DesignSizePngWhereNoWebp", 1, "both.png", "both.png", 1},
                    StoredCase{"DesignSizeLeavesTheSharperWebpAlone", 1, "webp.png", "webp.png", 1},
                    StoredCase{"SharperWebpBeforeItsPng", 2, "webp.png", "2x/webp.webp", 2},
                    StoredCase{"SharperPngBeforeTheDesignSizeWebp", 2, "lean.png", "2x/lean.png", 2},
                    StoredCase{"NoSharperFileFallsBackToTheDesignSizeWebp", 2, "leanonly.png", "leanonly.webp", 1},
                    StoredCase{"NoSharperFileFallsBackToTheDesignSizePng", 2, "plain.png", "plain.png", 1},
                    StoredCase{"NotAPicture", 2, "tap.mp3", "tap.mp3", 1},
                    StoredCase{"AFileOfTheSharpFolderItself", 2, "2x/both.png", "2x/both.png", 1}),
    [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// A size is the header's size divided by the density of the file found, not by the density asked
// for. At density 2 "both.png" is read as 80 by 60 and halved to 40 by 30, while "plain.png" has
// only a design-size file and stays 12 by 8. Layout can thus rely on the same numbers on any
// screen.
TEST_F(DensityAssetsTest, GivesEverySizeInDesignPointsWhicheverFileHoldsThePicture) {
    DensityAssets assets(pack);
    const std::optional<engine::Size> designSize = assets.pictureSize("both.png");
    assets.setDensity(2);
    EXPECT_EQ(designSize, (engine::Size{40.0f, 30.0f}));
    EXPECT_EQ(assets.pictureSize("both.png"), designSize);
    EXPECT_EQ(assets.pictureSize("plain.png"), (engine::Size{12.0f, 8.0f}));
    EXPECT_EQ(assets.pictureSize("lean.png"), (engine::Size{30.0f, 20.0f}));
    EXPECT_EQ(assets.pictureSize("leanonly.png"), (engine::Size{16.0f, 12.0f}));
    assets.setDensity(1);
    EXPECT_EQ(assets.pictureSize("lean.png"), (engine::Size{30.0f, 20.0f}));
    EXPECT_EQ(assets.pictureSize("leanonly.png"), (engine::Size{16.0f, 12.0f}));
    // A sound and a missing file both give nullopt, not a size of zero.
    EXPECT_EQ(assets.pictureSize("tap.mp3"), std::nullopt);
    EXPECT_EQ(assets.pictureSize("missing.png"), std::nullopt);
}

TEST_F(DensityAssetsTest, APictureWithoutItsSharperFileIsDrawnFromItsDesignSizeOneAfterOneLine) {
    DensityAssets assets(pack, 2);
    // The same picture is asked for three times in a row, twice through stored() and once through
    // read(), so that the count below proves the line is not repeated.
    EXPECT_EQ(assets.stored("plain.png").file, "plain.png");
    EXPECT_EQ(assets.stored("plain.png").density, 1);
    EXPECT_EQ(assets.read("plain.png"), pngHeader(12, 8));
    const std::string line = "Pictures: no sharper \"plain.png\" in the pack; its design-size picture is drawn instead";
    EXPECT_EQ(capture.log().count(line), 1);
    EXPECT_EQ(assets.storedFile("both.png"), "2x/both.png");
    // The total is checked too: a picture that has its sharper file must add no line of its own.
    EXPECT_EQ(capture.log().texts().size(), 1u);
}

// While nothing has come, the answer is the preferred file among those on their way, here the
// sharper WebP before the design-size PNG. That answer is provisional: the later lookup must give
// "2x/late.png" instead.
TEST(DensityAssets, APictureOnItsWayIsLookedForAgainUntilItHasCome) {
    MapAssets pack;
    pack.coming = {"late.png", "2x/late.webp"};
    DensityAssets assets(pack, 2);
    EXPECT_EQ(assets.storedFile("late.png"), "2x/late.webp");
    EXPECT_TRUE(assets.arriving("late.png"));
    EXPECT_EQ(assets.pictureSize("late.png"), std::nullopt);
    // What came was a PNG, not the WebP once expected: the file here is the one drawn.
    pack.coming.clear();
    pack.files["2x/late.png"] = pngHeader(64, 32);
    EXPECT_EQ(assets.storedFile("late.png"), "2x/late.png");
    // The 64 by 32 pixels are halved because the file that came is the sharper one. The earlier
    // nullopt must not have been remembered.
    EXPECT_EQ(assets.pictureSize("late.png"), (engine::Size{32.0f, 16.0f}));
}

// The same rule at density 1: the awaited "late.webp" gives way to the "late.png" that really
// came, whose size is taken undivided.
TEST(DensityAssets, ADesignSizePictureOnItsWayIsLookedForAgainUntilItHasCome) {
    MapAssets pack;
    pack.coming = {"late.webp"};
    DensityAssets assets(pack);
    EXPECT_EQ(assets.storedFile("late.png"), "late.webp");
    EXPECT_TRUE(assets.arriving("late.png"));
    EXPECT_EQ(assets.pictureSize("late.png"), std::nullopt);
    pack.coming.clear();
    pack.files["late.png"] = pngHeader(24, 10);
    EXPECT_EQ(assets.storedFile("late.png"), "late.png");
    EXPECT_EQ(assets.pictureSize("late.png"), (engine::Size{24.0f, 10.0f}));
    // Missing altogether: its own name, and a file that turns up later is still found.
    EXPECT_EQ(assets.storedFile("later.png"), "later.png");
    // Added after the name was already looked up and not found, so a miss must not be remembered
    // either.
    pack.files["later.webp"] = webpHeader(8, 8);
    EXPECT_EQ(assets.storedFile("later.png"), "later.webp");
}

// Nothing sharper is here or on its way, so the fallback is settled while the design-size file is
// still awaited. The line is logged once over both the waiting and the arrival, and the size of 40
// by 20 is not halved.
TEST(DensityAssets, APictureWithoutItsSharperFileWaitsForItsDesignSizeOneWithOneLine) {
    LogCapture capture;
    MapAssets pack;
    pack.coming = {"slow.webp"};
    DensityAssets assets(pack, 2);
    EXPECT_EQ(assets.stored("slow.png").file, "slow.webp");
    EXPECT_EQ(assets.stored("slow.png").density, 1);
    EXPECT_TRUE(assets.arriving("slow.png"));
    pack.coming.clear();
    pack.files["slow.webp"] = webpHeader(40, 20);
    EXPECT_EQ(assets.pictureSize("slow.png"), (engine::Size{40.0f, 20.0f}));
    EXPECT_EQ(assets.storedFile("slow.png"), "slow.webp");
    EXPECT_EQ(
        capture.log().count("Pictures: no sharper \"slow.png\" in the pack; its design-size picture is drawn instead"),
        1);
    EXPECT_EQ(capture.log().texts().size(), 1u);
}

// The text is longer than a PNG header, so it must be refused for its content, while "\x89PNG"
// begins correctly but ends before the size fields. Both give nullopt.
TEST(DensityAssets, ReadsEachPicturesSizeFromItsHeader) {
    MapAssets pack;
    pack.files = {{"wide.png", pngHeader(1024, 768)},
                  {"notes.txt", "not a picture at all, though long enough to have a header"},
                  {"short.png", "\x89PNG"}};
    DensityAssets assets(pack);
    EXPECT_EQ(assets.pictureSize("wide.png"), (engine::Size{1024.0f, 768.0f}));
    EXPECT_EQ(assets.pictureSize("notes.txt"), std::nullopt);
    EXPECT_EQ(assets.pictureSize("short.png"), std::nullopt);
}

}  // namespace
}  // namespace tests
