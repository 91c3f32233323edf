/*
 * Basic fills, outlines, shadows and glows that the larger parts are painted with. solid, flat and
 * inkStroke paint whatever path the caller has laid, while the others lay their own or need none.
 * Base colours go through Stage::c, but ink is used as it stands.
 */
#include "assets/src/SceneParts.h"

#include "assets/src/Paint.h"

namespace assetgen::scene {

void solid(Stage& s, Colour base, double line) {
    // The shading is stretched over the path's own box, so the whole path must be laid before the
    // call. It slants from the top left to 30% of the way across the bottom.
    const PathBox box = pathBox(s.cr);
    Gradient shading = Gradient::linear(box.x0, box.y0, box.x0 + (box.x1 - box.x0) * 0.3, box.y1);
    shading.stop(0.0, s.c(shade(base, 0.16))).stop(1.0, s.c(shade(base, -0.22)));
    fillOutlined(s.cr, shading, s.place.light.ink, line);
}

void flat(Stage& s, Colour base) {
    setColour(s.cr, s.c(base));
    cairo_fill(s.cr);
}

void inkStroke(Stage& s, double width, double alpha) {
    setColour(s.cr, withAlpha(s.place.light.ink, alpha));
    cairo_set_line_width(s.cr, width);
    cairo_set_line_cap(s.cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(s.cr);
}

void rect(Stage& s, double x, double y, double w, double h, Colour base, double radius) {
    roundedRectPath(s.cr, x, y, w, h, radius);
    solid(s, base);
}

void contactShadow(Stage& s, double cx, double cy, double rx, double ry, double strength) {
    cairo_save(s.cr);
    // Stretching a unit circle to rx by ry turns the round gradient into an ellipse with it.
    cairo_translate(s.cr, cx, cy);
    cairo_scale(s.cr, rx, ry);
    const Colour ink = s.place.light.ink;
    Gradient spot = Gradient::radial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    spot.stop(0.0, withAlpha(ink, strength)).stop(1.0, withAlpha(ink, 0.0));
    cairo_set_source(s.cr, spot.get());
    cairo_arc(s.cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_fill(s.cr);
    cairo_restore(s.cr);
}

void dropShadowRect(Stage& s, double x, double y, double w, double h) {
    roundedRectPath(s.cr, x + 8.0, y + 10.0, w, h, 6.0);
    setColour(s.cr, withAlpha(s.place.light.ink, 0.28));
    cairo_fill(s.cr);
}

void lampGlow(Stage& s, double x, double y, double radius, Colour colour, double strength) {
    paintSoftSpot(s.cr, x, y, radius, withAlpha(colour, strength));
}

void fallOfLight(cairo_t* cr, const Place& place) {
    const Colour glow = place.light.light;
    paintSoftSpot(cr, place.lampX, place.lampY, 420.0, withAlpha(glow, 0.16));
    const Colour ink = place.light.ink;
    // Clear within 300 points of the centre, rising to 0.34 at 760. The top corners are about 662
    // away, so they get 362 / 460 * 0.34, about 0.27.
    Gradient vignette = Gradient::radial(512.0, 420.0, 300.0, 512.0, 420.0, 760.0);
    vignette.stop(0.0, withAlpha(ink, 0.0)).stop(1.0, withAlpha(ink, 0.34));
    cairo_set_source(cr, vignette.get());
    cairo_paint(cr);
}

}  // namespace assetgen::scene
