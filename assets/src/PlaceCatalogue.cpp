/*
 * Loads the lists of things that each kind of place may hold, one text file per kind plus
 * common.txt, and stops at the first fault with an exception. PlaceCatalogue::read() takes the
 * file names from kListNames and hands each to readList(), which strips comments, splits a line at
 * its bars and checks the fields from left to right before storing a Thing. Once everything is
 * loaded, drawings() collects the distinct pictures the lists refer to.
 */
#include "assets/src/PlaceCatalogue.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace assetgen {

namespace {

// Returns a view into the caller's text, not a copy. Carriage returns count as blanks, so lists
// saved with Windows line endings read the same.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Keeps empty fields, so "a||b" gives three parts and a line without a bar gives one; the caller
// relies on this to count them. The parts are views into the line.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t bar = line.find('|', start);
        // For the last field the length passed is npos, which takes the rest of the line.
        parts.push_back(trimmed(line.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) {
            return parts;
        }
        start = bar + 1;
    }
}

// Sets rest only when the word matches exactly, case included; otherwise it is left as it was.
bool restOf(std::string_view word, Rest& rest) {
    constexpr std::array<std::pair<std::string_view, Rest>, 4> kRests{
        {{"stand", Rest::Stand}, {"lie", Rest::Lie}, {"hang", Rest::Hang}, {"row", Rest::Row}}};
    for (const auto& [name, value] : kRests) {
        if (word == name) {
            rest = value;
            return true;
        }
    }
    return false;
}

// A drawing path stays inside the clip-art folder: relative, with no step up.
bool staysInside(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    // Compares whole path components, so "a/../b" is refused while "a..b/c" passes.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::vector<Thing> readList(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read the catalogue list " + file.string());
    }
    const std::string fileName = file.filename().string();
    std::vector<Thing> things;
    std::string raw;
    // Blank and comment lines are counted too, so the number in a message is the one an editor
    // shows.
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string where = fileName + ":" + std::to_string(number);
        std::string_view line = raw;
        // A # starts a comment anywhere on the line, so no name or drawing path can contain one.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string_view> parts = fields(line);
        // An empty role, rest or size gets past this test but is refused by that field's own check
        // below.
        if (parts.size() != 5 || parts[0].empty() || parts[4].empty()) {
            throw std::runtime_error(where + ": a line needs five fields: name | role | rest | size | drawing");
        }
        Thing thing;
        thing.name = std::string(parts[0]);
        thing.source = where;
        if (parts[1] != "target" && parts[1] != "clutter") {
            throw std::runtime_error(where + ": the role is target or clutter, not \"" + std::string(parts[1]) + "\"");
        }
        thing.target = parts[1] == "target";
        if (!restOf(parts[2], thing.rest)) {
            throw std::runtime_error(where + ": the rest is stand, lie, hang or row, not \"" + std::string(parts[2]) +
                                     "\"");
        }
        int size = 0;
        const auto [end, status] = std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), size);
        // from_chars stops at the first character it cannot use and still reports success, so
        // "40px" would read as 40. Requiring end to be the end of the field rejects it.
        if (status != std::errc() || end != parts[3].data() + parts[3].size() || size < kLeastThingSize ||
            size > kGreatestThingSize) {
            // The limits are typed out in this message, so change them along with kLeastThingSize
            // and kGreatestThingSize.
            throw std::runtime_error(where + ": the size is a whole number of points from 24 to 110, not \"" +
                                     std::string(parts[3]) + "\"");
        }
        thing.size = size;
        thing.drawing = std::string(parts[4]);
        // Names starting with "ours:" are not paths, so the folder check does not apply to them.
        if (!thing.drawing.starts_with("ours:") && !staysInside(thing.drawing)) {
            throw std::runtime_error(where + ": the drawing " + thing.drawing +
                                     " is not a path inside the clip-art folder");
        }
        // Only this list is searched: a name may appear in both kitchen.txt and common.txt.
        if (std::any_of(things.begin(), things.end(), [&](const Thing& other) { return other.name == thing.name; })) {
            throw std::runtime_error(where + ": \"" + thing.name + "\" is listed twice");
        }
        things.push_back(std::move(thing));
    }
    return things;
}

// Indexed by PlaceKind, so the names must stay in the order of that enum. A swapped pair would
// still compile and load the wrong list for both places.
constexpr std::array<std::string_view, kPlaceKindCount> kListNames{
    "office",      "kitchen",     "library", "garage",     "alley",       "museum",       "train",
    "hotel-lobby", "jazz-club",   "attic",   "greenhouse", "warehouse",   "antique-shop", "backstage",
    "bakery",      "tailor-shop", "studio",  "laboratory", "wine-cellar", "print-room",   "ballroom",
};

}  // namespace

std::string_view listName(PlaceKind kind) { return kListNames[static_cast<std::size_t>(kind)]; }

PlaceCatalogue PlaceCatalogue::read(const std::filesystem::path& folder) {
    PlaceCatalogue catalogue;
    for (std::size_t kind = 0; kind < kPlaceKindCount; ++kind) {
        catalogue.places_[kind] = readList(folder / (std::string(kListNames[kind]) + ".txt"));
    }
    catalogue.common_ = readList(folder / "common.txt");
    return catalogue;
}

// The result keeps the order of first mention, places in enum order and then the common list. A
// drawing shared by several lists appears once.
std::vector<std::string> PlaceCatalogue::drawings() const {
    std::vector<std::string> all;
    const auto add = [&all](const std::vector<Thing>& things) {
        for (const Thing& thing : things) {
            if (std::find(all.begin(), all.end(), thing.drawing) == all.end()) {
                all.push_back(thing.drawing);
            }
        }
    };
    for (const std::vector<Thing>& things : places_) {
        add(things);
    }
    add(common_);
    return all;
}

}  // namespace assetgen
