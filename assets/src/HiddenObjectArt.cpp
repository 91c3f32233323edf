#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Catalogue.h"
#include "assets/src/Parallel.h"
#include "assets/src/Places.h"
#include "assets/src/SceneArt.h"
#include "assets/src/Writers.h"
#include "scenes/search/SearchLayout.h"

namespace assetgen {

namespace {

constexpr int kSceneWidth = 1024;
constexpr int kSceneHeight = 768;
constexpr int kObjectSize = 56;
constexpr int kPanelSize = 48;
// How far an object's mean colour may lie from the mean colour of the scene under it (CIE
// 1976 difference): far enough to be found, near enough to belong. The tests allow a little
// more on both sides.
constexpr double kLeastDifference = 12.0;
constexpr double kMostDifference = 38.0;
// The drawing's ink box is laid half a pixel inside the picture, so the shape touches every edge.
constexpr double kInset = 0.5;

struct Toning {
    Colour tone;
    double share;
};

// Draws the item lit by the place and toned by the scene around its spot. The first toning
// whose result sits in the wanted band of difference wins; the first tries keep close to the
// surroundings, the later ones lean towards a lighter or darker version of them, so a thing
// on a dark shelf catches a little light and one on a pale wall a little shadow.
std::unique_ptr<ItemDrawing> tonedItem(int item, const Place& place, Colour around) {
    const Colour contrast = lightness(around) < 50.0 ? shade(around, 0.7) : shade(around, -0.7);
    const std::array<Toning, 6> tries{
        {{around, 0.3}, {around, 0.5}, {contrast, 0.35}, {contrast, 0.55}, {around, 0.0}, {contrast, 0.75}}};
    std::unique_ptr<ItemDrawing> best;
    double bestMiss = 1e9;
    for (const Toning& toning : tries) {
        auto drawing = std::make_unique<ItemDrawing>(item, place.light, toning.tone, toning.share);
        Canvas probe(kObjectSize, kObjectSize);
        drawing->paintInto(probe.cr(), kInset, kInset, kObjectSize - 2.0 * kInset, kObjectSize - 2.0 * kInset);
        const double difference = deltaE(probe.meanColour(0, 0, kObjectSize, kObjectSize), around);
        const double miss = std::max({0.0, kLeastDifference - difference, difference - kMostDifference});
        if (miss < bestMiss) {
            bestMiss = miss;
            best = std::move(drawing);
        }
        if (miss == 0.0) {
            break;
        }
    }
    return best;
}

void writeItemPicture(const PackFolder& pack, const ItemDrawing& drawing, int size, const std::string& file) {
    Canvas canvas(size, size);
    drawing.paintInto(canvas.cr(), kInset, kInset, size - 2.0 * kInset, size - 2.0 * kInset);
    canvas.save(pack.file(file));
}

// The scene of a case, then its ten objects toned by the scene where each one lies.
void writeCase(const PackFolder& pack, int caseNumber) {
    Canvas scene(kSceneWidth, kSceneHeight);
    paintCrimeScene(scene, caseNumber);
    scene.save(pack.file(numbered("Hb_Background", caseNumber, ".png")));

    const Place& place = placeOf(caseNumber);
    const std::array<int, 10> items = itemsOfCase(caseNumber);
    for (int number = 1; number <= kObjectsPerCase; ++number) {
        const scenes::search::DesignPoint at = scenes::search::objectPosition(caseNumber, number);
        // Design points have y up from the bottom; the picture's rows run down from the top.
        const int left = static_cast<int>(at.x) - kObjectSize / 2;
        const int top = kSceneHeight - static_cast<int>(at.y) - kObjectSize / 2;
        const Colour around = withAlpha(scene.meanColour(left, top, kObjectSize, kObjectSize), 1.0);
        const std::unique_ptr<ItemDrawing> drawing =
            tonedItem(items[static_cast<std::size_t>(number - 1)], place, around);
        const std::string suffix = "_Number" + std::to_string(number) + ".png";
        writeItemPicture(pack, *drawing, kObjectSize, numbered("HbObject_Item", caseNumber, suffix));
        writeItemPicture(pack, *drawing, kPanelSize, numbered("HbPanel_Item", caseNumber, suffix));
    }
}

}  // namespace

void writeHiddenObjectArt(const PackFolder& pack) {
    forEachInParallel(kCaseCount, [&pack](int index) { writeCase(pack, index + 1); });
}

}  // namespace assetgen
