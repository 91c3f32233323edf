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
// How far an object's colours lean towards the scene around its spot: enough to share the
// place's light, not so much that it melts into it.
constexpr double kToneShare = 0.3;
// The drawing's ink box is laid half a pixel inside the picture, so the shape touches every edge.
constexpr double kInset = 0.5;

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
        const ItemDrawing drawing(items[static_cast<std::size_t>(number - 1)], place.light, around, kToneShare);
        const std::string suffix = "_Number" + std::to_string(number) + ".png";
        writeItemPicture(pack, drawing, kObjectSize, numbered("HbObject_Item", caseNumber, suffix));
        writeItemPicture(pack, drawing, kPanelSize, numbered("HbPanel_Item", caseNumber, suffix));
    }
}

}  // namespace

void writeHiddenObjectArt(const PackFolder& pack) {
    forEachInParallel(kCaseCount, [&pack](int index) { writeCase(pack, index + 1); });
}

}  // namespace assetgen
