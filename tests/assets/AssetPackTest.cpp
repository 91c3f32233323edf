// Checks the asset pack the build writes: every file the game asks for is there, in a format its
// loaders read, at the size the scenes lay out; and the generator writes the same bytes every run.
// The suites are named asset* so that `ctest -R asset` picks them all.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>  // mkdtemp

#include <pugixml.hpp>

#include "tests/assets/PackPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/WindowIcon.h"
#include "assets/src/Evidence.h"
#include "assets/src/HidingPlan.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

// Pack file names are joined onto this folder. The fresh-run test at the end builds the same path
// from the macro to compare its output with what lies here.
const fs::path kPack{CASEBOOK_ASSETS_DIR};

// Gives an empty string for a file that is missing or can't be opened, the same as for an empty
// one. Callers that compare two files therefore first check that one of them holds something;
// otherwise two missing files would count as equal.
std::string readBytes(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the string to what was really read. If the open failed or the file shrank after its
    // size was taken, the zero bytes it was filled with don't pass for content.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Each byte goes through unsigned char first: where char is signed, a byte such as 0x89 would
// widen to 0xFFFFFF89 and overwrite the higher bytes. The bytes 00 00 04 00 give 1024. There is no
// bounds check, so the caller must make sure that at + 3 lies inside the string.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Calls nest to build names with two numbers: numbered("HbObject_Item", 3, numbered("_Number", 7,
// ".png")) gives "HbObject_Item3_Number7.png".
std::string numbered(const std::string& prefix, int number, const std::string& suffix) {
    return prefix + std::to_string(number) + suffix;
}

// ---------------------------------------------------------------------------------------------
// What the game expects in the pack.

struct PictureSize {
    // Relative to the pack folder. The lists below fill this struct by position, so the order
    // file, width, height must stay.
    std::string file;
    int width;
    int height;
};

// Cases are numbered from 1 to this value inclusive, both in file names and in calls to the hiding
// plan.
constexpr int kCases = 21;
// Pairs of case number and number of evidence pieces. The piece count indexes the layout's
// pieceBoxes and loosePieces directly, so it must not exceed what evidenceLayout returns for that
// case.
constexpr std::array<std::pair<int, int>, 10> kPuzzlePieces{
    {{1, 5}, {2, 4}, {5, 4}, {7, 4}, {10, 5}, {12, 4}, {13, 4}, {15, 5}, {17, 5}, {19, 4}}};
// Cases whose puzzle also has a shadow picture. Each of them is also in kPuzzlePieces.
constexpr std::array<int, 3> kPuzzleShadows{5, 17, 19};

// The generator's choice of things for every case, made from the catalogue the build drew from.
const assetgen::HidingPlan& hidingPlan() {
    // Built on the first call and kept until the process ends, so the tests that ask for the
    // expected pictures share one plan and the returned reference stays valid.
    static const assetgen::HidingPlan plan(CASEBOOK_CATALOGUE_DIR, CASEBOOK_CLIPART_DIR);
    return plan;
}

// Puts together the fixed pictures, the numbered families, and those whose sizes come from the
// generator's own plan and layouts. The size, decoding and presence tests and the fresh-run test
// all draw on this list, so a picture added here is covered by all of them. The list is rebuilt on
// each call; only the hiding plan is kept.
std::vector<PictureSize> expectedPictures() {
    std::vector<PictureSize> pictures{
        {"SplashScreen.png", 1024, 768},
        {"MainBG.png", 1024, 768},
        {"LevelBG.png", 1024, 768},
        {"Level_MapBg.png", 1024, 768},
        {"CharSelectBG.png", 1024, 768},
        {"Ms_BlackBg.png", 1024, 768},
        {"Hb_ScorePanel.png", 1024, 190},
        {"Hb_Pause.png", 64, 64},
        {"hintdummy.png", 64, 64},
        {"Hb_PopupBG.png", 640, 480},
        {"Hb_PopupCompete.png", 400, 120},
        {"Hb_PopupFail.png", 400, 120},
        {"Hb_Replay.png", 160, 80},
        {"Hb_MEnu.png", 160, 80},
        {"Hb_Play.png", 200, 90},
        {"Hb_Home.png", 120, 80},
        {"Hb_Share.png", 150, 70},
        {"Hb_RateUs.png", 170, 70},
        {"Hb_SoundOn.png", 96, 96},
        {"Hb_SoundOff.png", 96, 96},
        {"MainTitle.png", 560, 220},
        {"MainMoreLabel.png", 600, 120},
        {"LevelPoliceman.png", 240, 440},
        {"Leveljail.png", 320, 440},
        {"ParticleSpark.png", 32, 32},
        {"ParticleStar.png", 32, 32},
        {"ParticleGlow.png", 32, 32},
        // The level map's marks and the clue card's tap mark.
        {"LevelSolved.png", 120, 60},
        {"LevelAllClosed.png", 620, 300},
        {"LevelOverHintTap.png", 96, 96},
    };
    // Name and side come from the game's own header, so a change there changes what the pack must
    // hold without an edit here.
    pictures.push_back({app::kWindowIconFile, app::kWindowIconSide, app::kWindowIconSide});
    // Adds prefix1.png to prefix<last>.png, both ends included: "LevelMap" with 7 adds
    // LevelMap1.png to LevelMap7.png, all of one size.
    const auto family = [&pictures](const std::string& prefix, int last, int width, int height) {
        for (int n = 1; n <= last; ++n) {
            pictures.push_back({numbered(prefix, n, ".png"), width, height});
        }
    };
    family("Hb_Background", kCases, 1024, 768);
    family("MoreIcon", 3, 120, 120);
    family("Level", kCases, 180, 180);
    family("LevelMap", 7, 150, 110);
    family("LevelOverHint", kCases, 600, 400);
    family("CrimeCharLeft", kCases, 280, 460);
    family("CrimeCharRight", kCases, 280, 460);
    // Each hidden object's picture is as large as the thing the generator chose for its spot.
    const assetgen::HidingPlan& plan = hidingPlan();
    for (int c = 1; c <= kCases; ++c) {
        for (int n = 1; n <= 10; ++n) {
            // Cases count from 1 in hiddenIn, but the list it returns is indexed from 0, so the
            // picture with _Number1 belongs to entry 0 and _Number10 to entry 9.
            const assetgen::HiddenThing& thing = plan.hiddenIn(c)[static_cast<std::size_t>(n - 1)];
            pictures.push_back(
                {numbered("HbObject_Item", c, numbered("_Number", n, ".png")), thing.width, thing.height});
            // The panel copy has a fixed square size whatever the thing's own proportions. The
            // box-filling test below checks how the thing sits in it.
            pictures.push_back({numbered("HbPanel_Item", c, numbered("_Number", n, ".png")), 48, 48});
        }
    }
    // Evidence pieces and shadows are cut to fit their picture, each centred on its place (a
    // loose piece on its start point); the generator's evidence layout gives their sizes.
    for (const auto& [c, pieces] : kPuzzlePieces) {
        const assetgen::EvidenceLayout layout = assetgen::evidenceLayout(c);
        for (int part = 1; part <= pieces; ++part) {
            const assetgen::PixelBox& box = layout.pieceBoxes[static_cast<std::size_t>(part - 1)];
            // Both lists are indexed by the same part number: the Puzzle picture takes its size
            // from the piece's box, the PuzzleItem picture from the loose piece, and the two sizes
            // need not agree.
            const assetgen::LoosePiece& loose = layout.loosePieces[static_cast<std::size_t>(part - 1)];
            pictures.push_back({numbered("Puzzle", c, numbered("Part", part, ".png")), box.width, box.height});
            pictures.push_back({numbered("PuzzleItem", c, numbered("Part", part, ".png")), loose.width, loose.height});
        }
    }
    // The outline of where each puzzle's picture assembles lies in the shadow's box.
    for (const auto& [c, pieces] : kPuzzlePieces) {
        // The shadow box is read for every puzzle here, not only for the three in kPuzzleShadows,
        // so the layout must fill it for all ten.
        const assetgen::EvidenceLayout layout = assetgen::evidenceLayout(c);
        pictures.push_back({numbered("PuzzleOutline", c, ".png"), layout.shadow.width, layout.shadow.height});
    }
    for (const int c : kPuzzleShadows) {
        const assetgen::EvidenceLayout layout = assetgen::evidenceLayout(c);
        pictures.push_back({numbered("PuzzleShadow", c, ".png"), layout.shadow.width, layout.shadow.height});
    }
    return pictures;
}

// ValuesMakeAWorkingEffect names its effects in a list of its own, because it also needs their
// durations. An effect added here gets its keys checked, but its values only once it is added
// there too.
const std::vector<std::string> kEffects{"sparkles.plist", "hint.plist", "star.plist"};

// Each entry must be a mono MP3 stream. The length test singles out BackGroundMusic.mp3 by name
// and holds every other entry to the short limit.
const std::vector<std::string> kSounds{
    "BackGroundMusic.mp3", "Tap Button.mp3",  "ObjectTap.mp3",   "tool_particle.mp3",
    "wrong.mp3",           "Try again.mp3",   "appriciate1.mp3", "appriciate2.mp3",
    "appriciate3.mp3",     "appriciate5.mp3", "appriciate7.mp3", "appriciate9.mp3",
};

const std::string kFont = "Marker Felt.ttf";
const std::string kFontLicence = "Marker Felt LICENSE.txt";
const std::string kCredits = "Credits.txt";

// The pictures plus the effects, sounds, font, licence and credits. The credits file has no test
// of its own content here; it has to be present and not empty, and the same in a fresh run.
std::vector<std::string> expectedFiles() {
    std::vector<std::string> files;
    for (const PictureSize& picture : expectedPictures()) {
        files.push_back(picture.file);
    }
    files.insert(files.end(), kEffects.begin(), kEffects.end());
    files.insert(files.end(), kSounds.begin(), kSounds.end());
    files.push_back(kFont);
    files.push_back(kFontLicence);
    files.push_back(kCredits);
    return files;
}

TEST(AssetPackFiles, EveryFileTheGameAsksForIsPresentAndNotEmpty) {
    const std::vector<std::string> files = expectedFiles();
    for (const std::string& file : files) {
        const fs::path path = kPack / file;
        // Has to be an ASSERT: file_size on the next line throws when the file doesn't exist.
        ASSERT_TRUE(fs::is_regular_file(path)) << file << " is missing from " << kPack;
        EXPECT_GT(fs::file_size(path), 0u) << file;
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures.

std::uint32_t crc32(const std::string& bytes, std::size_t from, std::size_t count) {
    // The CRC-32 that PNG uses, worked out bit by bit without a table: start with all ones, fold
    // in each byte from its lowest bit, and invert at the end. The nine characters "123456789"
    // give 0xCBF43926. The range from, count must lie inside the string.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
            // polynomial is mixed in only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

TEST(AssetPackPictures, EachIsAnRgbaPngOfItsDesignSize) {
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // The last chunk of a PNG: length 0, its type, and the checksum of that type. The explicit
    // length 12 is needed because the text starts with zero bytes; without it the string would
    // stop at the first one and be empty.
    const std::string end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    for (const PictureSize& expected : expectedPictures()) {
        SCOPED_TRACE(expected.file);
        const std::string png = readBytes(kPack / expected.file);
        // 8 bytes of signature, 25 for the IHDR chunk (4 length, 4 type, 13 data, 4 CRC) and 12
        // for IEND. Every fixed offset read below lies within the first 33 bytes, so this must
        // hold before any of them is used.
        ASSERT_GE(png.size(), 8u + 25u + 12u);
        EXPECT_EQ(png.substr(0, 8), signature);
        // The first chunk: length 13, "IHDR", width, height, depth, colour type, ..., CRC.
        EXPECT_EQ(bigEndian32(png, 8), 13u);
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(bigEndian32(png, 16), static_cast<std::uint32_t>(expected.width));
        EXPECT_EQ(bigEndian32(png, 20), static_cast<std::uint32_t>(expected.height));
        EXPECT_EQ(static_cast<int>(png[24]), 8) << "bit depth";
        EXPECT_EQ(static_cast<int>(png[25]), 6) << "colour type (6 is RGBA)";
        // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
        // offset 12, which ends at 28, so the stored value starts at 29.
        EXPECT_EQ(bigEndian32(png, 29), crc32(png, 12, 17)) << "IHDR checksum";
        EXPECT_EQ(png.substr(png.size() - 12), end) << "the file does not close with IEND";
    }
}

struct Rgba {
    int r, g, b, a;
};

// A decoded picture with its pixels as whole numbers, for colour arithmetic.
struct Decoded : PackPicture {
    // The index counts pixels, not bytes, row by row. In a 32 by 32 texture at(31, 31) is pixel 31
    // * 32 + 31 = 1023, whose four bytes start at 4092. Neither accessor checks its range.
    Rgba pixel(std::size_t index) const {
        const std::uint8_t* p = rgba.data() + index * 4u;
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba at(int x, int y) const { return pixel(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x); }
};

// Empty when the picture can't be loaded, so callers assert has_value() before they use it.
std::optional<Decoded> decode(const std::string& file) {
    std::optional<PackPicture> picture = loadPackPicture(file);
    if (!picture) {
        return std::nullopt;
    }
    // Fills the base part straight from the loaded picture, which works because Decoded is an
    // aggregate that adds no fields or constructors. Moving avoids a copy of the pixel buffer.
    return Decoded{std::move(*picture)};
}

// The test above reads only the header and the last 12 bytes. Decoding also goes through the
// compressed pixel data between them, so a picture damaged in the middle is caught here.
TEST(AssetPackPictures, EachDecodesWhole) {
    for (const PictureSize& expected : expectedPictures()) {
        const std::optional<Decoded> picture = decode(expected.file);
        ASSERT_TRUE(picture.has_value()) << expected.file << ": " << stbi_failure_reason();
        EXPECT_EQ(picture->width, expected.width) << expected.file;
        EXPECT_EQ(picture->height, expected.height) << expected.file;
    }
}

// The sum of the differences over the four channels, alpha included: 0 for equal pixels, 1020 at
// most. (10, 20, 30, 255) against (20, 20, 0, 255) gives 10 + 0 + 30 + 0 = 40.
int colourDistance(const Rgba& a, const Rgba& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

// Numbered pictures stand for different things, so no two in a family may look alike.
TEST(AssetPackPictures, NumberedFamiliesHaveNoTwoAlike) {
    struct Family {
        std::string prefix;
        int count;
        std::string suffix;
    };
    std::vector<Family> families{
        {"Hb_Background", kCases, ".png"}, {"Level", kCases, ".png"},         {"LevelMap", 7, ".png"},
        {"LevelOverHint", kCases, ".png"}, {"CrimeCharLeft", kCases, ".png"}, {"CrimeCharRight", kCases, ".png"},
        {"MoreIcon", 3, ".png"},
    };
    for (const auto& [c, pieces] : kPuzzlePieces) {
        // The pieces of each puzzle form a family of their own, for example prefix "Puzzle5Part"
        // with numbers 1 to 4. Pieces of different puzzles are not compared with each other.
        families.push_back({numbered("Puzzle", c, "Part"), pieces, ".png"});
    }
    for (const Family& family : families) {
        // Maps the hash of a picture's pixels to the number that first had it. It starts empty for
        // each family, so a likeness across families is not reported.
        std::map<std::size_t, int> seen;
        for (int n = 1; n <= family.count; ++n) {
            const std::string file = numbered(family.prefix, n, family.suffix);
            const std::optional<Decoded> picture = decode(file);
            ASSERT_TRUE(picture.has_value()) << file;
            // The decoded pixels are hashed, not the file, so two files that pack the same picture
            // differently still count as alike. When the hash is already there, emplace leaves the
            // old entry and returns it, so where->second is the earlier number for the message.
            const auto [where, isNew] =
                seen.emplace(std::hash<std::string_view>{}(std::string_view(
                                 reinterpret_cast<const char*>(picture->rgba.data()), picture->rgba.size())),
                             n);
            EXPECT_TRUE(isNew) << file << " looks exactly like number " << where->second;
        }
    }
}

// A pixel counts only when its colour distance is over 60: a shift of 20 in each of red, green and
// blue sums to 60 and doesn't count. The loop runs over the pixels of a and indexes b the same
// way, so both must have the same number, which the caller asserts first.
int differingPixels(const Decoded& a, const Decoded& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixelCount(); ++i) {
        count += colourDistance(a.pixel(i), b.pixel(i)) > 60 ? 1 : 0;
    }
    return count;
}

// Pairs a player must tell apart at a glance: a good share of their pixels differ clearly.
TEST(AssetPackPictures, PairsThatMeanDifferentThingsDifferVisibly) {
    std::vector<std::pair<std::string, std::string>> pairs{
        {"Hb_SoundOn.png", "Hb_SoundOff.png"},
        {"Hb_PopupCompete.png", "Hb_PopupFail.png"},
    };
    for (int c = 1; c <= kCases; ++c) {
        pairs.emplace_back(numbered("CrimeCharLeft", c, ".png"), numbered("CrimeCharRight", c, ".png"));
    }
    for (const auto& [first, second] : pairs) {
        const std::optional<Decoded> a = decode(first);
        const std::optional<Decoded> b = decode(second);
        ASSERT_TRUE(a && b) << first << " / " << second;
        ASSERT_EQ(a->pixelCount(), b->pixelCount()) << first << " / " << second;
        // More than a twentieth of the pixels must differ. For the 280 by 460 characters that is
        // over 6440 of 128800; for the 400 by 120 popups, over 2400 of 48000.
        EXPECT_GT(differingPixels(*a, *b), static_cast<int>(a->pixelCount() / 20)) << first << " / " << second;
    }
}

// Hidden objects are hit-tested by their picture's box, so the shape must fill it: no side may
// have a transparent margin wider than a few pixels. A panel copy is the thing upright at its
// own proportions in a square, so it reaches two opposite sides and lies centred between the
// other two. Within a case, every object has its own outline, not only its own colour.
TEST(AssetPackPictures, HiddenObjectsFillTheirBoxAndDifferInShape) {
    constexpr int kMaxMargin = 4;
    for (const std::string prefix : {"HbObject_Item", "HbPanel_Item"}) {
        for (int c = 1; c <= kCases; ++c) {
            // Starts afresh for each case and for each of the two prefixes, so the same outline
            // may come back in another case.
            std::map<std::vector<bool>, int> outlines;
            for (int n = 1; n <= 10; ++n) {
                const std::string file = numbered(prefix, c, numbered("_Number", n, ".png"));
                const std::optional<Decoded> picture = decode(file);
                ASSERT_TRUE(picture.has_value()) << file;
                // The bounds start inside out, so the first solid pixel sets all four. If no pixel
                // is solid, right stays at -1, which the assertion after the loop reports as an
                // empty picture before any margin is worked out.
                int left = picture->width;
                int right = -1;
                int top = picture->height;
                int bottom = -1;
                std::vector<bool> mask;
                for (int y = 0; y < picture->height; ++y) {
                    for (int x = 0; x < picture->width; ++x) {
                        // Only pixels at least half opaque count, so a faint soft edge neither
                        // widens the box nor changes the outline.
                        const bool solid = picture->at(x, y).a >= 128;
                        mask.push_back(solid);
                        if (solid) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                            top = std::min(top, y);
                            bottom = std::max(bottom, y);
                        }
                    }
                }
                ASSERT_GE(right, 0) << file << " is empty";
                const int leftMargin = left;
                // The number of columns to the right of the last solid one: in a 48 px panel
                // picture with right = 45 it is 48 - 1 - 45 = 2.
                const int rightMargin = picture->width - 1 - right;
                const int topMargin = top;
                const int bottomMargin = picture->height - 1 - bottom;
                if (prefix == "HbPanel_Item") {
                    // One direction is enough for a panel copy. A tall thing 20 px wide has
                    // margins of 14 on both sides and passes as long as it reaches within 4 px of
                    // top and bottom. The centring checks below apply to both directions.
                    const bool fillsAcross = std::max(leftMargin, rightMargin) <= kMaxMargin;
                    const bool fillsDown = std::max(topMargin, bottomMargin) <= kMaxMargin;
                    EXPECT_TRUE(fillsAcross || fillsDown) << file << " is smaller than its square";
                    EXPECT_LE(std::abs(leftMargin - rightMargin), 3) << file << " is off centre";
                    EXPECT_LE(std::abs(topMargin - bottomMargin), 3) << file << " is off centre";
                } else {
                    EXPECT_LE(std::max({leftMargin, rightMargin, topMargin, bottomMargin}), kMaxMargin) << file;
                }
                // The whole mask is the key, so one differing pixel is enough to make two outlines
                // distinct. On a repeat, where->second is the earlier object's number.
                const auto [where, isNew] = outlines.emplace(mask, n);
                EXPECT_TRUE(isNew) << file << " has the same outline as number " << where->second;
            }
        }
    }
}

TEST(AssetPackPictures, PopupDimmerIsBlackAtAboutSixtyPercent) {
    const std::optional<Decoded> dimmer = decode("Ms_BlackBg.png");
    ASSERT_TRUE(dimmer.has_value());
    for (std::size_t i = 0; i < dimmer->pixelCount(); ++i) {
        const Rgba p = dimmer->pixel(i);
        // These are ASSERTs inside the loop so that a wrong picture stops at its first bad pixel
        // instead of reporting hundreds of thousands.
        ASSERT_EQ(p.r + p.g + p.b, 0);
        // 60% of 255 is 153; the tolerance of 13 allows 140 to 166, about 55% to 65%.
        ASSERT_NEAR(p.a, 153, 13);
    }
}

// The scene puts its hint button over a round marker 86 px from the panel's left edge and 98.5 px
// below its top. Eight points 25 px around that centre must all lie on the same marker, and it
// must stand out from the panel behind it.
TEST(AssetPackPictures, ScorePanelShowsTheHintMarkerWhereTheButtonGoes) {
    const std::optional<Decoded> panel = decode("Hb_ScorePanel.png");
    ASSERT_TRUE(panel.has_value());
    // A single point away from the marker stands for the panel's colour. If the panel's design
    // puts something else at this spot, the contrast check below measures against that instead.
    const Rgba background = panel->at(200, 20);
    std::vector<Rgba> ring;
    // The four diagonal points use 17.7 because 25 / √2 is about 17.7, which keeps them on the
    // same 25 px circle as the four straight ones.
    for (const auto& [dx, dy] : std::array<std::pair<double, double>, 8>{
             {{25, 0}, {-25, 0}, {0, 25}, {0, -25}, {17.7, 17.7}, {-17.7, 17.7}, {17.7, -17.7}, {-17.7, -17.7}}}) {
        // The cast drops the fraction: 86 - 17.7 = 68.3 reads column 68, and 98.5 + 25 = 123.5
        // reads row 123, well inside the 190 px panel.
        ring.push_back(panel->at(static_cast<int>(86.0 + dx), static_cast<int>(98.5 + dy)));
    }
    for (const Rgba& p : ring) {
        EXPECT_EQ(p.a, 255);
        // All points are measured against the first one, so a ring that leaves the marker on any
        // side shows up as a jump in colour.
        EXPECT_LT(colourDistance(p, ring.front()), 24) << "the marker is not round about its centre";
        EXPECT_GT(colourDistance(p, background), 150) << "the marker does not stand out from the panel";
    }
}

// Particles are tinted by their effect, so their textures are white-ish and fade out to the edge.
TEST(AssetPackPictures, ParticleTexturesAreSoftWhiteShapes) {
    for (const std::string file : {"ParticleSpark.png", "ParticleStar.png", "ParticleGlow.png"}) {
        const std::optional<Decoded> texture = decode(file);
        ASSERT_TRUE(texture.has_value()) << file;
        // Opposite corners must be fully transparent, or a particle would show the square edge of
        // its texture. The coordinates assume the 32 by 32 size that the picture list demands.
        EXPECT_EQ(texture->at(0, 0).a, 0) << file;
        EXPECT_EQ(texture->at(31, 31).a, 0) << file;
        EXPECT_GE(texture->at(16, 16).a, 200) << file;
        std::set<int> alphas;
        for (std::size_t i = 0; i < texture->pixelCount(); ++i) {
            const Rgba p = texture->pixel(i);
            alphas.insert(p.a);
            // Colour is judged only where the pixel is at least half opaque; the fainter rim may
            // hold any colour.
            if (p.a >= 128) {
                EXPECT_GE(std::min({p.r, p.g, p.b}), 200) << file << " is not white-ish";
            }
        }
        // A shape with hard edges has two alpha values, 0 and 255. More than ten different ones
        // show that it really fades.
        EXPECT_GT(alphas.size(), 10u) << file << " has hard edges only";
    }
}

// ---------------------------------------------------------------------------------------------
// Particle effects.

enum class PlistType { Real, Integer, String };

// The 43 keys each effect must hold: 23 plain reals, 16 colour channels, 3 integers and the
// texture's name. Extra keys in a file are not reported.
std::map<std::string, PlistType> expectedEffectKeys() {
    std::map<std::string, PlistType> keys;
    for (const char* key : {"maxParticles",
                            "angle",
                            "angleVariance",
                            "duration",
                            "startParticleSize",
                            "startParticleSizeVariance",
                            "finishParticleSize",
                            "finishParticleSizeVariance",
                            "sourcePositionx",
                            "sourcePositiony",
                            "sourcePositionVariancex",
                            "sourcePositionVariancey",
                            "gravityx",
                            "gravityy",
                            "speed",
                            "speedVariance",
                            "radialAcceleration",
                            "radialAccelVariance",
                            "tangentialAcceleration",
                            "tangentialAccelVariance",
                            "particleLifespan",
                            "particleLifespanVariance",
                            "emissionRate"}) {
        // Keys with whole values, such as maxParticles, must still be written as <real>; an
        // <integer> there fails the type check.
        keys[key] = PlistType::Real;
    }
    for (const char* colour : {"startColor", "startColorVariance", "finishColor", "finishColorVariance"}) {
        for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
            // Joins names such as "startColor" and "Red" into "startColorRed", four colours by
            // four channels.
            keys[std::string(colour) + channel] = PlistType::Real;
        }
    }
    keys["blendFuncSource"] = PlistType::Integer;
    keys["blendFuncDestination"] = PlistType::Integer;
    keys["emitterType"] = PlistType::Integer;
    keys["textureFileName"] = PlistType::String;
    return keys;
}

struct PlistValue {
    PlistType type;
    // Kept as written in the file. number() parses it later, so a wrong type and a malformed
    // number are reported separately.
    std::string text;
};

// The key/value pairs of the plist's top dictionary; empty with a failure when it is malformed.
std::map<std::string, PlistValue> readEffect(const std::string& file) {
    // Failures here use EXPECT because an ASSERT can only return from a void function. Reading on
    // after one is harmless: pugixml hands out empty nodes for missing children, so the loop finds
    // no keys and the map comes back empty.
    std::map<std::string, PlistValue> values;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file((kPack / file).c_str());
    EXPECT_TRUE(parsed) << file << ": " << parsed.description();
    const pugi::xml_node plist = document.child("plist");
    EXPECT_STREQ(plist.attribute("version").value(), "1.0") << file;
    const pugi::xml_node dict = plist.child("dict");
    EXPECT_TRUE(dict) << file << " has no dict";
    const std::map<std::string, PlistType> types{
        {"real", PlistType::Real}, {"integer", PlistType::Integer}, {"string", PlistType::String}};
    // A plist dictionary is a flat run of key, value, key, value. The value is the element
    // straight after its key, and next_sibling("key") then steps over it. A key with no value, or
    // followed at once by another key, yields a name that is not in types and is reported.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        const auto type = types.find(value.name());
        EXPECT_NE(type, types.end()) << file << ": " << key.text().get() << " has a <" << value.name() << ">";
        if (type == types.end()) {
            continue;
        }
        // emplace keeps the first value of a repeated key, so later checks see that one while the
        // repeat is reported.
        const bool isNew = values.emplace(key.text().get(), PlistValue{type->second, value.text().get()}).second;
        EXPECT_TRUE(isNew) << file << " repeats " << key.text().get();
    }
    return values;
}

// The whole text must be a number: "12px" leaves end at the p and fails. An empty text needs its
// own check, because there strtod leaves end at the terminator. The parsed value is returned even
// after a failure.
double number(const PlistValue& value) {
    char* end = nullptr;
    const double parsed = std::strtod(value.text.c_str(), &end);
    EXPECT_TRUE(!value.text.empty() && *end == '\0') << "\"" << value.text << "\" is not a number";
    return parsed;
}

TEST(AssetPackEffects, EachHasEveryEmitterKeyWithItsType) {
    const std::map<std::string, PlistType> expected = expectedEffectKeys();
    for (const std::string& file : kEffects) {
        const std::map<std::string, PlistValue> values = readEffect(file);
        for (const auto& [key, type] : expected) {
            const auto found = values.find(key);
            ASSERT_NE(found, values.end()) << file << " lacks " << key;
            EXPECT_EQ(found->second.type, type) << file << ": " << key;
            if (type != PlistType::String) {
                // Called only for the check inside it; the value itself is judged in the next
                // test.
                number(found->second);
            }
        }
    }
}

TEST(AssetPackEffects, ValuesMakeAWorkingEffect) {
    struct Effect {
        std::string file;
        std::optional<double> duration;  // none: any length, as long as it ends
    };
    for (const Effect& effect : {Effect{"sparkles.plist", {}}, Effect{"hint.plist", 3.0}, Effect{"star.plist", 0.5}}) {
        SCOPED_TRACE(effect.file);
        const std::map<std::string, PlistValue> values = readEffect(effect.file);
        // A missing key gives NaN, which makes every comparison below false. The expectation then
        // fails in the ordinary way, with no need to check each lookup.
        const auto get = [&values](const std::string& key) {
            const auto found = values.find(key);
            return found == values.end() ? std::nan("") : number(found->second);
        };
        if (effect.duration) {
            // Allows a quarter of a second either way: 2.75 to 3.25 for hint.plist, 0.25 to 0.75
            // for star.plist.
            EXPECT_NEAR(get("duration"), *effect.duration, 0.25);
        } else {
            EXPECT_GT(get("duration"), 0.0) << "a burst ends by itself";
        }
        EXPECT_GE(get("maxParticles"), 1.0);
        EXPECT_GT(get("emissionRate"), 0.0);
        EXPECT_GT(get("particleLifespan"), 0.0);
        EXPECT_GT(get("startParticleSize"), 0.0);
        EXPECT_EQ(get("emitterType"), 0.0) << "gravity mode";
        EXPECT_EQ(get("blendFuncSource"), 770.0);
        EXPECT_TRUE(get("blendFuncDestination") == 1.0 || get("blendFuncDestination") == 771.0);
        for (const char* colour : {"startColor", "startColorVariance", "finishColor", "finishColorVariance"}) {
            for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
                const double component = get(std::string(colour) + channel);
                EXPECT_TRUE(component >= 0.0 && component <= 1.0) << colour << channel << " = " << component;
            }
        }
        const auto texture = values.find("textureFileName");
        ASSERT_NE(texture, values.end());
        // The three textures that the picture tests check for soft white shapes. A new particle
        // texture has to be added here, there and in expectedPictures.
        const std::set<std::string> textures{"ParticleSpark.png", "ParticleStar.png", "ParticleGlow.png"};
        EXPECT_EQ(textures.count(texture->second.text), 1u) << texture->second.text;
    }
}

// ---------------------------------------------------------------------------------------------
// Sounds.

struct Mp3Stream {
    int frames = 0;
    // 0 until the first frame is read; walkMp3 relies on that to accept any rate once and then
    // hold the file to it.
    int sampleRate = 0;
    double seconds = 0.0;
};

// Walks the file frame by frame, failing the test on anything but mono Layer III frames that
// tile the file from start to end (after an optional ID3v2 tag, before an optional ID3v1 tag).
Mp3Stream walkMp3(const std::string& file) {
    // A missing file reads as empty: the walk finds no frames and reports nothing itself, and the
    // caller's checks on sample rate and frame count then fail. On any other fault the failure is
    // recorded and the part walked so far is returned.
    const std::string mp3 = readBytes(kPack / file);
    const auto byte = [&mp3](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(mp3[at])); };
    std::size_t at = 0;
    if (mp3.compare(0, 3, "ID3") == 0 && mp3.size() >= 10) {
        // The tag's size is stored with seven bits to a byte and leaves out the tag's own 10-byte
        // header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame starts at 267.
        at = 10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9));
    }
    std::size_t end = mp3.size();
    // The closing tag is exactly 128 bytes long. The size test comes first so that end - 128 can't
    // wrap below zero.
    if (end >= 128 && mp3.compare(end - 128, 3, "TAG") == 0) {
        end -= 128;
    }
    // Kilobits per second for Layer III by bitrate index: MPEG-1, then MPEG-2 and 2.5.
    constexpr std::array<int, 15> kMpeg1Rates{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    constexpr std::array<int, 15> kMpeg2Rates{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    constexpr std::array<int, 3> kMpeg1SampleRates{44100, 48000, 32000};

    Mp3Stream stream;
    while (at < end) {
        // A frame header takes four bytes. Fewer than that before the end can't be a frame, and
        // reading them as one would run past it.
        if (at + 4 > end) {
            ADD_FAILURE() << file << ": " << end - at << " stray bytes at the end";
            return stream;
        }
        const std::uint32_t header = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        // Every frame starts with eleven set bits. As each step lands exactly where the last
        // frame's length says, a wrong length or damaged data shows up here at the next frame.
        if ((header & 0xFFE00000u) != 0xFFE00000u) {
            ADD_FAILURE() << file << ": no frame sync at byte " << at;
            return stream;
        }
        const unsigned version = (header >> 19) & 3u;  // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
        const unsigned layer = (header >> 17) & 3u;    // 1 = Layer III
        const unsigned rateIndex = (header >> 12) & 15u;
        const unsigned sampleIndex = (header >> 10) & 3u;
        const unsigned padding = (header >> 9) & 1u;
        const unsigned channels = (header >> 6) & 3u;  // 3 = mono
        // This has to come before the table lookups: it turns away rate index 15 and sample index
        // 3, which lie past the ends of their arrays, and rate index 0, whose entry 0 would give a
        // frame of no length and leave the loop standing still.
        if (version == 1 || layer != 1 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3 || channels != 3) {
            ADD_FAILURE() << file << ": frame at byte " << at << " is not a mono Layer III frame";
            return stream;
        }
        // MPEG-2 halves the MPEG-1 rates and MPEG-2.5 quarters them: index 0 gives 44100, 22050 or
        // 11025.
        const int sampleRate = kMpeg1SampleRates[sampleIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
        const int kbps = version == 3 ? kMpeg1Rates[rateIndex] : kMpeg2Rates[rateIndex];
        const int samplesPerFrame = version == 3 ? 1152 : 576;
        if (stream.sampleRate != 0 && stream.sampleRate != sampleRate) {
            ADD_FAILURE() << file << ": the sample rate changes at byte " << at;
            return stream;
        }
        stream.sampleRate = sampleRate;
        // Frame length in bytes, header included, rounded down, plus one byte if the padding bit
        // is set. At 64 kbps and 22050 Hz in MPEG-2: 576 / 8 * 64 * 1000 / 22050 = 208.98, so 208,
        // or 209 with padding. The order matters, since multiplying before the last division keeps
        // the fraction from being lost early.
        at += static_cast<std::size_t>(samplesPerFrame / 8 * kbps * 1000 / sampleRate) + padding;
        ++stream.frames;
        // For example 576 / 22050, about 0.026 s. The length of a file is the sum over its frames,
        // so it doesn't depend on any tag.
        stream.seconds += static_cast<double>(samplesPerFrame) / sampleRate;
    }
    // The loop ends when at reaches or passes end; passing it means the last header promised more
    // bytes than the file holds.
    if (at != end) {
        ADD_FAILURE() << file << ": the last frame runs past the end of the file";
    }
    return stream;
}

TEST(AssetPackSounds, EachIsAWholeMonoMp3Stream) {
    for (const std::string& file : kSounds) {
        const Mp3Stream stream = walkMp3(file);
        EXPECT_TRUE(stream.sampleRate == 22050 || stream.sampleRate == 44100) << file << ": " << stream.sampleRate;
        EXPECT_GE(stream.frames, 3) << file;
    }
}

TEST(AssetPackSounds, MusicLoopsForSecondsAndEffectsAreShort) {
    for (const std::string& file : kSounds) {
        const Mp3Stream stream = walkMp3(file);
        if (file == "BackGroundMusic.mp3") {
            // At about 0.026 s a frame, for either of the two accepted sample rates, 30 seconds
            // takes some 1150 frames.
            EXPECT_GE(stream.seconds, 30.0) << file;
            EXPECT_LE(stream.seconds, 60.0) << file;
        } else {
            EXPECT_GE(stream.seconds, 0.05) << file;
            EXPECT_LE(stream.seconds, 3.0) << file;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Font.

TEST(AssetPackFont, IsTheSourceTrueTypeFontWithItsLicence) {
    const std::string font = readBytes(kPack / kFont);
    ASSERT_GE(font.size(), 4u);
    // The first four bytes of a TrueType file hold this version number. The size assertion above
    // keeps the read in range.
    EXPECT_EQ(bigEndian32(font, 0), 0x00010000u) << "not a TrueType font";
    EXPECT_TRUE(font == readBytes(CASEBOOK_PACK_FONT)) << "the font was not copied byte for byte";
    const std::string licence = readBytes(kPack / kFontLicence);
    // Checked on its own because readBytes also returns an empty string for a missing file;
    // without it, two missing licences would compare equal.
    EXPECT_FALSE(licence.empty());
    EXPECT_TRUE(licence == readBytes(CASEBOOK_PACK_FONT_LICENCE)) << "the licence was not copied byte for byte";
}

// ---------------------------------------------------------------------------------------------
// The generator itself.

using TemporaryFolder = TempFolder;

// Single quotes make the shell take spaces and signs such as $ literally. The path itself must not
// contain a single quote, which would end the quoting early.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Passes the generator its arguments in the order it takes them: output folder, font, licence,
// catalogue, clip art. The result is the raw value of std::system, so callers only compare it with
// 0.
int runGenerator(const fs::path& into) {
    const std::string command = quoted(CASEBOOK_ASSETGEN) + " " + quoted(into) + " " + quoted(CASEBOOK_PACK_FONT) +
                                " " + quoted(CASEBOOK_PACK_FONT_LICENCE) + " " + quoted(CASEBOOK_CATALOGUE_DIR) + " " +
                                quoted(CASEBOOK_CLIPART_DIR);
    return std::system(command.c_str());
}

// Every file under the folder, its own pictures at density 2 (2x/) included, by its path from
// the folder.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Keys use forward slashes and leave out the folder, so a file at the top has the same
            // plain name as in expectedFiles, and any key can be joined onto the build's folder.
            files[entry.path().lexically_relative(folder).generic_string()] = readBytes(entry.path());
        }
    }
    return files;
}

// The build wrote its pack with the same generator and inputs, in a process of its own: one
// more run must give the same bytes, file for file. (The build's folder may also hold files
// an older generator wrote; only the files this run writes are compared.)
TEST(AssetGenerator, ASecondRunWritesThePackTheBuildWroteByteForByte) {
    const TemporaryFolder fresh;
    // An empty path would turn "pack" into a folder relative to wherever the test runs, so the run
    // stops before the generator writes there.
    ASSERT_FALSE(fresh.path().empty());
    ASSERT_EQ(runGenerator(fresh.path() / "pack"), 0);

    const std::map<std::string, std::string> again = folderContents(fresh.path() / "pack");
    // Checks that the fresh run leaves out nothing the game needs. The loop after it goes the
    // other way and compares every file the run wrote, including those expectedFiles doesn't name,
    // such as the 2x/ pictures.
    for (const std::string& file : expectedFiles()) {
        EXPECT_EQ(again.count(file), 1u) << file << " missing from a fresh run";
    }
    for (const auto& [file, bytes] : again) {
        const fs::path built = fs::path(CASEBOOK_ASSETS_DIR) / file;
        ASSERT_TRUE(fs::is_regular_file(built)) << file << " is not in the build's pack";
        EXPECT_TRUE(bytes == readBytes(built)) << file << " differs from the build's";
    }
}

// The installed game's icons, written apart from the pack.
class AssetGeneratorIconsTest : public testing::Test {
protected:
    // Runs the generator once for the whole suite, before its first test. A failed run doesn't
    // stop the suite from here, so each test first asserts that status_ is 0.
    static void SetUpTestSuite() {
        folder_ = new TemporaryFolder();
        const std::string command = quoted(CASEBOOK_ASSETGEN) + " --icons " + quoted(folder_->path() / "icons");
        status_ = std::system(command.c_str());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, while folder_ points to the
    // temporary folder.
    static fs::path icons() { return folder_->path() / "icons"; }
    // Loads straight from the temporary folder, since decode() is given names of files in the
    // pack. Empty when the icon is missing or can't be decoded.
    static std::optional<Decoded> icon(int side) {
        const std::string path = (icons() / numbered("icon-", side, ".png")).string();
        int width = 0;
        int height = 0;
        int channels = 0;
        // Asking for 4 channels makes the buffer width * height * 4 bytes whatever the file holds;
        // channels receives the file's own count and isn't used. The unique_ptr releases the
        // buffer through stbi_image_free on every way out, after the pixels are copied into the
        // result.
        std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                       stbi_image_free);
        if (!data) {
            return std::nullopt;
        }
        Decoded picture;
        picture.width = width;
        picture.height = height;
        picture.rgba.assign(data.get(),
                            data.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
        return picture;
    }

    // The desktop's usual sizes, and 192 and 512 for the web app's manifest.
    static constexpr std::array<int, 9> kSides{16, 24, 32, 48, 64, 128, 192, 256, 512};
    static inline TemporaryFolder* folder_ = nullptr;
    // Starts at -1 so that a test can't take a run that never happened for a success.
    static inline int status_ = -1;
};

TEST_F(AssetGeneratorIconsTest, WritesOneRgbaPngForEachUsualSizeAndNothingElse) {
    ASSERT_EQ(status_, 0);
    std::set<std::string> expected;
    for (const int side : kSides) {
        SCOPED_TRACE(side);
        expected.insert(numbered("icon-", side, ".png"));
        const std::string png = readBytes(icons() / numbered("icon-", side, ".png"));
        ASSERT_GE(png.size(), 8u + 25u);
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        // Read from the file itself, because icon() always delivers four channels and so can't
        // tell whether the file has them.
        EXPECT_EQ(static_cast<int>(png[25]), 6) << "colour type (6 is RGBA)";
        const std::optional<Decoded> picture = icon(side);
        ASSERT_TRUE(picture.has_value()) << stbi_failure_reason();
        EXPECT_EQ(picture->width, side);
        EXPECT_EQ(picture->height, side);
    }
    std::set<std::string> written;
    // Lists the folder's direct entries, subfolders included, so anything beyond the nine icons
    // makes the two sets differ.
    for (const fs::directory_entry& entry : fs::directory_iterator(icons())) {
        written.insert(entry.path().filename().string());
    }
    EXPECT_EQ(written, expected);
}

// The magnifier's gold rim must read at every size: a good share of each icon's pixels are
// clearly gold, not a blur of gold and the dark plaque, and the middle of the plaque is solid.
TEST_F(AssetGeneratorIconsTest, EverySizeShowsTheGoldRimClearlyOnASolidPlaque) {
    ASSERT_EQ(status_, 0);
    for (const int side : kSides) {
        SCOPED_TRACE(side);
        const std::optional<Decoded> picture = icon(side);
        ASSERT_TRUE(picture.has_value());
        std::size_t gold = 0;
        for (std::size_t i = 0; i < picture->pixelCount(); ++i) {
            const Rgba p = picture->pixel(i);
            // Fully opaque, strong in red and green and weak in blue. Pixels where the rim blends
            // into the plaque drop below these limits and don't count.
            gold += p.a == 255 && p.r >= 200 && p.g >= 150 && p.b <= 120 ? 1u : 0u;
        }
        // At least 8% of the pixels, multiplied out to stay in whole numbers: the 16 px icon has
        // 256 pixels, so 2048 / 100 means at least 21 gold ones.
        EXPECT_GE(gold * 100u, picture->pixelCount() * 8u) << gold << " gold pixels";
        // Points on the middle lines, an eighth of the side in from the top and from the left: (8,
        // 2) and (2, 8) in the 16 px icon.
        EXPECT_EQ(picture->at(side / 2, side / 8).a, 255);
        EXPECT_EQ(picture->at(side / 8, side / 2).a, 255);
    }
}

TEST_F(AssetGeneratorIconsTest, ThePacksWindowIconIsTheIconOfItsSize) {
    ASSERT_EQ(status_, 0);
    const std::string packIcon = readBytes(kPack / app::kWindowIconFile);
    // Without this, a missing pack icon and a missing written icon would both read as empty and
    // compare equal.
    EXPECT_FALSE(packIcon.empty());
    EXPECT_TRUE(packIcon == readBytes(icons() / numbered("icon-", app::kWindowIconSide, ".png")));
}

TEST(AssetGenerator, FailsWithoutItsInputs) {
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    // The generator's error output is dropped, as a failure is what these commands are run for;
    // only the exit status counts.
    const std::string noArguments = quoted(CASEBOOK_ASSETGEN) + " 2>/dev/null";
    EXPECT_NE(std::system(noArguments.c_str()), 0);
    const std::string catalogue = " " + quoted(CASEBOOK_CATALOGUE_DIR) + " " + quoted(CASEBOOK_CLIPART_DIR);
    // Every argument but the font is a real input, so a non-zero status comes from the font. The
    // missing paths lie inside the new temporary folder, where nothing in this test puts such a
    // file.
    const std::string missingFont = quoted(CASEBOOK_ASSETGEN) + " " + quoted(folder.path() / "pack") + " " +
                                    quoted(folder.path() / "no-such-font.ttf") + " " +
                                    quoted(CASEBOOK_PACK_FONT_LICENCE) + catalogue + " 2>/dev/null";
    EXPECT_NE(std::system(missingFont.c_str()), 0);
    // The same with a real font and licence and a missing catalogue folder, so the generator can't
    // succeed just because the font is there.
    const std::string missingCatalogue = quoted(CASEBOOK_ASSETGEN) + " " + quoted(folder.path() / "pack") + " " +
                                         quoted(CASEBOOK_PACK_FONT) + " " + quoted(CASEBOOK_PACK_FONT_LICENCE) + " " +
                                         quoted(folder.path() / "no-such-catalogue") + " " +
                                         quoted(CASEBOOK_CLIPART_DIR) + " 2>/dev/null";
    EXPECT_NE(std::system(missingCatalogue.c_str()), 0);
}

}  // namespace
}  // namespace tests
