#pragma once

#include <cairo.h>

#include <memory>

#include "assets/src/Canvas.h"
#include "assets/src/Colour.h"
#include "assets/src/DrawingLibrary.h"
#include "assets/src/Places.h"

namespace assetgen {

// The one treatment every drawing of a thing gets, ours and the clip art's alike, so that the
// pack reads as one hand: its colours muted a little and lit by the scene's light, nudged
// towards the colour of its spot, shaded away from the lamp, and outlined in the scene's ink.
struct ThingLook {
    double size = 40.0;      // the longer side of the drawn thing, outline included, in points
    double angle = 0.0;      // its turn, in radians, clockwise on the picture
    SceneLight light;        // the scene's light
    Colour tone;             // the colour it is nudged towards...
    double toneShare = 0.0;  // ...by this share, 0..1
    double lampX = 0.0;      // the direction the light comes from, a unit vector on the picture
    double lampY = -1.0;     // (y down): (0, -1) is light from above
};

// The width and height in whole points of the picture drawThing makes for a raster at this size
// and turn at most: the turned drawing's box, a point of room around it. The picture itself
// may come out a few points smaller, cut to its solid paint.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize pictureSizeOf(const Raster& raster, double size, double angle);

// The thing drawn with its look on a transparent picture just large enough for its solid paint
// and a pixel round it, at `scale` pixels a point. Its size in points depends only on the
// raster, the size and the turn, never on the colours nor the scale.
std::unique_ptr<Canvas> drawThing(const Raster& raster, const ThingLook& look, int scale = 1);

// Paints a picture made by drawThing centred on (cx, cy).
void paintPicture(cairo_t* cr, Canvas& picture, double cx, double cy);

// The unit vector from (x, y) towards the place's lamp, on the picture (y down).
void lampDirection(const Place& place, double x, double y, double& dx, double& dy);

}  // namespace assetgen
