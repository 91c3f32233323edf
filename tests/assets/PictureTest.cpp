// Checks what the pictures show, beyond their format: the hidden objects can be found in their
// scenes yet belong to them, the puzzle pieces put together give the whole evidence back, and
// every case's clue points at the criminal's portrait and not at the other suspect's.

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
#include "assets/src/Paint.h"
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

class AssetPuzzles : public testing::Test {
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

std::unique_ptr<assetgen::Lettering> AssetPuzzles::lettering;
std::unique_ptr<assetgen::LetteringInUse> AssetPuzzles::inUse;

std::string pieceFile(const std::string& prefix, int caseNumber, int piece) {
    return prefix + std::to_string(caseNumber) + "Part" + std::to_string(piece) + ".png";
}

// A picture's box when the game centres it on a design point.
assetgen::PixelBox boxCentredOn(const scenes::evidence::DesignPoint& at, int width, int height) {
    return {static_cast<int>(std::lround(at.x - width / 2.0)),
            static_cast<int>(std::lround(kWindowHeight - at.y - height / 2.0)), width, height};
}

TEST_F(AssetPuzzles, PlacedPiecesAtTheirPlacesGiveBackTheWholeEvidence) {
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

// The loose pieces are the same cuts: the same size and the same outline as the placed ones.
TEST_F(AssetPuzzles, LoosePiecesAreTheSameCutsAsThePlacedOnes) {
    for (const assetgen::PuzzleCase& puzzle : assetgen::kPuzzleCases) {
        for (int piece = 1; piece <= puzzle.pieces; ++piece) {
            const std::optional<Picture> placed = load(pieceFile("Puzzle", puzzle.caseNumber, piece));
            const std::optional<Picture> loose = load(pieceFile("PuzzleItem", puzzle.caseNumber, piece));
            ASSERT_TRUE(placed && loose) << puzzle.caseNumber << "/" << piece;
            ASSERT_EQ(placed->width, loose->width);
            ASSERT_EQ(placed->height, loose->height);
            int opaque = 0;
            for (std::size_t i = 3; i < placed->rgba.size(); i += 4) {
                EXPECT_EQ(placed->rgba[i] > 0, loose->rgba[i] > 0) << pieceFile("PuzzleItem", puzzle.caseNumber, piece);
                opaque += placed->rgba[i] > 0 ? 1 : 0;
            }
            // Big enough to pick up with a finger where it starts.
            EXPECT_GE(opaque, 40 * 40) << pieceFile("Puzzle", puzzle.caseNumber, piece);
        }
    }
}

// The shadow lies centred where the game lays it and covers the whole finished picture.
TEST_F(AssetPuzzles, ShadowsLieUnderTheWholeFinishedPicture) {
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

}  // namespace
}  // namespace tests
