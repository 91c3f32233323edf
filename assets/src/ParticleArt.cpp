
/*
 * Paints three 32-point particle sprites in white and pale warm tones and saves each as a PNG in
 * the pack. The file names match the texture entries set in ParticleEffects.cpp, so a rename has
 * to be made in both places. Each picture has its own canvas and takes nothing from the others, so
 * they can be written in any order.
 */
#include "assets/src/Canvas.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr int kSize = 32;
constexpr double kMid = kSize / 2.0;

// A bright core with thin rays across it.
void writeSpark(const PackFolder& pack) {
    Canvas canvas(kSize, kSize, pack.density());
    cairo_t* cr = canvas.cr();
    paintSoftSpot(cr, kMid, kMid, 12.0, {1.0, 1.0, 0.95, 1.0});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.0);
    setColour(cr, withAlpha(colours::kWhite, 0.7));
    // Both rays go into one path with a single stroke, so their crossing is not painted twice at
    // 0.7 alpha. The round caps reach 1 point past each end, which the 2-point inset leaves room
    // for.
    cairo_move_to(cr, kMid, 2.0);
    cairo_line_to(cr, kMid, kSize - 2.0);
    cairo_move_to(cr, 2.0, kMid);
    cairo_line_to(cr, kSize - 2.0, kMid);
    cairo_stroke(cr);
    canvas.save(pack.file("ParticleSpark.png"));
}

// A five-pointed star with a soft halo.
void writeStar(const PackFolder& pack) {
    Canvas canvas(kSize, kSize, pack.density());
    cairo_t* cr = canvas.cr();
    paintSoftSpot(cr, kMid, kMid, kMid, withAlpha({1.0, 0.95, 0.8}, 0.5));
    starPath(cr, kMid, kMid + 1.0, 14.0, 6.0, 5);
    setColour(cr, {1.0, 1.0, 0.92, 0.95});
    cairo_fill(cr);
    canvas.save(pack.file("ParticleStar.png"));
}

// A round glow fading out to the edge.
void writeGlow(const PackFolder& pack) {
    Canvas canvas(kSize, kSize, pack.density());
    cairo_t* cr = canvas.cr();
    Gradient glow = Gradient::radial(kMid, kMid, 0.0, kMid, kMid, kMid);
    // The last stop has zero alpha and falls at radius 16, the radius of the arc below, so the
    // disc ends without a visible rim.
    glow.stop(0.0, {1.0, 1.0, 1.0, 1.0}).stop(0.35, {1.0, 0.98, 0.9, 0.6}).stop(1.0, {1.0, 0.95, 0.85, 0.0});
    cairo_set_source(cr, glow.get());
    cairo_arc(cr, kMid, kMid, kMid, 0.0, 2.0 * kPi);
    cairo_fill(cr);
    canvas.save(pack.file("ParticleGlow.png"));
}

}  // namespace

void writeParticleTextures(const PackFolder& pack) {
    writeSpark(pack);
    writeStar(pack);
    writeGlow(pack);
}

}  // namespace assetgen
