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

struct Candidate {
    const Thing* thing;
    double angle;
    std::uint64_t digest;
};

}  // namespace

HidingPlan::HidingPlan(const std::filesystem::path& catalogueFolder, const std::filesystem::path& clipArtFolder)
    : catalogue_(PlaceCatalogue::read(catalogueFolder)), library_(clipArtFolder) {
    library_.load(catalogue_.drawings());

    std::map<std::uint64_t, int> casesOfDrawing;
    std::array<std::set<std::uint64_t>, kCaseCount> drawingsOfCase;
    for (int c = 1; c <= kCaseCount; ++c) {
        const Place& place = placeOf(c);
        Prng prng(0x41D1u + static_cast<std::uint64_t>(c) * 0x9E37u);
        std::vector<Candidate> candidates;
        for (const Thing& thing : catalogue_.of(place.kind)) {
            if (thing.target) {
                candidates.push_back({&thing, turnFor(thing.rest, prng), raster(thing).digest()});
            }
        }
        for (std::size_t i = candidates.size(); i > 1; --i) {
            std::swap(candidates[i - 1],
                      candidates[static_cast<std::size_t>(prng.between(0, static_cast<int>(i) - 1))]);
        }

        // The tightest spots choose first, while the small things are still free.
        std::array<int, kObjectsPerCase> order{};
        for (int i = 0; i < kObjectsPerCase; ++i) {
            order[static_cast<std::size_t>(i)] = i;
        }
        const auto headroom = [c](int i) {
            const scenes::search::DesignPoint at = scenes::search::objectPosition(c, i + 1);
            return std::min({kTopmostObjectEdge - static_cast<double>(at.y), static_cast<double>(at.x),
                             kDesignWidth - static_cast<double>(at.x)});
        };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return headroom(a) < headroom(b); });

        std::set<std::uint64_t>& chosen = drawingsOfCase[static_cast<std::size_t>(c - 1)];
        CaseThings& things = cases_[static_cast<std::size_t>(c - 1)];
        for (const int i : order) {
            const scenes::search::DesignPoint at = scenes::search::objectPosition(c, i + 1);
            const Candidate* best = nullptr;
            double bestScore = -1.0;
            double bestSize = 0.0;
            for (const Candidate& candidate : candidates) {
                if (chosen.contains(candidate.digest) || casesOfDrawing[candidate.digest] >= kMostCasesOfADrawing) {
                    continue;
                }
                const bool sharesTooMuch = std::any_of(drawingsOfCase.begin(), drawingsOfCase.begin() + (c - 1),
                                                       [&](const std::set<std::uint64_t>& earlier) {
                                                           if (!earlier.contains(candidate.digest)) {
                                                               return false;
                                                           }
                                                           int shared = 0;
                                                           for (const std::uint64_t d : chosen) {
                                                               shared += earlier.contains(d) ? 1 : 0;
                                                           }
                                                           return shared + 1 > kMostSharedBetweenCases;
                                                       });
                if (sharesTooMuch) {
                    continue;
                }
                const Raster& drawing = raster(*candidate.thing);
                const double size = roomySize(drawing, candidate.thing->size, candidate.angle, at);
                if (size <= 0.0) {
                    continue;
                }
                // A thing at its own size fits best; one that hangs belongs on a wall, not on
                // the floor.
                const PictureSize picture = pictureSizeOf(drawing, size, candidate.angle);
                const bool onTheFloor = kDesignHeight - at.y + picture.height / 2.0 > kFloorLine;
                const double score =
                    size / candidate.thing->size - (onTheFloor && candidate.thing->rest == Rest::Hang ? 0.5 : 0.0);
                if (score > bestScore + 1e-9) {
                    best = &candidate;
                    bestScore = score;
                    bestSize = size;
                }
            }
            if (best == nullptr) {
                throw std::runtime_error("case " + std::to_string(c) + ": no target of " +
                                         std::string(listName(place.kind)) + ".txt fits object " +
                                         std::to_string(i + 1));
            }
            // Drawn once to learn the picture's own size, which the colours do not change.
            ThingLook look;
            look.size = bestSize;
            look.angle = best->angle;
            const std::unique_ptr<Canvas> picture = drawThing(raster(*best->thing), look);
            things[static_cast<std::size_t>(i)] = {best->thing, bestSize, best->angle, picture->width(),
                                                   picture->height()};
            chosen.insert(best->digest);
        }
        for (const std::uint64_t digest : chosen) {
            ++casesOfDrawing[digest];
        }
    }
}

const CaseThings& HidingPlan::hiddenIn(int caseNumber) const {
    assert(caseNumber >= 1 && caseNumber <= kCaseCount && "HidingPlan::hiddenIn: no such case");
    return cases_[static_cast<std::size_t>(caseNumber - 1)];
}

}  // namespace assetgen
