// Checks what the pictures show, beyond their format: the hidden objects can be found in their
// scenes yet belong to them, the puzzle pieces put together give the whole evidence back and lie
// loose in the window clear of the heading, and every case's clue points at the criminal's
// portrait and not at the other suspect's.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/src/Cases.h"
#include "assets/src/Evidence.h"
#include "assets/src/Lettering.h"
#include "assets/src/Lineup.h"
#include "assets/src/LineupBackdrop.h"
#include "assets/src/Paint.h"
#include "assets/src/PaperArt.h"
#include "assets/src/PersonArt.h"
#include "scenes/evidence/PuzzleLayout.h"
#include "scenes/search/SearchLayout.h"
#include "tests/assets/PackPicture.h"

namespace tests {
namespace {

using assetgen::kCaseCount;
using assetgen::kObjectsPerCase;

constexpr int kWindowHeight = 768;

using Picture = PackPicture;

std::optional<Picture> load(const std::string& file) { return loadPackPicture(file); }

std::string objectFile(int caseNumber, int object) {
    return "HbObject_Item" + std::to_string(caseNumber) + "_Number" + std::to_string(object) + ".png";
}

// ---------------------------------------------------------------------------------------------
// Telling the parts of a picture apart: a part's pixels are those that change when the picture
// is painted again without it.

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<bool> on;

    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               on[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    int count() const { return static_cast<int>(std::count(on.begin(), on.end(), true)); }
};

// The pixels where two straight RGBA pictures of one size differ by more than a faint rim.
Mask differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width, int height) {
    constexpr int kFaint = 12;
    Mask mask{width, height, std::vector<bool>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    for (std::size_t i = 0; i < mask.on.size(); ++i) {
        for (std::size_t ch = 0; ch < 4; ++ch) {
            if (std::abs(int{a[i * 4 + ch]} - int{b[i * 4 + ch]}) > kFaint) {
                mask.on[i] = true;
            }
        }
    }
    return mask;
}

struct Bounds {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;  // one past
    int bottom = -1;

    bool empty() const { return right < 0; }
    bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Bounds boundsOf(const Mask& mask) {
    Bounds bounds;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.at(x, y)) {
                bounds.left = std::min(bounds.left, x);
                bounds.top = std::min(bounds.top, y);
                bounds.right = std::max(bounds.right, x + 1);
                bounds.bottom = std::max(bounds.bottom, y + 1);
            }
        }
    }
    return bounds;
}

// ---------------------------------------------------------------------------------------------
// Hidden objects against their scenes.

struct Lab {
    double l;
    double a;
    double b;
};

// sRGB (0..255) to CIE L*a*b* under D65, written out here rather than borrowed from the
// generator, so a slip in the generator's own formula would show.
Lab toLab(double r255, double g255, double b255) {
    const auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(r255);
    const double g = linear(g255);
    const double b = linear(b255);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double deltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// The bounds, in CIE 1976 units. About 2.3 is the smallest difference an eye can tell; below 8
// two flat patches read as the same colour at a glance, so an object whose mean colour is
// nearer than that to the scene under it would vanish into it, outlines or not. Above 45 the
// two are different colours altogether (a pure red on a sage wall is about 80), so the object
// would jump out and no longer belong to the scene's palette.
constexpr double kLeastDifference = 8.0;
constexpr double kMostDifference = 45.0;

TEST(AssetPictures, EachObjectStandsOutFromTheSceneUnderItButKeepsItsPalette) {
    for (int c = 1; c <= kCaseCount; ++c) {
        const std::optional<Picture> scene = load("Hb_Background" + std::to_string(c) + ".png");
        ASSERT_TRUE(scene.has_value()) << c;
        for (int n = 1; n <= kObjectsPerCase; ++n) {
            const std::optional<Picture> object = load(objectFile(c, n));
            ASSERT_TRUE(object.has_value()) << objectFile(c, n);
            const scenes::search::DesignPoint at = scenes::search::objectPosition(c, n);
            // The game centres the object on its design point; picture rows run top down.
            const int left = static_cast<int>(at.x) - object->width / 2;
            const int top = kWindowHeight - static_cast<int>(at.y) - object->height / 2;
            std::array<double, 3> objectSum{};
            double objectWeight = 0.0;
            std::array<double, 3> sceneSum{};
            double sceneCount = 0.0;
            for (int y = 0; y < object->height; ++y) {
                for (int x = 0; x < object->width; ++x) {
                    const std::uint8_t* p = object->at(x, y);
                    for (std::size_t ch = 0; ch < 3; ++ch) {
                        objectSum[ch] += p[ch] * (p[3] / 255.0);
                    }
                    objectWeight += p[3] / 255.0;
                    const int sx = left + x;
                    const int sy = top + y;
                    if (sx >= 0 && sy >= 0 && sx < scene->width && sy < scene->height) {
                        const std::uint8_t* q = scene->at(sx, sy);
                        for (std::size_t ch = 0; ch < 3; ++ch) {
                            sceneSum[ch] += q[ch];
                        }
                        sceneCount += 1.0;
                    }
                }
            }
            ASSERT_GT(objectWeight, 0.0) << objectFile(c, n) << " is empty";
            ASSERT_GT(sceneCount, 0.0) << objectFile(c, n) << " lies outside its scene";
            const Lab objectMean =
                toLab(objectSum[0] / objectWeight, objectSum[1] / objectWeight, objectSum[2] / objectWeight);
            const Lab sceneMean = toLab(sceneSum[0] / sceneCount, sceneSum[1] / sceneCount, sceneSum[2] / sceneCount);
            const double difference = deltaE(objectMean, sceneMean);
            EXPECT_GE(difference, kLeastDifference) << objectFile(c, n) << " melts into its scene";
            EXPECT_LE(difference, kMostDifference) << objectFile(c, n) << " is out of its scene's palette";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Puzzles.

class AssetPuzzlesTest : public testing::Test {
protected:
    // The evidence pictures are drawn again here, by the generator's own code, in its font.
    static void SetUpTestSuite() {
        lettering = std::make_unique<assetgen::Lettering>(CASEBOOK_PACK_FONT);
        inUse = std::make_unique<assetgen::LetteringInUse>(*lettering);
    }
    static void TearDownTestSuite() {
        inUse.reset();
        lettering.reset();
    }
    static std::unique_ptr<assetgen::Lettering> lettering;
    static std::unique_ptr<assetgen::LetteringInUse> inUse;
};

std::unique_ptr<assetgen::Lettering> AssetPuzzlesTest::lettering;
std::unique_ptr<assetgen::LetteringInUse> AssetPuzzlesTest::inUse;

std::string pieceFile(const std::string& prefix, int caseNumber, int piece) {
    return prefix + std::to_string(caseNumber) + "Part" + std::to_string(piece) + ".png";
}

// A picture's box when the game centres it on a design point.
assetgen::PixelBox boxCentredOn(const scenes::evidence::DesignPoint& at, int width, int height) {
    return {static_cast<int>(std::lround(at.x - width / 2.0)),
            static_cast<int>(std::lround(kWindowHeight - at.y - height / 2.0)), width, height};
}

TEST_F(AssetPuzzlesTest, PlacedPiecesAtTheirPlacesGiveBackTheWholeEvidence) {
    for (const assetgen::PuzzleCase& puzzle : assetgen::kPuzzleCases) {
        SCOPED_TRACE("case " + std::to_string(puzzle.caseNumber));
        const scenes::evidence::PuzzleCase* places = scenes::evidence::puzzleOf(puzzle.caseNumber);
        ASSERT_NE(places, nullptr);
        ASSERT_EQ(places->pieces, puzzle.pieces);
        // Lay the placed pieces over an empty window, each centred on its place, premultiplied.
        constexpr int kWindowWidth = 1024;
        std::vector<double> window(static_cast<std::size_t>(kWindowWidth) * kWindowHeight * 4u, 0.0);
        for (int piece = 1; piece <= puzzle.pieces; ++piece) {
            const std::optional<Picture> cut = load(pieceFile("Puzzle", puzzle.caseNumber, piece));
            ASSERT_TRUE(cut.has_value()) << piece;
            const assetgen::PixelBox box =
                boxCentredOn(places->targets[static_cast<std::size_t>(piece - 1)], cut->width, cut->height);
            for (int y = 0; y < cut->height; ++y) {
                for (int x = 0; x < cut->width; ++x) {
                    const int wx = box.left + x;
                    const int wy = box.top + y;
                    const std::uint8_t* p = cut->at(x, y);
                    if (p[3] == 0) {
                        continue;
                    }
                    ASSERT_TRUE(wx >= 0 && wy >= 0 && wx < kWindowWidth && wy < kWindowHeight);
                    double* out =
                        &window[(static_cast<std::size_t>(wy) * kWindowWidth + static_cast<std::size_t>(wx)) * 4u];
                    const double alpha = p[3] / 255.0;
                    for (int ch = 0; ch < 3; ++ch) {
                        out[ch] = p[ch] / 255.0 * alpha + out[ch] * (1.0 - alpha);
                    }
                    out[3] = alpha + out[3] * (1.0 - alpha);
                }
            }
        }
        const assetgen::EvidenceLayout layout = assetgen::evidenceLayout(puzzle.caseNumber);
        const std::unique_ptr<assetgen::Canvas> whole = assetgen::paintEvidence(puzzle.caseNumber);
        ASSERT_EQ(whole->width(), layout.whole.width);
        ASSERT_EQ(whole->height(), layout.whole.height);
        const std::vector<std::uint8_t> expected = whole->straightRgba();
        int wrong = 0;
        int inked = 0;
        for (int y = 0; y < layout.whole.height; ++y) {
            for (int x = 0; x < layout.whole.width; ++x) {
                const std::uint8_t* e = &expected[(static_cast<std::size_t>(y) * layout.whole.width + x) * 4u];
                const double* got = &window[(static_cast<std::size_t>(layout.whole.top + y) * kWindowWidth +
                                             static_cast<std::size_t>(layout.whole.left + x)) *
                                            4u];
                const double alpha = e[3] / 255.0;
                inked += e[3] > 0 ? 1 : 0;
                // Compared premultiplied, to within rounding: a clear pixel's colour is no colour.
                bool same = std::fabs(got[3] - alpha) <= 1.5 / 255.0;
                for (int ch = 0; ch < 3 && same; ++ch) {
                    same = std::fabs(got[ch] - e[ch] / 255.0 * alpha) <= 1.5 / 255.0;
                }
                wrong += same ? 0 : 1;
            }
        }
        EXPECT_GT(inked, layout.whole.width * layout.whole.height / 2) << "the evidence picture is mostly empty";
        EXPECT_EQ(wrong, 0) << "pixels of the whole picture that the placed pieces do not give back";
    }
}

// A picture's mean colour, premultiplied, over the box [x0, x1) x [y0, y1) of its pixels,
// each pixel weighted by how much of it the box covers; pixels off the picture count as
// transparent.
std::array<double, 4> meanOver(const Picture& picture, double x0, double y0, double x1, double y1) {
    std::array<double, 4> sum{};
    double area = 0.0;
    for (int y = static_cast<int>(std::floor(y0)); y < y1; ++y) {
        for (int x = static_cast<int>(std::floor(x0)); x < x1; ++x) {
            const double weight = (std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x))) *
                                  (std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y)));
            area += weight;
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
                continue;
            }
            const std::uint8_t* p = picture.at(x, y);
            for (std::size_t ch = 0; ch < 3; ++ch) {
                sum[ch] += weight * p[ch] * p[3] / 255.0;
            }
            sum[3] += weight * p[3];
        }
    }
    for (double& channel : sum) {
        channel /= area;
    }
    return sum;
}

// The box of a picture's drawn pixels (alpha > 0).
Bounds drawnBounds(const Picture& picture) {
    Mask drawn{picture.width, picture.height, std::vector<bool>(picture.pixelCount())};
    for (std::size_t i = 0; i < drawn.on.size(); ++i) {
        drawn.on[i] = picture.rgba[i * 4u + 3u] > 0;
    }
    return boundsOf(drawn);
}

bool opaqueAt(const Picture& picture, int x, int y) {
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height && picture.at(x, y)[3] > 0;
}

// Whether the pixels within `reach` of (x, y), on each axis, are all drawn (alpha > 0) or all clear.
bool evenAround(const Picture& picture, int x, int y, int reach) {
    const bool centre = opaqueAt(picture, x, y);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (opaqueAt(picture, x + dx, y + dy) != centre) {
                return false;
            }
        }
    }
    return true;
}

// How far a loose piece's colours may stray from its placed piece's, on average over the
// piece's inside, in 0..255 per channel. The loose piece is the evidence drawn again at its
// scale, not the placed pixels resampled, so fine lines (a fingerprint's ridges) fall a little
// differently on its pixels: up to about 7 here. A cut one pixel out of place strays by up to
// about 20, one from the wrong part of the picture by tens.
constexpr double kMostColourDrift = 8.0;

// The loose pieces are the same cuts as the placed ones: drawn at one scale for the whole case,
// at most their placed size, each loose pixel shows what the placed piece shows under it (seen
// through that scale), and the outlines agree but for the pixels on the outline itself. Only the
// tears differ: the loose ones are drawn as ripped paper.
TEST_F(AssetPuzzlesTest, LoosePiecesShowThePlacedCutsAtOneScaleACase) {
    for (const assetgen::PuzzleCase& puzzle : assetgen::kPuzzleCases) {
        SCOPED_TRACE("case " + std::to_string(puzzle.caseNumber));
        const scenes::evidence::PuzzleCase* places = scenes::evidence::puzzleOf(puzzle.caseNumber);
        ASSERT_NE(places, nullptr);
        const assetgen::EvidenceLayout layout = assetgen::evidenceLayout(puzzle.caseNumber);
        const double scale = layout.loosePieces[0].scale;
        EXPECT_GT(scale, 0.0);
        EXPECT_LE(scale, 1.0);
        for (int piece = 1; piece <= puzzle.pieces; ++piece) {
            SCOPED_TRACE("piece " + std::to_string(piece));
            const assetgen::LoosePiece& cut = layout.loosePieces[static_cast<std::size_t>(piece - 1)];
            EXPECT_EQ(cut.scale, scale) << "one scale for every loose piece of a case";
            const std::optional<Picture> placed = load(pieceFile("Puzzle", puzzle.caseNumber, piece));
            const std::optional<Picture> loose = load(pieceFile("PuzzleItem", puzzle.caseNumber, piece));
            ASSERT_TRUE(placed && loose);
            ASSERT_EQ(loose->width, cut.width);
            ASSERT_EQ(loose->height, cut.height);
            const assetgen::PixelBox box =
                boxCentredOn(places->targets[static_cast<std::size_t>(piece - 1)], placed->width, placed->height);
            // A loose pixel spans 1 / scale placed pixels; the outline's antialiasing, one more.
            const int outline = static_cast<int>(std::ceil(1.0 / scale)) + 1;
            // The ripped paper along a tear is two loose pixels wide.
            const int inside = static_cast<int>(std::ceil(3.0 / scale)) + 1;
            int offOutline = 0;
            int drawn = 0;
            int compared = 0;
            double drift = 0.0;
            for (int row = 0; row < loose->height; ++row) {
                for (int column = 0; column < loose->width; ++column) {
                    // Where the loose pixel's centre lies in the placed picture.
                    const double u =
                        cut.cut.left + cut.cut.width / 2.0 + (column + 0.5 - loose->width / 2.0) / scale - box.left;
                    const double v =
                        cut.cut.top + cut.cut.height / 2.0 + (row + 0.5 - loose->height / 2.0) / scale - box.top;
                    const int x = static_cast<int>(std::floor(u));
                    const int y = static_cast<int>(std::floor(v));
                    const std::uint8_t* p = loose->at(column, row);
                    drawn += p[3] > 0 ? 1 : 0;
                    if ((p[3] > 0) != opaqueAt(*placed, x, y) && evenAround(*placed, x, y, outline)) {
                        ++offOutline;
                    }
                    if (p[3] == 255 && opaqueAt(*placed, x, y) && evenAround(*placed, x, y, inside)) {
                        const double half = 0.5 / scale;
                        const std::array<double, 4> under = meanOver(*placed, u - half, v - half, u + half, v + half);
                        for (std::size_t ch = 0; ch < 3; ++ch) {
                            drift += std::fabs(p[ch] - under[ch]);
                        }
                        ++compared;
                    }
                }
            }
            EXPECT_EQ(offOutline, 0)
                << "loose pixels drawn where the placed piece is clear, or clear where it is drawn";
            ASSERT_GT(compared, 0) << "no inside to compare";
            EXPECT_LE(drift / (3.0 * compared), kMostColourDrift)
                << "the loose piece shows another part of the picture";
            // Big enough to pick up with a finger where it starts.
            EXPECT_GE(drawn, 40 * 40);
        }
    }
}

// How far clear of the line-up's heading every loose piece lies, in window pixels; and how
// much room, at most, the tightest loose piece of a case may leave when the case's loose pieces
// are drawn smaller than their placed ones (they should be shrunk no more than they must).
constexpr int kHeadingClearance = 4;
constexpr int kMostSpareRoom = 12;

// The loose pieces lie on the line-up backdrop (CharSelectBG.png, the whole window). Each one,
// centred on its start point, lies wholly in the window and clear of the heading: the pixels
// that change when the backdrop is painted without its heading.
TEST_F(AssetPuzzlesTest, LoosePiecesLieInTheWindowClearOfTheHeading) {
    constexpr int kWindowWidth = 1024;
    const std::optional<Picture> backdrop = load("CharSelectBG.png");
    ASSERT_TRUE(backdrop.has_value());
    ASSERT_EQ(backdrop->width, kWindowWidth);
    ASSERT_EQ(backdrop->height, kWindowHeight);
    ASSERT_EQ(
        differing(backdrop->rgba, assetgen::paintLineupBackdrop()->straightRgba(), kWindowWidth, kWindowHeight).count(),
        0)
        << "the pack's backdrop is not the one the generator paints";
    const Bounds heading =
        boundsOf(differing(backdrop->rgba, assetgen::paintLineupBackdrop({.heading = false})->straightRgba(),
                           kWindowWidth, kWindowHeight));
    ASSERT_FALSE(heading.empty()) << "no heading";
    for (const assetgen::PuzzleCase& puzzle : assetgen::kPuzzleCases) {
        SCOPED_TRACE("case " + std::to_string(puzzle.caseNumber));
        int spare = 1 << 30;
        bool shrunk = false;
        for (int piece = 1; piece <= puzzle.pieces; ++piece) {
            SCOPED_TRACE("piece " + std::to_string(piece));
            const std::optional<Picture> loose = load(pieceFile("PuzzleItem", puzzle.caseNumber, piece));
            const std::optional<Picture> placed = load(pieceFile("Puzzle", puzzle.caseNumber, piece));
            ASSERT_TRUE(loose && placed);
            const assetgen::PixelBox box =
                boxCentredOn(scenes::evidence::pieceStart(piece), loose->width, loose->height);
            Bounds drawn;
            int clearance = 1 << 30;
            for (int row = 0; row < loose->height; ++row) {
                for (int column = 0; column < loose->width; ++column) {
                    if (loose->at(column, row)[3] == 0) {
                        continue;
                    }
                    const int x = box.left + column;
                    const int y = box.top + row;
                    drawn.left = std::min(drawn.left, x);
                    drawn.top = std::min(drawn.top, y);
                    drawn.right = std::max(drawn.right, x + 1);
                    drawn.bottom = std::max(drawn.bottom, y + 1);
                    // Pixels between this one and the heading's box, across or down, whichever is more.
                    const int across = std::max({heading.left - (x + 1), x - heading.right, 0});
                    const int down = std::max({heading.top - (y + 1), y - heading.bottom, 0});
                    clearance = std::min(clearance, std::max(across, down));
                }
            }
            ASSERT_FALSE(drawn.empty()) << "an empty piece";
            const int inWindow =
                std::min({drawn.left, drawn.top, kWindowWidth - drawn.right, kWindowHeight - drawn.bottom});
            EXPECT_GE(inWindow, 0) << "drawn from " << drawn.left << "," << drawn.top << " to " << drawn.right << ","
                                   << drawn.bottom << ", off the window";
            EXPECT_GE(clearance, kHeadingClearance) << "on or next to the heading";
            spare = std::min({spare, inWindow, clearance - kHeadingClearance});
            // Drawn smaller than the placed piece, by more than rounding, across or down.
            const Bounds full = drawnBounds(*placed);
            shrunk = shrunk || drawn.right - drawn.left < full.right - full.left - 1 ||
                     drawn.bottom - drawn.top < full.bottom - full.top - 1;
        }
        if (shrunk) {
            EXPECT_LE(spare, kMostSpareRoom) << "the loose pieces are drawn smaller than they need to be";
        }
    }
}

// The shadow lies centred where the game lays it and covers the whole finished picture.
TEST_F(AssetPuzzlesTest, ShadowsLieUnderTheWholeFinishedPicture) {
    for (const assetgen::PuzzleCase& puzzle : assetgen::kPuzzleCases) {
        if (!puzzle.hasShadow) {
            continue;
        }
        const std::optional<Picture> shadow = load("PuzzleShadow" + std::to_string(puzzle.caseNumber) + ".png");
        ASSERT_TRUE(shadow.has_value()) << puzzle.caseNumber;
        const assetgen::PixelBox box = boxCentredOn(scenes::evidence::kShadowPosition, shadow->width, shadow->height);
        const assetgen::EvidenceLayout layout = assetgen::evidenceLayout(puzzle.caseNumber);
        const std::unique_ptr<assetgen::Canvas> whole = assetgen::paintEvidence(puzzle.caseNumber);
        const std::vector<std::uint8_t> evidence = whole->straightRgba();
        int uncovered = 0;
        for (int y = 0; y < layout.whole.height; ++y) {
            for (int x = 0; x < layout.whole.width; ++x) {
                if (evidence[(static_cast<std::size_t>(y) * layout.whole.width + x) * 4u + 3u] < 255) {
                    continue;
                }
                const int sx = layout.whole.left + x - box.left;
                const int sy = layout.whole.top + y - box.top;
                const bool covered =
                    sx >= 0 && sy >= 0 && sx < shadow->width && sy < shadow->height && shadow->at(sx, sy)[3] >= 60;
                uncovered += covered ? 0 : 1;
            }
        }
        EXPECT_EQ(uncovered, 0) << "case " << puzzle.caseNumber;
    }
}

// ---------------------------------------------------------------------------------------------
// Suspects and clues.

using assetgen::Side;
using assetgen::SuspectLook;
using assetgen::Trait;

TEST(AssetSuspects, EachCluesTraitIsTheCriminalsAndNotTheOtherSuspects) {
    for (int c = 1; c <= kCaseCount; ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        // The game's rule: the left suspect in even cases, the right one in odd cases.
        const Side criminal = c % 2 == 0 ? Side::Left : Side::Right;
        EXPECT_EQ(assetgen::criminalSide(c), criminal);
        const Side innocent = criminal == Side::Left ? Side::Right : Side::Left;
        const Trait trait = assetgen::clueOf(c).trait;
        EXPECT_TRUE(assetgen::hasTrait(assetgen::suspectOf(c, criminal), trait)) << assetgen::traitWords(trait);
        EXPECT_FALSE(assetgen::hasTrait(assetgen::suspectOf(c, innocent), trait)) << assetgen::traitWords(trait);
        // The card says it in words.
        EXPECT_NE(assetgen::clueSentence(c).find(assetgen::traitWords(trait)), std::string::npos);
    }
}

TEST(AssetSuspects, FortyTwoDifferentPortraitsFacingEachOther) {
    std::vector<SuspectLook> looks;
    for (int c = 1; c <= kCaseCount; ++c) {
        const SuspectLook left = assetgen::suspectOf(c, Side::Left);
        const SuspectLook right = assetgen::suspectOf(c, Side::Right);
        EXPECT_TRUE(left.facesRight) << c;
        EXPECT_FALSE(right.facesRight) << c;
        looks.push_back(left);
        looks.push_back(right);
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            EXPECT_FALSE(looks[i] == looks[j]) << "portraits " << i << " and " << j << " are alike";
        }
    }
}

// Giving a look a trait, or taking it away, works from any starting look: the same change the
// cases' suspects were made with.
TEST(AssetSuspects, ShowingOrHidingATraitWorksOnEveryLook) {
    for (int c = 1; c <= kCaseCount; ++c) {
        for (const Side side : {Side::Left, Side::Right}) {
            for (int t = 0; t < assetgen::kTraitCount; ++t) {
                const auto trait = static_cast<Trait>(t);
                SuspectLook shown = assetgen::suspectOf(c, side);
                assetgen::showTrait(shown, trait, true);
                EXPECT_TRUE(assetgen::hasTrait(shown, trait)) << c << " " << assetgen::traitWords(trait);
                SuspectLook hidden = shown;
                assetgen::showTrait(hidden, trait, false);
                EXPECT_FALSE(assetgen::hasTrait(hidden, trait)) << c << " " << assetgen::traitWords(trait);
                EXPECT_FALSE(assetgen::traitWords(trait).empty());
            }
        }
    }
}

// Clues should not all say the same: a run of cases on one trait would be a dull game.
TEST(AssetSuspects, CluesVaryFromCaseToCase) {
    std::set<Trait> traits;
    for (int c = 1; c <= kCaseCount; ++c) {
        traits.insert(assetgen::clueOf(c).trait);
        if (c > 1) {
            EXPECT_NE(assetgen::clueOf(c).trait, assetgen::clueOf(c - 1).trait) << c;
        }
    }
    EXPECT_GE(traits.size(), 15u);
}

// ---------------------------------------------------------------------------------------------
// Papers: the clue cards and the popup's case file, each part told apart on the pack's picture
// by painting the paper again without it.

bool insideBox(const assetgen::PaperBox& box, int x, int y) {
    return x >= box.left && x + 1 <= box.right && y >= box.top && y + 1 <= box.bottom;
}

class AssetPapersTest : public AssetPuzzlesTest {};

// The card's heading and words lie in their boxes and clear of the stamp's and the sketch's
// bounds; the words are set as large as their box allows, not at some small size that fits
// everything.
TEST_F(AssetPapersTest, ClueCardWritingFitsItsBoxesClearOfTheStampAndTheSketch) {
    const assetgen::ClueCardLayout layout = assetgen::clueCardLayout();
    for (int c = 1; c <= kCaseCount; ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        const std::optional<Picture> card = load("LevelOverHint" + std::to_string(c) + ".png");
        ASSERT_TRUE(card.has_value());
        ASSERT_EQ(card->width, assetgen::kClueCardWidth);
        ASSERT_EQ(card->height, assetgen::kClueCardHeight);
        const auto without = [&](assetgen::ClueCardParts parts) {
            return differing(card->rgba, assetgen::paintClueCard(c, parts)->straightRgba(), card->width, card->height);
        };
        ASSERT_EQ(without({}).count(), 0) << "the pack's card is not the one the generator paints";
        const Mask writing = without({.writing = false});
        const Bounds stamp = boundsOf(without({.stamp = false}));
        const Bounds sketch = boundsOf(without({.sketch = false}));
        ASSERT_FALSE(stamp.empty() || sketch.empty());
        int outside = 0;
        int onStamp = 0;
        int onSketch = 0;
        Bounds words;
        for (int y = 0; y < writing.height; ++y) {
            for (int x = 0; x < writing.width; ++x) {
                if (!writing.at(x, y)) {
                    continue;
                }
                outside += insideBox(layout.heading, x, y) || insideBox(layout.words, x, y) ? 0 : 1;
                onStamp += stamp.holds(x, y) ? 1 : 0;
                onSketch += sketch.holds(x, y) ? 1 : 0;
                if (insideBox(layout.words, x, y)) {
                    words.left = std::min(words.left, x);
                    words.top = std::min(words.top, y);
                    words.right = std::max(words.right, x + 1);
                    words.bottom = std::max(words.bottom, y + 1);
                }
            }
        }
        EXPECT_EQ(outside, 0) << "pixels of writing outside its boxes";
        EXPECT_EQ(onStamp, 0) << "pixels of writing within the stamp's bounds";
        EXPECT_EQ(onSketch, 0) << "pixels of writing within the sketch's bounds";
        ASSERT_FALSE(words.empty()) << "no words";
        const double widthShare = (words.right - words.left) / (layout.words.right - layout.words.left);
        const double heightShare = (words.bottom - words.top) / (layout.words.bottom - layout.words.top);
        EXPECT_GE(std::max(widthShare, heightShare), 0.6) << "the words are set smaller than their box allows";
    }
}

// Every suspect's portrait (and the policeman's) stands whole in its picture: nothing the person
// wears or carries reaches the picture's sides or top, which would cut it off along a straight
// edge. The feet stand on the bottom edge.
TEST(AssetSuspects, PortraitsTouchNoEdgeButTheBottom) {
    std::vector<std::string> files{"LevelPoliceman.png"};
    for (int c = 1; c <= kCaseCount; ++c) {
        files.push_back("CrimeCharLeft" + std::to_string(c) + ".png");
        files.push_back("CrimeCharRight" + std::to_string(c) + ".png");
    }
    for (const std::string& file : files) {
        const std::optional<Picture> portrait = load(file);
        ASSERT_TRUE(portrait.has_value()) << file;
        int touching = 0;
        for (int y = 0; y < portrait->height; ++y) {
            touching += portrait->at(0, y)[3] > 0 ? 1 : 0;
            touching += portrait->at(portrait->width - 1, y)[3] > 0 ? 1 : 0;
        }
        for (int x = 0; x < portrait->width; ++x) {
            touching += portrait->at(x, 0)[3] > 0 ? 1 : 0;
        }
        EXPECT_EQ(touching, 0) << file << ": pixels on the picture's sides or top";
    }
}

// A hat covers the top of the head: what shows of the hair (the pixels that change when the
// hair is taken away) starts no higher than the hat's brim (its widest row), so no hair rises
// over or beside its crown.
TEST(AssetSuspects, NoHairShowsOverAHat) {
    const auto paint = [](const SuspectLook& look) {
        assetgen::Canvas canvas(static_cast<int>(assetgen::kPersonWidth), static_cast<int>(assetgen::kPersonHeight));
        assetgen::drawPerson(canvas.cr(), look);
        return canvas.straightRgba();
    };
    const int width = static_cast<int>(assetgen::kPersonWidth);
    const int height = static_cast<int>(assetgen::kPersonHeight);
    int checked = 0;
    for (int c = 1; c <= kCaseCount; ++c) {
        for (const Side side : {Side::Left, Side::Right}) {
            const SuspectLook look = assetgen::suspectOf(c, side);
            if (look.hat == assetgen::Hat::None || look.hairStyle == assetgen::HairStyle::Bald) {
                continue;
            }
            SCOPED_TRACE("case " + std::to_string(c) + (side == Side::Left ? " left" : " right"));
            const std::vector<std::uint8_t> worn = paint(look);
            SuspectLook bareHeaded = look;
            bareHeaded.hat = assetgen::Hat::None;
            SuspectLook bald = look;
            bald.hairStyle = assetgen::HairStyle::Bald;
            const Mask hat = differing(worn, paint(bareHeaded), width, height);
            int brim = -1;
            int widest = 0;
            for (int y = 0; y < height; ++y) {
                int across = 0;
                for (int x = 0; x < width; ++x) {
                    across += hat.at(x, y) ? 1 : 0;
                }
                if (across > widest) {
                    widest = across;
                    brim = y;
                }
            }
            ASSERT_GE(brim, 0) << "no hat";
            const Bounds hair = boundsOf(differing(worn, paint(bald), width, height));
            if (hair.empty()) {
                continue;  // the hat hides all of it
            }
            // The brim's outline is a few rows thick and antialiased.
            constexpr int kBrimRows = 3;
            EXPECT_GE(hair.top, brim - kBrimRows) << "hair from row " << hair.top << ", the brim on row " << brim;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no suspect wears a hat over hair";
}

// The popup's caption is written on the sheet, well inside its edges: every pixel of it has the
// sheet all round it.
TEST_F(AssetPapersTest, PopupCaptionLiesInsideTheSheet) {
    constexpr int kReach = 6;
    const std::optional<Picture> board = load("Hb_PopupBG.png");
    ASSERT_TRUE(board.has_value());
    ASSERT_EQ(board->width, assetgen::kPopupBoardWidth);
    ASSERT_EQ(board->height, assetgen::kPopupBoardHeight);
    const int w = board->width;
    const int h = board->height;
    ASSERT_EQ(differing(board->rgba, assetgen::paintPopupBoard()->straightRgba(), w, h).count(), 0)
        << "the pack's board is not the one the generator paints";
    const Mask caption =
        differing(board->rgba, assetgen::paintPopupBoard({.sheet = true, .caption = false})->straightRgba(), w, h);
    const Mask sheet = differing(assetgen::paintPopupBoard({.sheet = true, .caption = false})->straightRgba(),
                                 assetgen::paintPopupBoard({.sheet = false, .caption = false})->straightRgba(), w, h);
    ASSERT_GT(caption.count(), 0) << "no caption";
    int offSheet = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!caption.at(x, y)) {
                continue;
            }
            bool covered = true;
            for (int dy = -kReach; dy <= kReach && covered; ++dy) {
                for (int dx = -kReach; dx <= kReach && covered; ++dx) {
                    covered = sheet.at(x + dx, y + dy);
                }
            }
            offSheet += covered ? 0 : 1;
        }
    }
    EXPECT_EQ(offSheet, 0) << "caption pixels on or near the sheet's edge, or off it";
}

}  // namespace
}  // namespace tests
