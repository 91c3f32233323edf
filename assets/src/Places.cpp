/*
 * Keeps the fixed table of the 21 crime scenes, with the sign, palette, light and brightest spot
 * of each, and the function that tints a colour by a scene's light. placeOf() turns a case number
 * into a reference to a table row, and the colours in that row are unlit: they take on the scene's
 * mood when passed through lit() with the row's own light. The table is constant, so a reference
 * from placeOf() stays valid while the program runs.
 */
#include "assets/src/Places.h"

#include <algorithm>
#include <cassert>

namespace assetgen {

// Multiplies first, then moves the result towards the ambient colour by the haze. White under
// kLamp becomes (255, 236, 200), and a haze of 0.18 towards (60, 40, 30) brings it to about (220,
// 201, 169). The second step also lifts black, which multiplying alone would leave black.
Colour lit(const SceneLight& light, Colour colour) {
    const Colour multiplied{colour.r * light.light.r, colour.g * light.light.g, colour.b * light.light.b, colour.a};
    // The ambient colour borrows the alpha of the input, so mixing leaves transparency unchanged
    // and a see-through colour does not turn more solid.
    return mix(multiplied, withAlpha(light.ambient, colour.a), light.haze);
}

namespace {

// Takes channels as bytes from 0 to 255 and gives an opaque colour in fractions, so 255 becomes
// 1.0.
constexpr Colour rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }

// Warm lamplight, cold moonlight, a club's neon: each place has its own, and its own ink.
constexpr SceneLight kLamp{rgb(255, 236, 200), rgb(60, 40, 30), 0.18, rgb(40, 26, 20)};
// Some lights serve more than one place: this one is used by both the library and the antique
// shop, so a change here shifts both scenes.
constexpr SceneLight kAmber{rgb(255, 222, 170), rgb(70, 30, 25), 0.22, rgb(45, 20, 16)};
// Blue passes almost whole (240 of 255) while red is cut to 190, which cools every colour, and the
// high haze pulls dark tones towards navy.
constexpr SceneLight kMoon{rgb(190, 205, 240), rgb(25, 30, 60), 0.28, rgb(16, 18, 38)};
constexpr SceneLight kTube{rgb(220, 240, 225), rgb(40, 55, 50), 0.22, rgb(22, 32, 30)};
// A low haze of 0.14 keeps more of the contrast between colours than the murkier lights do.
constexpr SceneLight kIvory{rgb(250, 245, 232), rgb(80, 70, 70), 0.14, rgb(48, 40, 42)};
// Green is the weakest channel in both the light and the ambient colour, so everything leans
// towards purple.
constexpr SceneLight kNeon{rgb(235, 190, 235), rgb(50, 20, 60), 0.28, rgb(30, 12, 40)};
constexpr SceneLight kDust{rgb(245, 225, 190), rgb(75, 60, 45), 0.22, rgb(45, 34, 26)};
constexpr SceneLight kLeaf{rgb(215, 245, 200), rgb(30, 60, 35), 0.18, rgb(20, 40, 22)};
constexpr SceneLight kHarbour{rgb(200, 225, 230), rgb(25, 50, 60), 0.26, rgb(14, 30, 36)};
constexpr SceneLight kStage{rgb(255, 215, 215), rgb(70, 25, 35), 0.2, rgb(45, 16, 22)};
constexpr SceneLight kCream{rgb(255, 240, 215), rgb(90, 60, 40), 0.14, rgb(55, 34, 22)};
constexpr SceneLight kSky{rgb(235, 240, 255), rgb(60, 60, 80), 0.14, rgb(34, 34, 50)};
constexpr SceneLight kLab{rgb(205, 245, 240), rgb(20, 60, 60), 0.22, rgb(12, 36, 38)};
// The strongest haze of the set. With blue cut to 140 of 255, white keeps only a little over half
// of its blue even before the mix.
constexpr SceneLight kCandle{rgb(255, 200, 140), rgb(40, 20, 15), 0.3, rgb(30, 14, 10)};
constexpr SceneLight kPaperLight{rgb(240, 235, 210), rgb(55, 55, 50), 0.2, rgb(30, 30, 28)};
// Shared by the hotel lobby and the ballroom.
constexpr SceneLight kGilded{rgb(255, 220, 180), rgb(70, 20, 25), 0.2, rgb(45, 14, 16)};

// Row order is case order, since placeOf() indexes by position; moving a row gives that case
// another scene. The rows also follow the order of PlaceKind. After the sign come six colours:
// wall, wall detail, floor, wood and the two accents. They share one type, so swapping two
// compiles without complaint. The last two numbers are the lamp position in picture pixels.
const std::array<Place, 21> kPlaces{{
    {PlaceKind::Office, "PRIVATE EYE", rgb(112, 122, 84), rgb(92, 102, 66), rgb(96, 62, 40), rgb(120, 74, 44),
     rgb(60, 120, 80), rgb(180, 60, 50), kLamp, 690, 330},
    {PlaceKind::Kitchen, "KITCHEN", rgb(200, 210, 200), rgb(120, 160, 170), rgb(180, 70, 60), rgb(170, 120, 80),
     rgb(70, 130, 160), rgb(230, 180, 70), kLamp, 500, 250},
    {PlaceKind::Library, "LIBRARY", rgb(120, 40, 40), rgb(100, 30, 32), rgb(90, 55, 35), rgb(100, 60, 36),
     rgb(40, 90, 70), rgb(200, 160, 70), kAmber, 520, 300},
    {PlaceKind::Garage, "GARAGE", rgb(120, 124, 118), rgb(100, 104, 98), rgb(110, 110, 104), rgb(130, 100, 70),
     rgb(200, 60, 40), rgb(220, 180, 60), kTube, 420, 200},
    {PlaceKind::Alley, "HOTEL", rgb(120, 60, 50), rgb(90, 45, 40), rgb(70, 70, 80), rgb(100, 70, 50), rgb(230, 160, 60),
     rgb(70, 120, 150), kMoon, 820, 260},
    {PlaceKind::Museum, "MUSEUM", rgb(200, 190, 170), rgb(170, 160, 140), rgb(150, 130, 110), rgb(120, 80, 50),
     rgb(150, 40, 50), rgb(200, 170, 90), kIvory, 512, 260},
    {PlaceKind::Train, "FIRST CLASS", rgb(130, 80, 50), rgb(110, 64, 40), rgb(90, 40, 40), rgb(140, 88, 50),
     rgb(160, 40, 40), rgb(220, 180, 90), kLamp, 512, 220},
    {PlaceKind::HotelLobby, "GRAND HOTEL", rgb(180, 150, 100), rgb(150, 120, 70), rgb(120, 40, 40), rgb(110, 66, 40),
     rgb(40, 100, 80), rgb(230, 190, 90), kGilded, 512, 220},
    {PlaceKind::JazzClub, "BLUE NOTE", rgb(60, 40, 80), rgb(50, 30, 66), rgb(60, 36, 40), rgb(90, 50, 40),
     rgb(180, 40, 90), rgb(70, 160, 200), kNeon, 480, 280},
    {PlaceKind::Attic, "ATTIC", rgb(150, 120, 90), rgb(120, 92, 66), rgb(120, 90, 64), rgb(110, 80, 56),
     rgb(120, 140, 110), rgb(170, 90, 70), kDust, 800, 230},
    {PlaceKind::Greenhouse, "ORCHIDS", rgb(170, 200, 180), rgb(120, 160, 140), rgb(130, 100, 76), rgb(150, 100, 70),
     rgb(200, 80, 120), rgb(230, 200, 80), kLeaf, 512, 200},
    {PlaceKind::Warehouse, "PIER 9", rgb(90, 100, 100), rgb(70, 80, 82), rgb(80, 76, 70), rgb(130, 100, 70),
     rgb(200, 90, 50), rgb(80, 130, 140), kHarbour, 300, 220},
    {PlaceKind::AntiqueShop, "ANTIQUES", rgb(120, 90, 60), rgb(100, 74, 48), rgb(100, 60, 40), rgb(130, 80, 46),
     rgb(60, 110, 100), rgb(210, 170, 80), kAmber, 600, 260},
    {PlaceKind::Backstage, "STAGE DOOR", rgb(120, 50, 60), rgb(100, 40, 50), rgb(90, 70, 60), rgb(120, 80, 56),
     rgb(220, 190, 90), rgb(90, 60, 140), kStage, 700, 260},
    {PlaceKind::Bakery, "BAKERY", rgb(230, 200, 160), rgb(210, 170, 130), rgb(150, 100, 70), rgb(160, 110, 70),
     rgb(200, 90, 80), rgb(110, 150, 190), kCream, 512, 230},
    {PlaceKind::TailorShop, "TAILOR", rgb(150, 160, 180), rgb(130, 140, 162), rgb(110, 80, 60), rgb(130, 90, 60),
     rgb(170, 60, 80), rgb(220, 190, 110), kLamp, 450, 260},
    {PlaceKind::Studio, "STUDIO", rgb(210, 200, 190), rgb(190, 180, 170), rgb(150, 120, 90), rgb(150, 110, 80),
     rgb(60, 110, 180), rgb(220, 90, 60), kSky, 512, 160},
    {PlaceKind::Laboratory, "LABORATORY", rgb(160, 190, 180), rgb(140, 170, 160), rgb(110, 120, 120), rgb(120, 100, 80),
     rgb(90, 160, 90), rgb(200, 120, 60), kLab, 520, 240},
    {PlaceKind::WineCellar, "CELLAR", rgb(110, 90, 70), rgb(90, 72, 56), rgb(80, 66, 52), rgb(120, 76, 44),
     rgb(130, 30, 50), rgb(200, 160, 80), kCandle, 512, 300},
    {PlaceKind::PrintRoom, "THE DAILY", rgb(150, 150, 140), rgb(130, 130, 120), rgb(100, 96, 88), rgb(120, 90, 66),
     rgb(60, 60, 70), rgb(200, 60, 50), kPaperLight, 512, 240},
    {PlaceKind::Ballroom, "MANOR", rgb(140, 50, 50), rgb(170, 130, 70), rgb(110, 70, 45), rgb(110, 60, 36),
     rgb(210, 170, 80), rgb(40, 80, 90), kGilded, 512, 300},
}};

}  // namespace

const Place& placeOf(int caseNumber) {
    // Callers must keep to this range, because the check exists only in builds where assert is
    // enabled. The upper bound is the number of rows in kPlaces.
    assert(caseNumber >= 1 && caseNumber <= 21);
    // Cases count from 1 and rows from 0, so case 1 is the office and case 21 the ballroom.
    return kPlaces[static_cast<std::size_t>(caseNumber - 1)];
}

}  // namespace assetgen
