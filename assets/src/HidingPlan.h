#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "assets/src/Cases.h"
#include "assets/src/DrawingLibrary.h"
#include "assets/src/PlaceCatalogue.h"

namespace assetgen {

// The highest a hidden object's picture may reach, in design points: the score panel's
// picture is drawn only above it (kScorePanelLowestEdge), so no touch on the panel finds an
// object behind it.
inline constexpr double kTopmostObjectEdge = 592.0;
inline constexpr double kScorePanelLowestEdge = 593.5;

// Where the wall meets the floor in every scene, in picture pixels from the top; a hidden object
// that reaches below it lies on the floor.
inline constexpr double kFloorLine = 500.0;

// One of a case's hidden objects: which thing, and how it is drawn in its spot.
struct HiddenThing {
    const Thing* thing = nullptr;
    double size = 0.0;   // the drawn thing's longer side, in design points
    double angle = 0.0;  // its turn, radians
    int width = 0;       // its picture, in design points: the box a touch finds it in
    int height = 0;
};

using CaseThings = std::array<HiddenThing, kObjectsPerCase>;

// How many cases a drawing may hide in, and how many hidden drawings two cases may share.
inline constexpr int kMostCasesOfADrawing = 3;
inline constexpr int kMostSharedBetweenCases = 2;

// The catalogue, its drawings and the ten things each case hides: everything the search scenes
// are drawn from. Made once; read by every case's painter, from any thread.
class HidingPlan {
public:
    // Reads the catalogue, renders every drawing it names and chooses each case's ten things
    // from its place's targets: each at its own size unless its spot has no room for it, none
    // reaching over kTopmostObjectEdge or off the screen, no drawing in more than
    // kMostCasesOfADrawing cases nor two cases sharing more than kMostSharedBetweenCases.
    // Throws std::runtime_error when a list, a drawing or a place's targets fall short.
    HidingPlan(const std::filesystem::path& catalogueFolder, const std::filesystem::path& clipArtFolder);

    const PlaceCatalogue& catalogue() const { return catalogue_; }
    const DrawingLibrary& library() const { return library_; }
    const Raster& raster(const Thing& thing) const { return library_.raster(thing.drawing); }

    // The hidden things of case 1..21, object 1 first.
    const CaseThings& hiddenIn(int caseNumber) const;

private:
    PlaceCatalogue catalogue_;
    DrawingLibrary library_;
    std::array<CaseThings, kCaseCount> cases_;
};

}  // namespace assetgen
