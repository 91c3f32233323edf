#include "assets/src/HidingPlan.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "assets/src/Places.h"
#include "assets/src/Prng.h"
#include "assets/src/ThingArt.h"
#include "scenes/search/SearchLayout.h"

namespace assetgen {

namespace {

constexpr double kDesignWidth = 1024.0;
constexpr double kDesignHeight = 768.0;

// How far a thing is turned where it lies, by how it rests.
double turnFor(Rest rest, Prng& prng) {
    switch (rest) {
        case Rest::Lie: return prng.uniform(-0.55, 0.55);
        case Rest::Hang: return prng.uniform(-0.1, 0.1);
        case Rest::Stand:
        case Rest::Row: return prng.uniform(-0.04, 0.04);
    }
    return 0.0;
}

// The largest size up to the thing's own at which its picture, centred on the spot, stays on
// the screen and under kTopmostObjectEdge; 0 when not even the least size fits.
double roomySize(const Raster& raster, double ownSize, double angle, const scenes::search::DesignPoint& at) {
    // A hair inside the bounds, so the drawn ink, antialiased edge and all, stays within them.
    double size = std::clamp(ownSize, kLeastThingSize + 1.0, kGreatestThingSize - 2.0);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const PictureSize picture = pictureSizeOf(raster, size, angle);
        const double halfWidth = picture.width / 2.0;
        const double halfHeight = picture.height / 2.0;
        // The room on each side over what the picture takes there; the tightest one decides.
        const double spare = std::min({(kTopmostObjectEdge - at.y) / halfHeight, at.y / halfHeight, at.x / halfWidth,
                                       (kDesignWidth - at.x) / halfWidth});
        if (spare >= 1.0) {
            return size;
        }
        size = std::floor(size * spare * 0.98);
        if (size < kLeastThingSize) {
            return 0.0;
        }
    }
    return 0.0;
}

// A target of the case's place, turned as it will lie.
struct Candidate {
    const Thing* thing;
    double angle;
    std::uint64_t digest;
};

// The drawings the cases chosen so far hide, for the limits on how widely one is used.
struct DrawingUse {
    std::map<std::uint64_t, int> casesOfDrawing;
    std::array<std::set<std::uint64_t>, kCaseCount> drawingsOfCase;

    int casesOf(std::uint64_t digest) const {
        const auto found = casesOfDrawing.find(digest);
        return found == casesOfDrawing.end() ? 0 : found->second;
    }
};

// The targets of case c's place, each with its turn, in the case's own shuffled order.
std::vector<Candidate> shuffledTargets(const PlaceCatalogue& catalogue, const DrawingLibrary& library, int c) {
    Prng prng(0x41D1u + static_cast<std::uint64_t>(c) * 0x9E37u);
    std::vector<Candidate> candidates;
    for (const Thing& thing : catalogue.of(placeOf(c).kind)) {
        if (thing.target) {
            candidates.push_back({&thing, turnFor(thing.rest, prng), library.raster(thing.drawing).digest()});
        }
    }
    for (std::size_t i = candidates.size(); i > 1; --i) {
        std::swap(candidates[i - 1], candidates[static_cast<std::size_t>(prng.between(0, static_cast<int>(i) - 1))]);
    }
    return candidates;
}

// How close object i's spot (from 0) lies to the top limit or a side of the screen.
double headroom(int c, int i) {
    const scenes::search::DesignPoint at = scenes::search::objectPosition(c, i + 1);
    return std::min({kTopmostObjectEdge - static_cast<double>(at.y), static_cast<double>(at.x),
                     kDesignWidth - static_cast<double>(at.x)});
}

// The case's objects (from 0), the tightest spots first, so that they choose while the small
// things are still free; spots as tight as each other in their own order.
std::array<int, kObjectsPerCase> tightestSpotsFirst(int c) {
    std::array<std::pair<double, int>, kObjectsPerCase> spots{};
    for (int i = 0; i < kObjectsPerCase; ++i) {
        spots[static_cast<std::size_t>(i)] = {headroom(c, i), i};
    }
    std::sort(spots.begin(), spots.end());
    std::array<int, kObjectsPerCase> order{};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        order[i] = spots[i].second;
    }
    return order;
}

// Whether taking the drawing into case c, beside the ones it has `chosen`, would make it share
// more than kMostSharedBetweenCases drawings with an earlier case.
bool sharesTooMuch(const DrawingUse& use, int c, const std::set<std::uint64_t>& chosen, std::uint64_t digest) {
    for (int earlierCase = 1; earlierCase < c; ++earlierCase) {
        const std::set<std::uint64_t>& earlier = use.drawingsOfCase[static_cast<std::size_t>(earlierCase - 1)];
        if (!earlier.contains(digest)) {
            continue;
        }
        int shared = 0;
        for (const std::uint64_t d : chosen) {
            shared += earlier.contains(d) ? 1 : 0;
        }
        if (shared + 1 > kMostSharedBetweenCases) {
            return true;
        }
    }
    return false;
}

bool mayHide(const DrawingUse& use, int c, const std::set<std::uint64_t>& chosen, std::uint64_t digest) {
    return !chosen.contains(digest) && use.casesOf(digest) < kMostCasesOfADrawing &&
           !sharesTooMuch(use, c, chosen, digest);
}

// A thing at its own size fits best; one that hangs belongs on a wall, not on the floor.
double fitScore(const Candidate& candidate, const Raster& drawing, double size, const scenes::search::DesignPoint& at) {
    const PictureSize picture = pictureSizeOf(drawing, size, candidate.angle);
    const bool onTheFloor = kDesignHeight - at.y + picture.height / 2.0 > kFloorLine;
    return size / candidate.thing->size - (onTheFloor && candidate.thing->rest == Rest::Hang ? 0.5 : 0.0);
}

struct Choice {
    const Candidate* candidate = nullptr;  // none when no candidate fits
    double size = 0.0;
};

// The candidate that fits the spot best among those case c may still take; the first of equals.
Choice bestFit(const std::vector<Candidate>& candidates, const DrawingLibrary& library, const DrawingUse& use, int c,
               const std::set<std::uint64_t>& chosen, const scenes::search::DesignPoint& at) {
    Choice best;
    double bestScore = -1.0;
    for (const Candidate& candidate : candidates) {
        if (!mayHide(use, c, chosen, candidate.digest)) {
            continue;
        }
        const Raster& drawing = library.raster(candidate.thing->drawing);
        const double size = roomySize(drawing, candidate.thing->size, candidate.angle, at);
        if (size <= 0.0) {
            continue;
        }
        const double score = fitScore(candidate, drawing, size, at);
        if (score > bestScore + 1e-9) {
            best = {&candidate, size};
            bestScore = score;
        }
    }
    return best;
}

// The chosen thing as it is hidden: drawn once to learn its picture's own size, which the
// colours do not change.
HiddenThing hidden(const Choice& choice, const DrawingLibrary& library) {
    ThingLook look;
    look.size = choice.size;
    look.angle = choice.candidate->angle;
    const std::unique_ptr<Canvas> picture = drawThing(library.raster(choice.candidate->thing->drawing), look);
    return {choice.candidate->thing, choice.size, choice.candidate->angle, picture->width(), picture->height()};
}

// Chooses case c's ten things and records their drawings in `use`.
CaseThings chooseThings(const PlaceCatalogue& catalogue, const DrawingLibrary& library, int c, DrawingUse& use) {
    const std::vector<Candidate> candidates = shuffledTargets(catalogue, library, c);
    std::set<std::uint64_t>& chosen = use.drawingsOfCase[static_cast<std::size_t>(c - 1)];
    CaseThings things;
    for (const int i : tightestSpotsFirst(c)) {
        const Choice best = bestFit(candidates, library, use, c, chosen, scenes::search::objectPosition(c, i + 1));
        if (best.candidate == nullptr) {
            throw std::runtime_error("case " + std::to_string(c) + ": no target of " +
                                     std::string(listName(placeOf(c).kind)) + ".txt fits object " +
                                     std::to_string(i + 1));
        }
        things[static_cast<std::size_t>(i)] = hidden(best, library);
        chosen.insert(best.candidate->digest);
    }
    for (const std::uint64_t digest : chosen) {
        ++use.casesOfDrawing[digest];
    }
    return things;
}

}  // namespace

HidingPlan::HidingPlan(const std::filesystem::path& catalogueFolder, const std::filesystem::path& clipArtFolder)
    : catalogue_(PlaceCatalogue::read(catalogueFolder)), library_(clipArtFolder) {
    library_.load(catalogue_.drawings());
    DrawingUse use;
    for (int c = 1; c <= kCaseCount; ++c) {
        cases_[static_cast<std::size_t>(c - 1)] = chooseThings(catalogue_, library_, c, use);
    }
}

const CaseThings& HidingPlan::hiddenIn(int caseNumber) const {
    assert(caseNumber >= 1 && caseNumber <= kCaseCount && "HidingPlan::hiddenIn: no such case");
    return cases_[static_cast<std::size_t>(caseNumber - 1)];
}

}  // namespace assetgen
