// Whether the search scenes hide their objects, measured on the built pack's pictures as a
// player's eye would take them: the detail around each spot, the variety of the things hidden
// from case to case, the size each is drawn at; and, drawn again by the generator's own code,
// how full each scene is. Each measure is also run on a copy with a fault planted in it, so a
// measure that could not fail would show.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/src/Canvas.h"
#include "assets/src/HidingPlan.h"
#include "assets/src/Lettering.h"
#include "assets/src/Paint.h"
#include "assets/src/SceneArt.h"
#include "scenes/search/SearchLayout.h"
#include "tests/assets/PackPicture.h"

namespace tests {
namespace {

constexpr int kCases = assetgen::kCaseCount;
constexpr int kObjects = assetgen::kObjectsPerCase;
constexpr int kWindowHeight = 768;

std::string objectFile(int c, int n) {
    return "HbObject_Item" + std::to_string(c) + "_Number" + std::to_string(n) + ".png";
}
std::string panelFile(int c, int n) {
    return "HbPanel_Item" + std::to_string(c) + "_Number" + std::to_string(n) + ".png";
}

PackPicture mustLoad(const std::string& file) {
    std::optional<PackPicture> picture = loadPackPicture(file);
    if (!picture) {
        ADD_FAILURE() << file << " does not load";
        return {};
    }
    return *picture;
}

// ---------------------------------------------------------------------------------------------
// Detail around each spot.

// CIE L* of an sRGB pixel, written out here rather than borrowed from the generator.
double lightnessOf(const std::uint8_t* p) {
    const auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126729 * linear(p[0]) + 0.7151522 * linear(p[1]) + 0.0721750 * linear(p[2]);
    return y > 0.008856 ? 116.0 * std::cbrt(y) - 16.0 : 903.3 * y;
}

// A pixel shows detail when its lightness steps by this much or more to the pixel right of it
// or below it: plain to see at a glance, so smooth gradients, a plain painted wall and the faint
// grain of a plaster or a plank show none; an edge, a thing or a bold pattern does.
constexpr double kVisibleStep = 8.0;
// The area looked at around a spot, in design points (a glance at a thumb's width), and the
// least share of it that must show detail.
constexpr int kAround = 150;
constexpr double kLeastDetail = 0.06;

// The share of the pixels in the square of kAround centred on (cx, cy) (picture rows, y down),
// as far as it lies in the picture and below the rows the score panel covers, that show detail.
double detailShare(const PackPicture& scene, int cx, int cy, int firstVisibleRow) {
    const int x0 = std::max(0, cx - kAround / 2);
    const int x1 = std::min(scene.width - 1, cx + kAround / 2);
    const int y0 = std::max(firstVisibleRow, cy - kAround / 2);
    const int y1 = std::min(scene.height - 1, cy + kAround / 2);
    int detailed = 0;
    int all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double here = lightnessOf(scene.at(x, y));
            const bool step = std::abs(here - lightnessOf(scene.at(x + 1, y))) >= kVisibleStep ||
                              std::abs(here - lightnessOf(scene.at(x, y + 1))) >= kVisibleStep;
            detailed += step ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(detailed) / all;
}

// The first picture row of a scene the score panel leaves visible.
int firstRowBelowThePanel() { return static_cast<int>(std::ceil(kWindowHeight - assetgen::kScorePanelLowestEdge)); }

TEST(Hiding, EveryObjectLiesAmongDetailNotOnABareArea) {
    for (int c = 1; c <= kCases; ++c) {
        const PackPicture scene = mustLoad("Hb_Background" + std::to_string(c) + ".png");
        ASSERT_GT(scene.width, 0);
        for (int n = 1; n <= kObjects; ++n) {
            const scenes::search::DesignPoint at = scenes::search::objectPosition(c, n);
            const double share = detailShare(scene, static_cast<int>(at.x), kWindowHeight - static_cast<int>(at.y),
                                             firstRowBelowThePanel());
            EXPECT_GE(share, kLeastDetail)
                << objectFile(c, n) << " lies on a bare area: " << share * 100.0 << " % detail around it";
        }
    }
}

TEST(Hiding, AFlatPatchBehindAnObjectIsCaught) {
    PackPicture scene = mustLoad("Hb_Background5.png");
    ASSERT_GT(scene.width, 0);
    const scenes::search::DesignPoint at = scenes::search::objectPosition(5, 1);
    const int cx = static_cast<int>(at.x);
    const int cy = kWindowHeight - static_cast<int>(at.y);
    ASSERT_GE(detailShare(scene, cx, cy, firstRowBelowThePanel()), kLeastDetail);
    // Paint the square around the spot one flat colour, as a bare wall would be.
    for (int y = std::max(0, cy - kAround / 2 - 1); y <= std::min(scene.height - 1, cy + kAround / 2 + 1); ++y) {
        for (int x = std::max(0, cx - kAround / 2 - 1); x <= std::min(scene.width - 1, cx + kAround / 2 + 1); ++x) {
            std::uint8_t* p = scene.rgba.data() + (static_cast<std::size_t>(y) * scene.width + x) * 4u;
            p[0] = 120;
            p[1] = 110;
            p[2] = 100;
        }
    }
    EXPECT_LT(detailShare(scene, cx, cy, firstRowBelowThePanel()), kLeastDetail);
}

// ---------------------------------------------------------------------------------------------
// Variety from case to case, counted by the picture.

// The panel copy of an object is the thing upright at one size, whatever its spot, so the
// same drawing gives the same silhouette in every case; its colours follow the scene by a
// blend towards the colour around the spot, which keeps the pattern of light and dark within
// the silhouette. Two panel pictures show the same drawing when their silhouettes are the same
// and their lightness within it goes together (correlation near 1); a different drawing of
// the same outline (another playing card, another book) differs inside.
struct PanelDrawing {
    std::uint64_t silhouette = 0;
    std::vector<double> lightness;  // the luma of each opaque pixel, in order
};

// Luma of the stored bytes: a blend of every channel towards one colour moves it the same
// affine way wherever the pixel lies, which a correlation does not see.
double lumaOf(const std::uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

PanelDrawing panelDrawing(const PackPicture& picture) {
    PanelDrawing drawing;
    drawing.silhouette = 0xcbf29ce484222325ull;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool opaque = picture.at(x, y)[3] >= 128;
            drawing.silhouette = (drawing.silhouette ^ (opaque ? 1u : 0u)) * 0x100000001b3ull;
            if (opaque) {
                drawing.lightness.push_back(lumaOf(picture.at(x, y)));
            }
        }
    }
    return drawing;
}

constexpr double kSameDrawingCorrelation = 0.97;

bool sameDrawing(const PanelDrawing& a, const PanelDrawing& b) {
    if (a.silhouette != b.silhouette || a.lightness.size() != b.lightness.size() || a.lightness.empty()) {
        return a.silhouette == b.silhouette && a.lightness.empty() && b.lightness.empty();
    }
    const double n = static_cast<double>(a.lightness.size());
    double meanA = 0.0;
    double meanB = 0.0;
    for (std::size_t i = 0; i < a.lightness.size(); ++i) {
        meanA += a.lightness[i] / n;
        meanB += b.lightness[i] / n;
    }
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < a.lightness.size(); ++i) {
        ab += (a.lightness[i] - meanA) * (b.lightness[i] - meanB);
        aa += (a.lightness[i] - meanA) * (a.lightness[i] - meanA);
        bb += (b.lightness[i] - meanB) * (b.lightness[i] - meanB);
    }
    if (aa <= 1e-9 || bb <= 1e-9) {
        return aa <= 1e-9 && bb <= 1e-9;  // both flat: the same flat shape
    }
    return ab / std::sqrt(aa * bb) >= kSameDrawingCorrelation;
}

// Numbers the drawings of all cases' panel pictures, the same number for the same drawing.
std::vector<std::vector<std::uint64_t>> numberDrawings(const std::vector<std::vector<PanelDrawing>>& cases) {
    std::vector<const PanelDrawing*> known;
    std::vector<std::vector<std::uint64_t>> numbers;
    for (const std::vector<PanelDrawing>& drawings : cases) {
        std::vector<std::uint64_t>& row = numbers.emplace_back();
        for (const PanelDrawing& drawing : drawings) {
            std::size_t number = 0;
            while (number < known.size() && !sameDrawing(*known[number], drawing)) {
                ++number;
            }
            if (number == known.size()) {
                known.push_back(&drawing);
            }
            row.push_back(number);
        }
    }
    return numbers;
}

using CaseDrawings = std::vector<std::vector<std::uint64_t>>;  // per case, its objects' hashes

struct Variety {
    std::size_t drawings = 0;  // different drawings over all cases
    int mostCasesOfOne = 0;    // the most cases one drawing is hidden in
    int mostShared = 0;        // the most drawings two cases share
    int twiceInACase = 0;      // drawings a case hides twice
};

Variety varietyOf(const CaseDrawings& cases) {
    Variety variety;
    std::map<std::uint64_t, int> casesOf;
    for (const std::vector<std::uint64_t>& drawings : cases) {
        const std::set<std::uint64_t> distinct(drawings.begin(), drawings.end());
        variety.twiceInACase += static_cast<int>(drawings.size() - distinct.size());
        for (const std::uint64_t d : distinct) {
            variety.mostCasesOfOne = std::max(variety.mostCasesOfOne, ++casesOf[d]);
        }
    }
    variety.drawings = casesOf.size();
    for (std::size_t a = 0; a < cases.size(); ++a) {
        const std::set<std::uint64_t> first(cases[a].begin(), cases[a].end());
        for (std::size_t b = a + 1; b < cases.size(); ++b) {
            const std::set<std::uint64_t> second(cases[b].begin(), cases[b].end());
            int shared = 0;
            for (const std::uint64_t d : first) {
                shared += second.contains(d) ? 1 : 0;
            }
            variety.mostShared = std::max(variety.mostShared, shared);
        }
    }
    return variety;
}

CaseDrawings packDrawings() {
    std::vector<std::vector<PanelDrawing>> cases(kCases);
    for (int c = 1; c <= kCases; ++c) {
        for (int n = 1; n <= kObjects; ++n) {
            cases[static_cast<std::size_t>(c - 1)].push_back(panelDrawing(mustLoad(panelFile(c, n))));
        }
    }
    return numberDrawings(cases);
}

constexpr std::size_t kLeastDrawings = 150;

void expectVaried(const Variety& variety) {
    EXPECT_GE(variety.drawings, kLeastDrawings) << "different things hidden over all cases";
    EXPECT_LE(variety.mostCasesOfOne, assetgen::kMostCasesOfADrawing) << "cases one drawing hides in";
    EXPECT_LE(variety.mostShared, assetgen::kMostSharedBetweenCases) << "drawings two cases share";
    EXPECT_EQ(variety.twiceInACase, 0) << "drawings hidden twice in one case";
}

TEST(Hiding, TheCasesHideDifferentThings) { expectVaried(varietyOf(packDrawings())); }

TEST(Hiding, OneDrawingInFiveCasesIsCaught) {
    CaseDrawings cases = packDrawings();
    for (std::size_t c = 0; c < 5; ++c) {
        cases[c][0] = cases[10][5];
    }
    const Variety variety = varietyOf(cases);
    EXPECT_GT(variety.mostCasesOfOne, assetgen::kMostCasesOfADrawing);
}

TEST(Hiding, ADrawingIsKnownUnderAnyToneButNotByItsOutlineAlone) {
    PackPicture panel = mustLoad(panelFile(1, 1));
    const PanelDrawing original = panelDrawing(panel);
    // The same drawing blended towards another colour, as another scene would tone it.
    PackPicture toned = panel;
    for (std::size_t i = 0; i < toned.rgba.size(); i += 4) {
        for (std::size_t ch = 0; ch < 3; ++ch) {
            toned.rgba[i + ch] = static_cast<std::uint8_t>(std::lround(toned.rgba[i + ch] * 0.6 + 90.0 * 0.4));
        }
    }
    EXPECT_TRUE(sameDrawing(original, panelDrawing(toned))) << "a toned copy is the same drawing";
    // The same outline with other markings inside: every other row of it darkened.
    PackPicture marked = panel;
    for (int y = 0; y < marked.height; y += 2) {
        for (int x = 0; x < marked.width; ++x) {
            std::uint8_t* p = marked.rgba.data() + (static_cast<std::size_t>(y) * marked.width + x) * 4u;
            p[0] = p[1] = p[2] = 20;
        }
    }
    EXPECT_FALSE(sameDrawing(original, panelDrawing(marked))) << "another drawing of the same outline";
    EXPECT_FALSE(sameDrawing(original, panelDrawing(mustLoad(panelFile(1, 2))))) << "another drawing";
}

// ---------------------------------------------------------------------------------------------
// Sizes.

struct InkBox {
    int width = 0;
    int height = 0;
};

InkBox inkBox(const PackPicture& picture) {
    int x0 = picture.width;
    int y0 = picture.height;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y)[3] > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < x0 ? InkBox{} : InkBox{x1 - x0 + 1, y1 - y0 + 1};
}

TEST(Hiding, EveryObjectIsDrawnBetweenTheLeastAndTheGreatestSize) {
    std::set<int> sizes;
    for (int c = 1; c <= kCases; ++c) {
        for (int n = 1; n <= kObjects; ++n) {
            const InkBox box = inkBox(mustLoad(objectFile(c, n)));
            const int longer = std::max(box.width, box.height);
            EXPECT_GE(longer, 24) << objectFile(c, n) << " is too small to find";
            EXPECT_LE(longer, 110) << objectFile(c, n) << " is too large to hide";
            sizes.insert(longer / 8);
        }
    }
    // Things are drawn at their own sizes, not all at one.
    EXPECT_GE(sizes.size(), 6u);
}

// ---------------------------------------------------------------------------------------------
// The scenes, drawn again: what their painter laid into them.

class HidingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The scenes' signs are lettered in the pack's font.
        lettering = new assetgen::Lettering(std::string(CASEBOOK_ASSETS_DIR) + "/Marker Felt.ttf");
        inUse = new assetgen::LetteringInUse(*lettering);
        plan = new assetgen::HidingPlan(CASEBOOK_CATALOGUE_DIR, CASEBOOK_CLIPART_DIR);
        for (int c = 1; c <= kCases; ++c) {
            assetgen::Canvas canvas(1024, 768);
            dressings[static_cast<std::size_t>(c - 1)] = assetgen::paintCrimeScene(canvas, *plan, c);
        }
    }
    static void TearDownTestSuite() {
        delete plan;
        delete inUse;
        delete lettering;
        plan = nullptr;
        inUse = nullptr;
        lettering = nullptr;
    }

    static assetgen::Lettering* lettering;
    static assetgen::LetteringInUse* inUse;
    static assetgen::HidingPlan* plan;
    static std::array<assetgen::SceneDressing, kCases> dressings;
};

assetgen::Lettering* HidingTest::lettering = nullptr;
assetgen::LetteringInUse* HidingTest::inUse = nullptr;
assetgen::HidingPlan* HidingTest::plan = nullptr;
std::array<assetgen::SceneDressing, kCases> HidingTest::dressings;

constexpr std::size_t kLeastLooseThings = 60;

TEST_F(HidingTest, EverySceneHoldsManyLooseThingsNoTwoAlikeButRows) {
    for (int c = 1; c <= kCases; ++c) {
        const assetgen::SceneDressing& dressing = dressings[static_cast<std::size_t>(c - 1)];
        EXPECT_GE(dressing.things.size(), kLeastLooseThings) << "case " << c;
        std::map<std::string, int> copies;
        for (const assetgen::PlacedThing& placed : dressing.things) {
            if (placed.thing->rest != assetgen::Rest::Row) {
                ++copies[placed.thing->drawing];
            }
        }
        for (const auto& [drawing, count] : copies) {
            EXPECT_EQ(count, 1) << "case " << c << " holds " << count << " of " << drawing;
        }
    }
}

TEST_F(HidingTest, NoSceneLaysOneOfItsHiddenThingsAsClutter) {
    for (int c = 1; c <= kCases; ++c) {
        std::set<std::string> hidden;
        for (const assetgen::HiddenThing& thing : plan->hiddenIn(c)) {
            hidden.insert(thing.thing->drawing);
        }
        for (const assetgen::PlacedThing& placed : dressings[static_cast<std::size_t>(c - 1)].things) {
            EXPECT_FALSE(hidden.contains(placed.thing->drawing))
                << "case " << c << " also shows its hidden " << placed.thing->name << " as clutter";
        }
    }
}

TEST_F(HidingTest, EachHiddenThingHasThingsOfItsOwnSizeBesideIt) {
    for (int c = 1; c <= kCases; ++c) {
        for (int n = 1; n <= kObjects; ++n) {
            const assetgen::HiddenThing& thing = plan->hiddenIn(c)[static_cast<std::size_t>(n - 1)];
            const scenes::search::DesignPoint at = scenes::search::objectPosition(c, n);
            const double cx = at.x;
            const double cy = kWindowHeight - at.y;
            const double own = std::max(thing.width, thing.height);
            int neighbours = 0;
            for (const assetgen::PlacedThing& placed : dressings[static_cast<std::size_t>(c - 1)].things) {
                const double size = std::max(placed.x1 - placed.x0, placed.y1 - placed.y0);
                const double dx = (placed.x0 + placed.x1) / 2.0 - cx;
                const double dy = (placed.y0 + placed.y1) / 2.0 - cy;
                if (std::hypot(dx, dy) < 2.5 * own + 40.0 && size > own * 0.4 && size < own * 2.5) {
                    ++neighbours;
                }
            }
            EXPECT_GE(neighbours, 2) << objectFile(c, n) << " (" << thing.thing->name << ") stands alone";
        }
    }
}

}  // namespace
}  // namespace tests
