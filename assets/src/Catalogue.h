#pragma once

#include <cairo.h>

#include <string_view>

#include "assets/src/Colour.h"
#include "assets/src/Places.h"

namespace assetgen {

// The catalogue of things a case hides: keys, magnifiers, lipsticks, pistols... Each is drawn
// by its own code, lit by a scene's light and toned towards the colour around the spot where it
// lies. The same drawings, in other sizes and turns, make the scenes' clutter.

std::string_view itemName(int item);

// One item recorded as vector drawing: it can be laid down at any size without losing detail.
class ItemDrawing {
public:
    // `tone` is the colour the item is nudged towards by `toneShare` (0..1): the mean colour of
    // the scene around it, so it takes on the light of its surroundings.
    ItemDrawing(int item, const SceneLight& light, Colour tone, double toneShare);
    ~ItemDrawing();
    ItemDrawing(const ItemDrawing&) = delete;
    ItemDrawing& operator=(const ItemDrawing&) = delete;

    // Paints the drawing's ink box stretched onto the rectangle (x, y, width, height).
    void paintInto(cairo_t* cr, double x, double y, double width, double height) const;
    // As paintInto, but an upright drawing laid into a low, wide rectangle is first turned a
    // quarter onto its side, so it lies along the room it has instead of being squeezed flat.
    void paintFitted(cairo_t* cr, double x, double y, double width, double height) const;
    // Paints it centred on (cx, cy), its longer side `size` long, turned by `angle` radians.
    void paintAt(cairo_t* cr, double cx, double cy, double size, double angle) const;

private:
    cairo_surface_t* recording_;
    double inkX_ = 0.0;
    double inkY_ = 0.0;
    double inkWidth_ = 1.0;
    double inkHeight_ = 1.0;
};

}  // namespace assetgen
