#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "assets/src/Colour.h"

namespace assetgen {

// The light a crime scene is lit by. Every colour drawn in that scene, whether furniture,
// clutter or one of the hidden objects, goes through lit(), so that the objects share the
// scene's palette and sit in it instead of on it.
struct SceneLight {
    Colour light;    // multiplies every colour
    Colour ambient;  // mixed into every colour by `haze`
    double haze = 0.2;
    Colour ink;  // outlines
};

Colour lit(const SceneLight& light, Colour colour);

// The kinds of room the scene painter knows how to furnish.
enum class PlaceKind {
    Office,
    Kitchen,
    Library,
    Garage,
    Alley,
    Museum,
    Train,
    HotelLobby,
    JazzClub,
    Attic,
    Greenhouse,
    Warehouse,
    AntiqueShop,
    Backstage,
    Bakery,
    TailorShop,
    Studio,
    Laboratory,
    WineCellar,
    PrintRoom,
    Ballroom,
};
inline constexpr std::size_t kPlaceKindCount = 21;

struct Place {
    PlaceKind kind;
    std::string_view sign;  // the words on the scene's sign, in capitals
    Colour wall;
    Colour wallDetail;
    Colour floor;
    Colour wood;
    Colour accent;
    Colour accent2;
    SceneLight light;
    double lampX;  // where the scene's brightest light falls, in picture pixels
    double lampY;
};

// The place of case 1..21.
const Place& placeOf(int caseNumber);

}  // namespace assetgen
