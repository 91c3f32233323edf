#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assets/src/Places.h"

namespace assetgen {

// How a thing sits in its room, and so what holds it.
enum class Rest {
    Stand,  // upright on a shelf, a table or the floor, barely turned
    Lie,    // flat on a surface or the floor, and may be turned
    Hang,   // from a hook or a nail on a wall
    Row,    // upright in a row of its like on a shelf: the one thing a scene repeats
};

// One thing a place holds, as its list gives it (assets/catalogue/README.md).
struct Thing {
    std::string name;
    bool target = false;  // may be one of a case's hidden objects
    Rest rest = Rest::Lie;
    double size = 40.0;   // its longer side in design points, 24..110
    std::string drawing;  // "ours:NAME" or a path under the clip-art folder
    std::string source;   // "kitchen.txt:12", for messages
};

inline constexpr double kLeastThingSize = 24.0;
inline constexpr double kGreatestThingSize = 110.0;

// The lists of every place and the list of what any room may hold.
class PlaceCatalogue {
public:
    // Reads <place>.txt for each kind of place and common.txt from the folder. Throws
    // std::runtime_error naming the file and the line of the first fault: a missing list, a
    // line without its five fields, an unknown role or rest, a size outside 24..110, a name
    // given twice in one list, a drawing path that leaves the clip-art folder.
    static PlaceCatalogue read(const std::filesystem::path& folder);

    const std::vector<Thing>& of(PlaceKind kind) const { return places_[static_cast<std::size_t>(kind)]; }
    const std::vector<Thing>& common() const { return common_; }

    // Every drawing any list names, each once.
    std::vector<std::string> drawings() const;

private:
    std::array<std::vector<Thing>, kPlaceKindCount> places_;
    std::vector<Thing> common_;
};

// The list file's name of a kind of place: "kitchen", "wine-cellar", ...
std::string_view listName(PlaceKind kind);

}  // namespace assetgen
