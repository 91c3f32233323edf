#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/HidingPlan.h"
#include "assets/src/Parallel.h"
#include "assets/src/Places.h"
#include "assets/src/Readings.h"
#include "assets/src/SceneArt.h"
#include "assets/src/ThingArt.h"
#include "assets/src/Writers.h"
#include "scenes/search/SearchLayout.h"

namespace assetgen {

namespace {

constexpr int kSceneWidth = 1024;
constexpr int kSceneHeight = 768;
constexpr int kPanelSize = 48;
// The panel's copy of an object fills this much of its square, upright.
constexpr double kPanelDrawing = 44.0;
// How far an object's mean colour may lie from the mean colour of the scene under it (CIE
// 1976 difference): far enough to be found, near enough to belong. The tests allow a little
// more on both sides.
constexpr double kLeastDifference = 12.0;
constexpr double kMostDifference = 36.0;

struct Toning {
    Colour tone;
    double share;
};

// An object's look and the picture drawn with it.
struct TonedThing {
    ThingLook look;
    std::unique_ptr<Canvas> picture;
};

// The object lit by the place and toned by the scene around its spot. The first toning whose
// result sits in the wanted band of difference wins; the first tries keep close to the
// surroundings, the later ones lean towards a lighter or darker version of them, so a thing on
// a dark shelf catches a little light and one on a pale wall a little shadow.
TonedThing tonedThing(const Raster& raster, const HiddenThing& hidden, const Place& place, Colour around, double x,
                      double y) {
    const Colour contrast = lightness(around) < 50.0 ? shade(around, 0.7) : shade(around, -0.7);
    const std::array<Toning, 7> tries{{{around, 0.25},
                                       {around, 0.45},
                                       {contrast, 0.3},
                                       {contrast, 0.5},
                                       {around, 0.0},
                                       {contrast, 0.7},
                                       {contrast, 0.85}}};
    ThingLook look;
    look.size = hidden.size;
    look.angle = hidden.angle;
    look.light = place.light;
    lampDirection(place, x, y, look.lampX, look.lampY);
    TonedThing best;
    double bestMiss = 1e9;
    for (const Toning& toning : tries) {
        look.tone = toning.tone;
        look.toneShare = toning.share;
        std::unique_ptr<Canvas> probe = drawThing(raster, look);
        const double difference = deltaE(probe->meanColour(0, 0, probe->width(), probe->height()), around);
        const double miss = std::max({0.0, kLeastDifference - difference, difference - kMostDifference});
        if (miss < bestMiss) {
            bestMiss = miss;
            best = {look, std::move(probe)};
        }
        if (miss == 0.0) {
            break;
        }
    }
    return best;
}

// The scene of a case, then its ten objects toned by the scene where each one lies, and their
// copies for the panel, upright in the same tones: each into `pack` and again at density 2 into
// `twice`. Every choice (the scene's, each object's tone and size) is made on the density 1
// pictures and the density 2 ones are drawn with it.
void writeCase(const PackFolder& pack, const PackFolder& twice, const HidingPlan& plan, int caseNumber) {
    Canvas scene(kSceneWidth, kSceneHeight, pack.density());
    Readings readings;
    paintCrimeScene(scene, plan, caseNumber, readings);
    scene.save(pack.file(numbered("Hb_Background", caseNumber, ".png")));
    {
        readings.replay();
        Canvas sharper(kSceneWidth, kSceneHeight, twice.density());
        paintCrimeScene(sharper, plan, caseNumber, readings);
        sharper.save(twice.file(numbered("Hb_Background", caseNumber, ".png")));
    }

    const Place& place = placeOf(caseNumber);
    const CaseThings& hidden = plan.hiddenIn(caseNumber);
    for (int number = 1; number <= kObjectsPerCase; ++number) {
        const HiddenThing& thing = hidden[static_cast<std::size_t>(number - 1)];
        const Raster& raster = plan.raster(*thing.thing);
        const scenes::search::DesignPoint at = scenes::search::objectPosition(caseNumber, number);
        // Design points have y up from the bottom; the picture's rows run down from the top. The
        // game centres the picture on its point, as this does.
        const double x = at.x;
        const double y = kSceneHeight - at.y;
        const int left = static_cast<int>(x) - thing.width / 2;
        const int top = static_cast<int>(y) - thing.height / 2;
        const Colour around = withAlpha(scene.meanColour(left, top, thing.width, thing.height), 1.0);
        TonedThing toned = tonedThing(raster, thing, place, around, x, y);
        const std::string suffix = "_Number" + std::to_string(number) + ".png";
        toned.picture->save(pack.file(numbered("HbObject_Item", caseNumber, suffix)));
        drawThing(raster, toned.look, twice.density())->save(twice.file(numbered("HbObject_Item", caseNumber, suffix)));
        ThingLook look = toned.look;

        look.angle = 0.0;
        look.size = kPanelDrawing;
        look.lampX = 0.0;
        look.lampY = -1.0;
        std::unique_ptr<Canvas> drawing = drawThing(raster, look);
        // A drawing with faint tips comes out short of its size once cut to its solid paint:
        // drawn again larger, it fills the panel's square as the others do.
        for (int again = 0; again < 2; ++again) {
            const double drawn = std::max(drawing->width(), drawing->height());
            if (drawn >= kPanelDrawing) {
                break;
            }
            look.size = std::min(look.size * kPanelDrawing / drawn, kPanelDrawing * 1.5);
            drawing = drawThing(raster, look);
        }
        const auto savePanel = [&](const PackFolder& folder, Canvas& picture) {
            Canvas panel(kPanelSize, kPanelSize, folder.density());
            paintPicture(panel.cr(), picture, kPanelSize / 2.0, kPanelSize / 2.0);
            panel.save(folder.file(numbered("HbPanel_Item", caseNumber, suffix)));
        };
        savePanel(pack, *drawing);
        savePanel(twice, *drawThing(raster, look, twice.density()));
    }
}

}  // namespace

void writeHiddenObjectArt(const PackFolder& pack, const PackFolder& twice, const HidingPlan& plan) {
    forEachInParallel(kCaseCount, [&pack, &twice, &plan](int index) { writeCase(pack, twice, plan, index + 1); });
}

}  // namespace assetgen
