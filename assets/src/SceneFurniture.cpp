/*
 * Paints the furniture and fittings of a scene straight onto the stage's canvas, so whatever is
 * drawn later covers what came before. A piece's shadow, where it has one, goes down first, then
 * the body, then the fine detail. Many sizes, tints and gaps come from the stage's random numbers,
 * so adding or dropping one draw in a piece changes the random choices made after it in the scene.
 * Pieces with a usable top append it to s.surfaces, which the clutter in SceneRooms.cpp later
 * picks from.
 */
#include "assets/src/SceneParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "assets/src/Paint.h"

namespace assetgen::scene {

// The given box is the glass; the frame reaches 12 pixels beyond it on each side. Sky, moon, roofs
// and lit panes use fixed colours that skip s.c, so the view outside keeps its look whatever light
// the room has, while slats and glazing bars follow the room.
void nightWindow(Stage& s, double x, double y, double w, double h, bool blinds) {
    cairo_t* cr = s.cr;
    dropShadowRect(s, x - 10.0, y - 10.0, w + 20.0, h + 20.0);
    rect(s, x - 12.0, y - 12.0, w + 24.0, h + 24.0, s.place.wood);
    cairo_rectangle(cr, x, y, w, h);
    Gradient sky = Gradient::linear(0.0, y, 0.0, y + h);
    sky.stop(0.0, {0.06, 0.08, 0.20}).stop(1.0, {0.22, 0.20, 0.38});
    cairo_set_source(cr, sky.get());
    cairo_fill(cr);
    // The clip holds the town and the slats inside the glass. It has to be lifted before the
    // glazing bars, whose 8 pixel stroke runs 4 pixels past the edge of the glass.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_arc(cr, x + w * 0.75, y + h * 0.22, std::min(w, h) * 0.1, 0.0, 2.0 * kPi);
    setColour(cr, {0.98, 0.95, 0.80});
    cairo_fill(cr);
    // Rooftops and lit windows of the town outside.
    for (double bx = x - 10.0; bx < x + w;) {
        // A house and its gap take 34 to 74 pixels, so the loop, which starts 10 pixels left of
        // the glass, puts four to eight houses behind a window 260 wide.
        const double bw = s.u(30.0, 70.0);
        const double bh = s.u(h * 0.25, h * 0.6);
        cairo_rectangle(cr, bx, y + h - bh, bw, bh);
        setColour(cr, {0.08, 0.07, 0.12});
        cairo_fill(cr);
        for (double wy = y + h - bh + 8.0; wy < y + h - 6.0; wy += 16.0) {
            for (double wx = bx + 6.0; wx < bx + bw - 8.0; wx += 14.0) {
                // A number is drawn for each pane, lit or dark, and about a third are lit. The lit
                // ones gather in one path that is filled after the loops.
                if (s.u(0.0, 1.0) < 0.35) {
                    cairo_rectangle(cr, wx, wy, 6.0, 8.0);
                }
            }
        }
        setColour(cr, {0.98, 0.82, 0.40});
        cairo_fill(cr);
        bx += bw + 4.0;
    }
    if (blinds) {
        for (double by = y + 6.0; by < y + h; by += 18.0) {
            cairo_rectangle(cr, x, by, w, 8.0);
        }
        setColour(cr, withAlpha(s.c(s.place.accent2), 0.85));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_move_to(cr, x + w / 2.0, y);
    cairo_line_to(cr, x + w / 2.0, y + h);
    cairo_move_to(cr, x, y + h / 2.0);
    cairo_line_to(cr, x + w, y + h / 2.0);
    setColour(cr, s.c(s.place.wood));
    cairo_set_line_width(cr, 8.0);
    cairo_stroke_preserve(cr);
    inkStroke(s, 1.5);
    s.surfaces.push_back({x - 12.0, x + w + 12.0, y + h + 12.0});
}

// Splits the width into folds of about 26 pixels or more, at least two: 80 wide gives 80 / 26 = 3
// folds of 26.7 each. A fold spreads 2 pixels at the hem and overlaps its neighbour, and lighter
// and darker tints take turns to show the pleats.
void curtain(Stage& s, double x, double y, double w, double h, Colour colour) {
    cairo_t* cr = s.cr;
    const int folds = std::max(2, static_cast<int>(w / 26.0));
    for (int fold = 0; fold < folds; ++fold) {
        const double fx = x + w * fold / folds;
        const double fw = w / folds;
        cairo_new_path(cr);
        cairo_move_to(cr, fx, y);
        cairo_line_to(cr, fx + fw, y);
        cairo_curve_to(cr, fx + fw + 4.0, y + h * 0.5, fx + fw - 4.0, y + h * 0.8, fx + fw + 2.0, y + h);
        cairo_line_to(cr, fx - 2.0, y + h);
        cairo_curve_to(cr, fx + 4.0, y + h * 0.8, fx - 4.0, y + h * 0.5, fx, y);
        cairo_close_path(cr);
        solid(s, shade(colour, fold % 2 == 0 ? 0.06 : -0.1), 2.0);
    }
    rect(s, x - 8.0, y - 10.0, w + 16.0, 14.0, s.place.wood, 6.0);
}

namespace {

// Books standing on shelfY between x0 and x1, none taller than maxHeight, now and then a gap
// or one lying flat.
void books(Stage& s, double x0, double x1, double shelfY, double maxHeight) {
    cairo_t* cr = s.cr;
    const Place& p = s.place;
    const std::array<Colour, 5> palette{p.accent, p.accent2, shade(p.wood, 0.2), shade(p.accent, -0.3),
                                        mix(p.wall, colours::kPaper, 0.5)};
    double x = x0 + 2.0;
    while (x < x1 - 8.0) {
        // The loop leaves more than 8 pixels, so after the cut to x1 - x - 2 a book is still over
        // 6 wide, x keeps moving on and the row ends 2 short of x1.
        const double w = std::min(s.u(8.0, 20.0), x1 - x - 2.0);
        if (s.u(0.0, 1.0) < 0.08) {
            x += w;  // a gap
            continue;
        }
        const double h = maxHeight * s.u(0.62, 0.98);
        const Colour colour = s.vary(palette[static_cast<std::size_t>(s.prng.between(0, 4))], 0.06);
        if (s.u(0.0, 1.0) < 0.1 && x + h < x1) {
            // One lying flat.
            rect(s, x, shelfY - w, h, w, colour, 2.0);
            x += h + 2.0;
            continue;
        }
        rect(s, x, shelfY - h, w, h, colour, 2.0);
        cairo_move_to(cr, x + 2.0, shelfY - h * 0.8);
        cairo_line_to(cr, x + w - 2.0, shelfY - h * 0.8);
        setColour(cr, withAlpha(s.c(colours::kGold), 0.7));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        x += w;
    }
}

}  // namespace

// Rows share the height inside the 10 pixel frame: h of 390 with 5 rows gives (390 - 20) / 5 = 74
// a row, and books get 74 - 14 = 60 at most. Only a filled row goes on to draw a length and its
// books, so fill shifts the random numbers that follow.
void bookshelf(Stage& s, double x, double y, double w, double h, int rows, double fill) {
    dropShadowRect(s, x, y, w, h);
    rect(s, x, y, w, h, s.place.wood);
    roundedRectPath(s.cr, x + 10.0, y + 10.0, w - 20.0, h - 20.0, 2.0);
    flat(s, shade(s.place.wood, -0.45));
    const double rowHeight = (h - 20.0) / rows;
    for (int row = 1; row <= rows; ++row) {
        const double shelfY = y + 10.0 + row * rowHeight;
        if (s.u(0.0, 1.0) < fill) {
            books(s, x + 10.0, x + w * s.u(0.5, 0.95) - 10.0, shelfY - 6.0, rowHeight - 14.0);
        }
        rect(s, x + 4.0, shelfY - 6.0, w - 8.0, 10.0, shade(s.place.wood, 0.1), 2.0);
        s.surfaces.push_back({x + 12.0, x + w - 12.0, shelfY - 6.0});
    }
}

// topY and bottom are positions on the canvas, not sizes; the legs fill the space between them,
// each 14 pixels in from its end. With a cloth, top is the colour of the cloth, which hangs over
// the upper part of the legs.
void table(Stage& s, double x, double topY, double w, double bottom, Colour top, bool cloth) {
    contactShadow(s, x + w / 2.0, bottom, w * 0.6, 16.0);
    for (const double lx : {x + 14.0, x + w - 30.0}) {
        rect(s, lx, topY + 10.0, 16.0, bottom - topY - 10.0, shade(s.place.wood, -0.1), 3.0);
    }
    if (cloth) {
        cairo_new_path(s.cr);
        cairo_move_to(s.cr, x - 10.0, topY);
        cairo_line_to(s.cr, x + w + 10.0, topY);
        cairo_line_to(s.cr, x + w + 20.0, topY + (bottom - topY) * 0.55);
        for (int wave = 0; wave < 8; ++wave) {
            // Eight scallops run from right to left along a hem 40 wider than the table. For w =
            // 400 each is 440 / 8 = 55 wide, the first ending at x + 365 and the last at x - 20,
            // from where the path closes up to the top edge.
            const double wx = x + w + 20.0 - (w + 40.0) * (wave + 1) / 8.0;
            cairo_curve_to(s.cr, wx + (w + 40.0) / 16.0, topY + (bottom - topY) * 0.62, wx + (w + 40.0) / 16.0,
                           topY + (bottom - topY) * 0.62, wx, topY + (bottom - topY) * 0.55);
        }
        cairo_close_path(s.cr);
        solid(s, top);
    } else {
        rect(s, x - 8.0, topY, w + 16.0, 16.0, top, 3.0);
        rect(s, x + 6.0, topY + 16.0, w - 12.0, 22.0, shade(s.place.wood, -0.15), 2.0);
    }
    s.surfaces.push_back({x, x + w, topY});
}

// Each drawer gets (h - 16) / drawers of height and its front stops 6 short: h = 220 with 4
// drawers gives 51 a drawer and fronts of 45. The board on top rises 8 pixels above y, so the
// surface lies at y - 8.
void cabinet(Stage& s, double x, double y, double w, double h, int drawers, Colour colour) {
    dropShadowRect(s, x, y, w, h);
    contactShadow(s, x + w / 2.0, y + h, w * 0.6, 12.0);
    rect(s, x, y, w, h, colour);
    const double dh = (h - 16.0) / drawers;
    for (int d = 0; d < drawers; ++d) {
        rect(s, x + 8.0, y + 8.0 + d * dh, w - 16.0, dh - 6.0, shade(colour, 0.08), 3.0);
        roundedRectPath(s.cr, x + w / 2.0 - 12.0, y + 8.0 + d * dh + dh / 2.0 - 6.0, 24.0, 7.0, 3.0);
        solid(s, colours::kGold, 1.5);
    }
    rect(s, x - 6.0, y - 8.0, w + 12.0, 10.0, shade(colour, 0.1), 2.0);
    s.surfaces.push_back({x, x + w, y - 8.0});
}

void pictureFrame(Stage& s, double x, double y, double w, double h) {
    cairo_t* cr = s.cr;
    dropShadowRect(s, x, y, w, h);
    rect(s, x, y, w, h, colours::kGold, 2.0);
    cairo_rectangle(cr, x + 10.0, y + 10.0, w - 20.0, h - 20.0);
    // Only a frame taller than wide gets a sitter; a square one gets a landscape. The landscape
    // draws seven random numbers and the sitter none, so turning a frame from one to the other
    // changes what is painted after it.
    const bool portrait = h > w;
    const Colour sky = portrait ? shade(s.place.accent, -0.4) : mix(s.place.accent2, colours::kWhite, 0.3);
    flat(s, sky);
    cairo_save(cr);
    cairo_rectangle(cr, x + 10.0, y + 10.0, w - 20.0, h - 20.0);
    cairo_clip(cr);
    if (portrait) {
        // A sitter: shoulders and a head.
        cairo_arc(cr, x + w / 2.0, y + h * 0.42, w * 0.16, 0.0, 2.0 * kPi);
        flat(s, {0.85, 0.70, 0.58});
        cairo_arc(cr, x + w / 2.0, y + h, w * 0.4, kPi, 2.0 * kPi);
        flat(s, s.place.accent2);
    } else {
        cairo_move_to(cr, x, y + h);
        for (int hill = 0; hill <= 6; ++hill) {
            cairo_line_to(cr, x + w * hill / 6.0, y + h * s.u(0.45, 0.7));
        }
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
        flat(s, mix(s.place.accent, {0.3, 0.5, 0.3}, 0.5));
        cairo_arc(cr, x + w * 0.7, y + h * 0.3, h * 0.1, 0.0, 2.0 * kPi);
        flat(s, {1.0, 0.9, 0.6});
    }
    cairo_restore(cr);
    cairo_rectangle(cr, x + 10.0, y + 10.0, w - 20.0, h - 20.0);
    inkStroke(s, 2.0);
}

// x is the middle of the pole. The pole is stroked twice, 9 wide in ink and then 4 in gold, which
// leaves an ink edge of 2.5 on each side; cairo_stroke uses up the path, so it is laid again.
void floorLamp(Stage& s, double x, double bottom, double height) {
    cairo_t* cr = s.cr;
    contactShadow(s, x, bottom, 40.0, 10.0);
    cairo_move_to(cr, x, bottom - 8.0);
    cairo_line_to(cr, x, bottom - height + 40.0);
    setColour(cr, s.place.light.ink);
    cairo_set_line_width(cr, 9.0);
    cairo_stroke(cr);
    cairo_move_to(cr, x, bottom - 8.0);
    cairo_line_to(cr, x, bottom - height + 40.0);
    setColour(cr, s.c(colours::kGold));
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    ellipsePath(cr, x, bottom - 6.0, 30.0, 8.0);
    solid(s, shade(colours::kGold, -0.3));
    lampGlow(s, x, bottom - height + 60.0, 150.0, {1.0, 0.92, 0.6}, 0.35);
    closedPath(cr, {{x - 26.0, bottom - height},
                    {x + 26.0, bottom - height},
                    {x + 44.0, bottom - height + 56.0},
                    {x - 44.0, bottom - height + 56.0}});
    solid(s, mix(s.place.accent, colours::kPaper, 0.3));
}

void hangingLamp(Stage& s, double x, double bottom) {
    cairo_t* cr = s.cr;
    cairo_move_to(cr, x, 0.0);
    cairo_line_to(cr, x, bottom - 40.0);
    inkStroke(s, 3.0);
    lampGlow(s, x, bottom, 220.0, {1.0, 0.92, 0.6}, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 16.0, bottom - 42.0);
    cairo_line_to(cr, x + 16.0, bottom - 42.0);
    cairo_line_to(cr, x + 60.0, bottom);
    cairo_line_to(cr, x - 60.0, bottom);
    cairo_close_path(cr);
    solid(s, s.place.accent);
    ellipsePath(cr, x, bottom + 2.0, 18.0, 8.0);
    flat(s, {1.0, 0.96, 0.75});
}

void crate(Stage& s, double x, double y, double w, double h) {
    cairo_t* cr = s.cr;
    contactShadow(s, x + w / 2.0, y + h, w * 0.65, 12.0);
    rect(s, x, y, w, h, s.vary(s.place.wood, 0.05), 2.0);
    // Two plank lines result, at a third and two thirds of the height: for h = 120 at 40 and 80,
    // while the step to 120 fails the test against 116.
    for (double py = y + h / 3.0; py < y + h - 4.0; py += h / 3.0) {
        cairo_move_to(cr, x + 4.0, py);
        cairo_line_to(cr, x + w - 4.0, py);
    }
    cairo_move_to(cr, x + 6.0, y + 6.0);
    cairo_line_to(cr, x + w - 6.0, y + h - 6.0);
    inkStroke(s, 2.0, 0.8);
    s.surfaces.push_back({x + 4.0, x + w - 4.0, y});
}

void barrel(Stage& s, double cx, double bottom, double w, double h) {
    cairo_t* cr = s.cr;
    contactShadow(s, cx, bottom, w * 0.7, 14.0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.42, bottom - h);
    // The sides bulge: at mid height the curve reaches 0.25 x 0.42 + 0.75 x 0.56 = 0.525 of w from
    // the middle, so the barrel is slightly wider than w there.
    cairo_curve_to(cr, cx - w * 0.56, bottom - h * 0.6, cx - w * 0.56, bottom - h * 0.4, cx - w * 0.42, bottom);
    cairo_line_to(cr, cx + w * 0.42, bottom);
    cairo_curve_to(cr, cx + w * 0.56, bottom - h * 0.4, cx + w * 0.56, bottom - h * 0.6, cx + w * 0.42, bottom - h);
    cairo_close_path(cr);
    solid(s, s.vary(s.place.wood, 0.04));
    for (const double t : {0.15, 0.5, 0.85}) {
        cairo_move_to(cr, cx - w * 0.5, bottom - h * t);
        cairo_curve_to(cr, cx - w * 0.2, bottom - h * t + 8.0, cx + w * 0.2, bottom - h * t + 8.0, cx + w * 0.5,
                       bottom - h * t);
    }
    setColour(cr, s.c(shade(s.place.wood, -0.5)));
    cairo_set_line_width(cr, 7.0);
    cairo_stroke(cr);
    ellipsePath(cr, cx, bottom - h, w * 0.42, 10.0);
    solid(s, shade(s.place.wood, 0.15), 2.0);
    s.surfaces.push_back({cx - w * 0.35, cx + w * 0.35, bottom - h});
}

// The nine leaves fan out from a point 0.4 of size above the foot, up to 1.2 radians from upright,
// and grow to 1.1 of size. A plant of size 200 can thus reach 80 + 220 = 300 pixels up. Each leaf
// takes five random numbers, two for its shape and three for its tint.
void plant(Stage& s, double cx, double bottom, double size) {
    cairo_t* cr = s.cr;
    contactShadow(s, cx, bottom, size * 0.5, 10.0);
    for (int leaf = 0; leaf < 9; ++leaf) {
        const double a = -kPi / 2.0 + s.u(-1.2, 1.2);
        const double len = size * s.u(0.6, 1.1);
        const double tipX = cx + std::cos(a) * len;
        const double tipY = bottom - size * 0.4 + std::sin(a) * len;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, bottom - size * 0.4);
        cairo_curve_to(cr, cx + std::cos(a - 0.4) * len * 0.6, bottom - size * 0.4 + std::sin(a - 0.4) * len * 0.6,
                       tipX, tipY, tipX, tipY);
        cairo_curve_to(cr, tipX, tipY, cx + std::cos(a + 0.4) * len * 0.6,
                       bottom - size * 0.4 + std::sin(a + 0.4) * len * 0.6, cx, bottom - size * 0.4);
        cairo_close_path(cr);
        solid(s, s.vary({0.25, 0.55, 0.30}, 0.06), 2.0);
    }
    // The pot's rim is at 0.45 of size, above the point the leaves spring from, so painting it
    // last hides where they meet.
    closedPath(cr, {{cx - size * 0.3, bottom - size * 0.45},
                    {cx + size * 0.3, bottom - size * 0.45},
                    {cx + size * 0.22, bottom},
                    {cx - size * 0.22, bottom}});
    solid(s, {0.72, 0.38, 0.25});
}

// It covers what is already there, so furniture meant to stand on it has to be drawn afterwards.
void rug(Stage& s, double cx, double cy, double rx, double ry, Colour colour) {
    ellipsePath(s.cr, cx, cy, rx, ry);
    solid(s, colour, 2.5);
    ellipsePath(s.cr, cx, cy, rx * 0.78, ry * 0.72);
    setColour(s.cr, s.c(shade(colour, 0.3)));
    cairo_set_line_width(s.cr, 5.0);
    cairo_stroke(s.cr);
    ellipsePath(s.cr, cx, cy, rx * 0.4, ry * 0.36);
    solid(s, shade(colour, -0.2), 0.0);
}

// x is the left edge of an 80 pixel seat, and the size is fixed. Back, seat and legs are painted
// in that order, each overlapping the one before.
void chair(Stage& s, double x, double bottom, Colour seat) {
    contactShadow(s, x + 40.0, bottom, 60.0, 10.0);
    rect(s, x + 4.0, bottom - 170.0, 72.0, 100.0, shade(seat, 0.05), 14.0);
    rect(s, x, bottom - 80.0, 80.0, 24.0, seat, 6.0);
    rect(s, x + 6.0, bottom - 58.0, 10.0, 58.0, s.place.wood, 2.0);
    rect(s, x + 64.0, bottom - 58.0, 10.0, 58.0, s.place.wood, 2.0);
    s.surfaces.push_back({x + 6.0, x + 74.0, bottom - 80.0});
}

void wallClock(Stage& s, double cx, double cy, double r) {
    cairo_t* cr = s.cr;
    contactShadow(s, cx + 6.0, cy + 8.0, r * 1.05, r * 1.05, 0.35);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    solid(s, s.place.wood);
    cairo_arc(cr, cx, cy, r * 0.8, 0.0, 2.0 * kPi);
    solid(s, colours::kPaper, 2.0);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.2);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx - r * 0.1, cy - r * 0.65);
    inkStroke(s, 4.0);
}

void sign(Stage& s, double cx, double cy, double w, double h, std::string_view text) {
    dropShadowRect(s, cx - w / 2.0, cy - h / 2.0, w, h);
    rect(s, cx - w / 2.0, cy - h / 2.0, w, h, shade(s.place.accent, -0.2), 8.0);
    TextStyle style;
    style.size = h * 0.55;
    style.fill = s.c(colours::kPaper);
    style.outline = s.place.light.ink;
    style.outlineWidth = 3.0;
    fittedText(s.cr, text, cx, cy, w - 20.0, style);
}

// y is the top of the plank, and the jars rise from it. Each takes 20 to 36 pixels plus a gap of 4
// to 14, so a shelf 300 wide holds 6 to 11 of them.
void jarShelf(Stage& s, double x, double y, double w) {
    cairo_t* cr = s.cr;
    for (double jx = x + 8.0; jx < x + w - 30.0;) {
        const double jw = s.u(20.0, 36.0);
        const double jh = s.u(28.0, 60.0);
        const Colour glass = s.vary(mix(s.place.accent, s.place.accent2, s.u(0.0, 1.0)), 0.08);
        if (s.u(0.0, 1.0) < 0.5) {
            roundedRectPath(cr, jx, y - jh, jw, jh, 6.0);
            solid(s, glass, 2.0);
            rect(s, jx - 2.0, y - jh - 8.0, jw + 4.0, 9.0, s.place.wood, 2.0);
        } else {
            cairo_new_path(cr);
            cairo_move_to(cr, jx + jw * 0.35, y - jh - 14.0);
            cairo_line_to(cr, jx + jw * 0.65, y - jh - 14.0);
            cairo_line_to(cr, jx + jw * 0.65, y - jh * 0.7);
            cairo_line_to(cr, jx + jw, y - jh * 0.5);
            cairo_line_to(cr, jx + jw, y);
            cairo_line_to(cr, jx, y);
            cairo_line_to(cr, jx, y - jh * 0.5);
            cairo_line_to(cr, jx + jw * 0.35, y - jh * 0.7);
            cairo_close_path(cr);
            solid(s, glass, 2.0);
        }
        roundedRectPath(cr, jx + jw * 0.2, y - jh * 0.55, jw * 0.6, jh * 0.25, 2.0);
        flat(s, colours::kPaper);
        jx += jw + s.u(4.0, 14.0);
    }
    rect(s, x, y, w, 10.0, s.place.wood, 2.0);
    for (const double bx : {x + 16.0, x + w - 28.0}) {
        closedPath(cr, {{bx, y + 10.0}, {bx + 12.0, y + 10.0}, {bx + 12.0, y + 34.0}});
        solid(s, shade(s.place.wood, -0.2), 2.0);
    }
    s.surfaces.push_back({x + 4.0, x + w - 4.0, y});
}

// Runs from the top edge to s.floorY as it stands at the call, so a room that moves the floor line
// has to do so first.
void column(Stage& s, double x, double w, Colour stone) {
    cairo_rectangle(s.cr, x + 10.0, 0.0, w - 20.0, s.floorY);
    solid(s, stone);
    for (double fx = x + 22.0; fx < x + w - 16.0; fx += 14.0) {
        cairo_move_to(s.cr, fx, 30.0);
        cairo_line_to(s.cr, fx, s.floorY - 40.0);
    }
    inkStroke(s, 2.0, 0.35);
    rect(s, x, s.floorY - 40.0, w, 40.0, shade(stone, 0.05), 3.0);
    rect(s, x, 0.0, w, 40.0, shade(stone, 0.05), 3.0);
}

void pedestal(Stage& s, double cx, double bottom, double w, double h, bool glassCase) {
    contactShadow(s, cx, bottom, w * 0.8, 12.0);
    rect(s, cx - w / 2.0, bottom - h, w, h, s.place.wall, 3.0);
    rect(s, cx - w / 2.0 - 8.0, bottom - h - 10.0, w + 16.0, 12.0, shade(s.place.wall, 0.1), 3.0);
    if (glassCase) {
        roundedRectPath(s.cr, cx - w / 2.0, bottom - h - 110.0, w, 100.0, 3.0);
        setColour(s.cr, withAlpha(s.c({0.75, 0.9, 0.95}), 0.28));
        cairo_fill_preserve(s.cr);
        inkStroke(s, 2.0, 0.8);
    }
    s.surfaces.push_back({cx - w / 2.0, cx + w / 2.0, bottom - h - 10.0});
}

void pipes(Stage& s, double y, Colour metal) {
    cairo_t* cr = s.cr;
    for (int run = 0; run < 2; ++run) {
        // Each run is 18 of ink under 12 of metal, which leaves a 3 pixel edge, and starts and
        // ends 10 beyond the canvas so no pipe end shows.
        const double py = y + run * 26.0;
        cairo_move_to(cr, -10.0, py);
        cairo_line_to(cr, kWidth + 10.0, py);
        setColour(cr, s.place.light.ink);
        cairo_set_line_width(cr, 18.0);
        cairo_stroke(cr);
        cairo_move_to(cr, -10.0, py);
        cairo_line_to(cr, kWidth + 10.0, py);
        setColour(cr, s.c(shade(metal, run * 0.1)));
        cairo_set_line_width(cr, 12.0);
        cairo_stroke(cr);
        for (double jx = 60.0 + run * 40.0; jx < kWidth; jx += 180.0) {
            rect(s, jx, py - 11.0, 16.0, 22.0, metal, 3.0);
        }
    }
}

void papers(Stage& s, int count, double y0, double y1) {
    for (int sheet = 0; sheet < count; ++sheet) {
        cairo_save(s.cr);
        cairo_translate(s.cr, s.u(0.0, kWidth), s.u(y0, y1));
        cairo_rotate(s.cr, s.u(-0.8, 0.8));
        // Scaling is applied to the sheet before the turn, so it is squashed along its own length,
        // from 68 to 37.4, to look as if it lay on the floor.
        cairo_scale(s.cr, 1.0, 0.55);
        roundedRectPath(s.cr, -26.0, -34.0, 52.0, 68.0, 2.0);
        // Restoring before the paint goes on leaves the path where it is but lets the outline be
        // drawn at an even width instead of squashed by the scale.
        cairo_restore(s.cr);
        solid(s, s.vary(mix(colours::kPaper, s.place.wall, 0.2), 0.04), 2.0);
    }
}

}  // namespace assetgen::scene
