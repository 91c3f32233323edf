/*
 * Builds the credits text from the plan's catalogue and writes it into the pack. Things from every
 * place kind and from the common list are first gathered into a map from drawing to names, and
 * only then turned into one line each below the fixed text. The map and its sets are sorted, so
 * the catalogue's order does not affect the file.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Credits.h"
#include "assets/src/PlaceCatalogue.h"
#include "assets/src/Writers.h"

namespace assetgen {

void writeCredits(const PackFolder& pack, const HidingPlan& plan) {
    // Each drawing once, with the names it goes by.
    std::map<std::string, std::set<std::string>> namesOf;
    const auto add = [&namesOf](const std::vector<Thing>& things) {
        for (const Thing& thing : things) {
            // What remains is a path under the clip-art folder. A drawing listed in several places
            // gets one entry, and a repeated name is kept once.
            if (!thing.drawing.starts_with("ours:")) {
                namesOf[thing.drawing].insert(thing.name);
            }
        }
    };
    // The cast relies on the place kinds being numbered from 0 without gaps.
    for (std::size_t kind = 0; kind < kPlaceKindCount; ++kind) {
        add(plan.catalogue().of(static_cast<PlaceKind>(kind)));
    }
    add(plan.catalogue().common());

    std::string text =
        "Casebook: where its pictures come from\n"
        "\n"
        "Every picture of the game is drawn by its own generator, in cairo. The things in its\n"
        "crime scenes are drawn from two sources: drawings of the game's own, and the drawings\n"
        "listed below, from the Open Clip Art Library as Debian ships it (package openclipart-svg,\n"
        "/usr/share/openclipart/svg), rendered with librsvg and toned, shaded and outlined to the\n"
        "game's look.\n"
        "\n"
        "Licence of those drawings: each was dedicated to the public domain by its author, under\n"
        "the Creative Commons Public Domain Dedication (see /usr/share/doc/openclipart-svg/copyright\n"
        "on a Debian system). The author is named in each file's name.\n"
        "\n"
        "The label font is Humor Sans; its licence is in \"Marker Felt LICENSE.txt\".\n"
        "\n"
        "Drawings used (file, and what the game calls it):\n";
    for (const auto& [drawing, names] : namesOf) {
        std::string called;
        // Every entry holds at least one name, so the brackets are never empty. The names "cup"
        // and "mug" come out as "(cup, mug)".
        for (const std::string& name : names) {
            called += (called.empty() ? "" : ", ") + name;
        }
        text += "  " + drawing + "  (" + called + ")\n";
    }
    pack.writeFile(app::kCreditsFile, text);
}

}  // namespace assetgen
