#include <algorithm>
#include <array>
#include <cmath>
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
// Whole rows left clear between an object's drawing and the score panel above it.
constexpr int kPanelGap = 2;

// Where in its picture an object is drawn: the whole picture, less the rows at its top that lie
// under the score panel (and the buttons on it) when the game centres it on its design point.
struct ItemSlot {
    double x = kInset;
    double y = kInset;
    double width = kObjectSize - 2.0 * kInset;
    double height = kObjectSize - 2.0 * kInset;
};

ItemSlot slotOf(const scenes::search::DesignPoint& at) {
    const double panelBottom = scenes::search::kScorePanelCentreY - kScorePanelHeight / 2.0;
    const double pictureTop = at.y + kObjectSize / 2.0;
    // Row r of the picture covers design heights pictureTop - r - 1 .. pictureTop - r.
    const int firstClearRow = std::max(0, static_cast<int>(std::ceil(pictureTop - panelBottom - 1e-9)));
    ItemSlot slot;
    if (firstClearRow > 0) {
        slot.y = firstClearRow + kPanelGap + kInset;
        slot.height = kObjectSize - slot.y - kInset;
    }
    return slot;
}

struct Toning {
    Colour tone;
    double share;
};

// Draws the item lit by the place and toned by the scene around its spot. The first toning
// whose result sits in the wanted band of difference wins; the first tries keep close to the
// surroundings, the later ones lean towards a lighter or darker version of them, so a thing
// on a dark shelf catches a little light and one on a pale wall a little shadow.
std::unique_ptr<ItemDrawing> tonedItem(int item, const Place& place, Colour around, const ItemSlot& slot) {
    const Colour contrast = lightness(around) < 50.0 ? shade(around, 0.7) : shade(around, -0.7);
    const std::array<Toning, 6> tries{
        {{around, 0.3}, {around, 0.5}, {contrast, 0.35}, {contrast, 0.55}, {around, 0.0}, {contrast, 0.75}}};
    std::unique_ptr<ItemDrawing> best;
    double bestMiss = 1e9;
    for (const Toning& toning : tries) {
        auto drawing = std::make_unique<ItemDrawing>(item, place.light, toning.tone, toning.share);
        Canvas probe(kObjectSize, kObjectSize);
        drawing->paintFitted(probe.cr(), slot.x, slot.y, slot.width, slot.height);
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

void writeItemPicture(const PackFolder& pack, const ItemDrawing& drawing, int size, const ItemSlot& slot,
                      const std::string& file) {
    Canvas canvas(size, size);
    drawing.paintFitted(canvas.cr(), slot.x, slot.y, slot.width, slot.height);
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
        const ItemSlot slot = slotOf(at);
        const std::unique_ptr<ItemDrawing> drawing =
            tonedItem(items[static_cast<std::size_t>(number - 1)], place, around, slot);
        const std::string suffix = "_Number" + std::to_string(number) + ".png";
        writeItemPicture(pack, *drawing, kObjectSize, slot, numbered("HbObject_Item", caseNumber, suffix));
        // The panel's copy is the whole drawing: the list has room for it.
        constexpr double kPanelInner = kPanelSize - 2.0 * kInset;
        writeItemPicture(pack, *drawing, kPanelSize, {kInset, kInset, kPanelInner, kPanelInner},
                         numbered("HbPanel_Item", caseNumber, suffix));
    }
}

}  // namespace

void writeHiddenObjectArt(const PackFolder& pack) {
    forEachInParallel(kCaseCount, [&pack](int index) { writeCase(pack, index + 1); });
}

}  // namespace assetgen
