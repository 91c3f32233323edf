#pragma once

// The parts the crime scenes are built from, for the scene painter's own files only: the
// primitives (ScenePrimitives.cpp), the walls and floors (SceneWallsAndFloors.cpp) and the
// furniture (SceneFurniture.cpp) that the rooms (SceneRooms.cpp) are assembled from. The rest
// of the generator goes through SceneArt.h.
//
// Every part draws in picture points on a 1024 x 768 scene, y pointing down, and takes its
// colours through the stage's light. Parts that scatter things draw from the stage's Prng, so
// a scene comes out the same only while its parts are called in the same order.

#include <cairo.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "assets/src/Canvas.h"
#include "assets/src/Colour.h"
#include "assets/src/Places.h"
#include "assets/src/Prng.h"
#include "assets/src/Readings.h"
#include "assets/src/SceneArt.h"

namespace assetgen::scene {

inline constexpr double kWidth = 1024.0;
inline constexpr double kHeight = 768.0;
inline constexpr double kInk = 3.0;  // the width of an outline unless a part asks for another

// A flat top things can stand on: shelves, tables, the floor's front edge.
struct Surface {
    double x0;
    double x1;
    double y;
};

// Everything one scene's painting shares.
struct Stage {
    Canvas& canvas;
    // What the painting reads off the canvas goes through these, so that the scene painted
    // again at another density replays what it read at density 1.
    Readings& readings;
    cairo_t* cr;
    const Place& place;
    Prng prng;
    double floorY;
    std::vector<Surface> surfaces;

    Colour c(Colour base) const { return lit(place.light, base); }
    double u(double low, double high) { return prng.uniform(low, high); }
    Colour vary(Colour base, double amount) {
        return {std::clamp(base.r + u(-amount, amount), 0.0, 1.0), std::clamp(base.g + u(-amount, amount), 0.0, 1.0),
                std::clamp(base.b + u(-amount, amount), 0.0, 1.0), base.a};
    }
};

// ---------------------------------------------------------------------------------------------
// Primitives.

// Fills the current path top-lit and outlines it in the scene's ink.
void solid(Stage& s, Colour base, double line = kInk);
void flat(Stage& s, Colour base);
void inkStroke(Stage& s, double width, double alpha = 1.0);
void rect(Stage& s, double x, double y, double w, double h, Colour base, double radius = 3.0);
// A soft shadow on the floor or wall under a thing.
void contactShadow(Stage& s, double cx, double cy, double rx, double ry, double strength = 0.45);
void dropShadowRect(Stage& s, double x, double y, double w, double h);
void lampGlow(Stage& s, double x, double y, double radius, Colour colour, double strength);
// The place's light over the finished room: a warm pool where its lamp shines and the corners
// falling into shadow. Paints the whole 1024 x 768 scene, wherever `cr` has it.
void fallOfLight(cairo_t* cr, const Place& place);

// ---------------------------------------------------------------------------------------------
// Walls and floors.

enum class WallPattern { Stripes, Damask, Tiles, Bricks, Panels, Stone, Plaster, Glass, Planks };
enum class FloorPattern { Planks, Checker, Tiles, Cobbles, Carpet, Concrete };

// The wall from the top edge down to s.floorY, with its skirting.
void wall(Stage& s, WallPattern pattern);
// The floor from s.floorY down to the bottom edge, drawn in perspective.
void floor(Stage& s, FloorPattern pattern);

// ---------------------------------------------------------------------------------------------
// Furniture. The pieces with a top add it to s.surfaces, for the clutter to be left on.

void nightWindow(Stage& s, double x, double y, double w, double h, bool blinds);
void curtain(Stage& s, double x, double y, double w, double h, Colour colour);
// `fill` is the chance that a shelf holds books.
void bookshelf(Stage& s, double x, double y, double w, double h, int rows, double fill = 1.0);
void table(Stage& s, double x, double topY, double w, double bottom, Colour top, bool cloth = false);
void cabinet(Stage& s, double x, double y, double w, double h, int drawers, Colour colour);
void pictureFrame(Stage& s, double x, double y, double w, double h);
void floorLamp(Stage& s, double x, double bottom, double height);
void hangingLamp(Stage& s, double x, double bottom);
void crate(Stage& s, double x, double y, double w, double h);
void barrel(Stage& s, double cx, double bottom, double w, double h);
void plant(Stage& s, double cx, double bottom, double size);
void rug(Stage& s, double cx, double cy, double rx, double ry, Colour colour);
void chair(Stage& s, double x, double bottom, Colour seat);
void wallClock(Stage& s, double cx, double cy, double r);
void sign(Stage& s, double cx, double cy, double w, double h, std::string_view text);
// A plank on brackets with jars and bottles on it.
void jarShelf(Stage& s, double x, double y, double w);
void column(Stage& s, double x, double w, Colour stone);
void pedestal(Stage& s, double cx, double bottom, double w, double h, bool glassCase);
void pipes(Stage& s, double y, Colour metal);
// Leaves a pile of loose paper on the floor.
void papers(Stage& s, int count, double y0, double y1);

// ---------------------------------------------------------------------------------------------
// Dressing (SceneDressing.cpp): the case's things laid into its furnished room.

// Gives each hidden object of the case something to rest on (the shelf, table or floor under
// it, a pile or a box raising it to its spot, a shelf or a peg rail put up for it) among things
// of its own size, stocks the room's other shelves and tables and heaps the floor, and records
// every loose thing it lays down.
void dress(Stage& s, const HidingPlan& plan, int caseNumber, SceneDressing& dressing);

}  // namespace assetgen::scene
