// Our own drawings of the tailor's, the baker's, the printer's, the painter's and the chemist's things, where the
// clip-art library has none that reads well.

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <tuple>
#include <utility>

#include "assets/src/OwnDrawingKit.h"
#include "assets/src/Paint.h"

namespace assetgen::own {

namespace {

// ---- The tailor's ----

void thimble(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 86);
    cairo_line_to(cr, 28, 34);
    cairo_curve_to(cr, 30, 8, 70, 8, 72, 34);
    cairo_line_to(cr, 78, 86);
    cairo_close_path(cr);
    // Pen calls such as this one come straight after a finished path, and the next shape begins
    // without cairo_new_path, so the drawings count on each pen call using up the path it was
    // given.
    p.body(kSilver);
    // The dimples that hold the needle's eye end.
    for (int row = 0; row < 5; ++row) {
        // The rows sit 11 apart, from y = 28 down to y = 72, and widen by 2.2 a side per row to
        // follow the flaring wall. The integer division adds a dimple only at every second row,
        // giving 4, 4, 5, 5 and 6.
        const double y = 28.0 + row * 11.0;
        const double half = 18.0 + row * 2.2;
        const int dots = 4 + row / 2;
        for (int dot = 0; dot < dots; ++dot) {
            // The half step centres each dimple in its share of the row, so none lands on the
            // wall. In the top row, half is 18 and dots is 4, which gives x = 36.5, 45.5, 54.5 and
            // 63.5.
            const double x = 50.0 - half + (2.0 * half) * (dot + 0.5) / dots;
            circle(cr, x, y, 2.6);
        }
    }
    // All the dimples are gathered into one path and filled together here, before the rim below
    // starts a path of its own.
    p.flat(shade(kSteel, -0.25));
    // The rim goes on last because it has to cover the bottom edge of the cup, which ends at y =
    // 86, inside the rim's 80 to 96.
    roundedRectPath(cr, 16, 80, 68, 16, 6);
    p.body(kSilver);
    p.glint(36, 30, 4, 12);
}

// Built from the back forwards: loose end, bottom flange, thread, top flange. The wound block runs
// from y = 20 to 82, so it laps over the bottom flange and is itself lapped by the top one, and
// the loose end's start at (76, 60) is hidden behind it.
void spoolOfThread(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour thread = rgb(200, 50, 60);
    // The loose end, under everything.
    cairo_move_to(cr, 76, 60);
    cairo_curve_to(cr, 92, 66, 96, 80, 86, 88);
    cairo_curve_to(cr, 78, 94, 90, 98, 98, 96);
    p.rod(thread, 3);
    // The bottom flange, its edge and its face.
    roundedRectPath(cr, 12, 78, 76, 12, 5);
    p.body(kWood);
    // The thread wound on the barrel.
    roundedRectPath(cr, 22, 20, 56, 62, 4);
    p.body(thread);
    for (int turnNo = 0; turnNo < 9; ++turnNo) {
        // Each turn of thread drops 3 units from left to right, so it reads as a winding and not
        // as a stack of rings. The ninth starts at y = 77 and ends at y = 80, still inside the
        // block that ends at 82.
        const double y = 25.0 + turnNo * 6.5;
        cairo_move_to(cr, 24, y);
        cairo_line_to(cr, 76, y + 3.0);
    }
    setColour(cr, shade(thread, -0.4));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The top flange with the hole through the spool.
    roundedRectPath(cr, 12, 12, 76, 12, 5);
    p.body(kWood);
    // This ellipse has the same centre and width as the flange under it, 12 to 88, so the two join
    // into one thick disc. Change one width and the other must follow.
    ellipsePath(cr, 50, 12, 38, 8);
    p.body(shade(kWood, 0.2));
    ellipsePath(cr, 50, 12, 8, 3);
    p.flat(shade(kDarkWood, -0.4));
    p.glint(32, 44, 3, 14);
}

void pinCushion(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour cushion = rgb(205, 45, 55);
    ellipsePath(cr, 50, 64, 44, 30);
    p.body(cushion);
    // The seams between the segments.
    for (const double x : {30.0, 50.0, 70.0}) {
        // Each seam is bent away from the middle in proportion to its distance from x = 50. For x
        // = 30 it starts at 46, is pulled out towards 12 and ends at 44; for x = 70 it mirrors
        // that, and for x = 50 it is a straight line.
        cairo_move_to(cr, 50 + (x - 50) * 0.2, 36);
        cairo_curve_to(cr, x + (x - 50) * 0.9, 50, x + (x - 50) * 0.9, 80, 50 + (x - 50) * 0.3, 93);
    }
    p.inkLine(2.2);
    // The leafy top.
    starPath(cr, 50, 36, 14, 6, 5);
    p.body(kGreen, 2.5);
    // The pins stuck in it, each with its glass head.
    const std::array<std::pair<double, double>, 5> heads{{{14, 22}, {30, 10}, {72, 12}, {88, 26}, {94, 50}}};
    const std::array<std::pair<double, double>, 5> stuck{{{26, 44}, {38, 36}, {62, 36}, {76, 44}, {84, 56}}};
    const std::array<Colour, 5> headColours{rgb(240, 200, 40), rgb(70, 110, 200), kCream, rgb(240, 200, 40),
                                            rgb(70, 110, 200)};
    for (std::size_t pin = 0; pin < heads.size(); ++pin) {
        // The shaft is drawn from the cushion outwards and the head after it, so that the head
        // covers the shaft's end. Pins are finished one at a time, which lets a later pin lie over
        // an earlier one.
        cairo_move_to(cr, stuck[pin].first, stuck[pin].second);
        cairo_line_to(cr, heads[pin].first, heads[pin].second);
        p.rod(kSilver, 2.5);
        circle(cr, heads[pin].first, heads[pin].second, 6);
        p.body(headColours[pin], 2.5);
    }
    p.glint(28, 58, 6, 10);
}

// The thread is drawn in two parts with the needle between them, which makes it seem to pass
// through the eye: the long tail lies under the needle and the short piece at the end lies over
// it.
void needleAndThread(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour thread = rgb(60, 100, 190);
    // The thread, through the eye and trailing off in a loop.
    cairo_move_to(cr, 78, 22);
    cairo_curve_to(cr, 96, 30, 92, 56, 70, 60);
    cairo_curve_to(cr, 46, 64, 36, 84, 58, 94);
    cairo_curve_to(cr, 74, 100, 92, 92, 96, 80);
    p.rod(thread, 3.5);
    // Only the needle is turned. The restore further down puts the plain coordinates back, which
    // the second piece of thread needs in order to start at the same (78, 22) as the first.
    cairo_save(cr);
    turn(cr, -45.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 50);
    cairo_curve_to(cr, 30, 46, 60, 45, 94, 45);
    // The half circle round the eye end runs from (94, 45), where the upper edge has just ended,
    // to (94, 55), where the lower edge sets out for the point, so the outline has no step in it.
    cairo_arc(cr, 94, 50, 5, -kPi / 2.0, kPi / 2.0);
    cairo_curve_to(cr, 60, 55, 30, 54, 2, 50);
    cairo_close_path(cr);
    p.body(kSilver, 3.0);
    // The eye is placed in the needle's own turned coordinates, while the thread starts at (78,
    // 22) in the plain ones. Moving the eye or changing the angle means moving both thread starts
    // to match.
    ellipsePath(cr, 88, 50, 6, 1.8);
    p.flat(shade(kSteel, -0.5));
    p.glint(50, 47.5, 20, 1.2);
    cairo_restore(cr);
    // Where the thread comes out of the eye on the near side.
    cairo_move_to(cr, 78, 22);
    cairo_curve_to(cr, 74, 16, 66, 18, 64, 24);
    p.rod(thread, 3.5);
}

// Every measure is a fraction of r, so one routine serves all sizes. With r = 30 the inner ring
// has a radius of 21.6, and the holes sit 7.2 from the centre lines with a radius of 3.3. A holes
// value other than 4 gives two holes side by side.
void drawButton(const Pen& p, double x, double y, double r, Colour colour, int holes) {
    cairo_t* cr = p.cr;
    circle(cr, x, y, r);
    p.body(colour);
    circle(cr, x, y, r * 0.72);
    setColour(cr, shade(colour, -0.35));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    const double gap = r * 0.24;
    if (holes == 4) {
        for (const double dx : {-gap, gap}) {
            for (const double dy : {-gap, gap}) {
                circle(cr, x + dx, y + dy, r * 0.11);
            }
        }
    } else {
        circle(cr, x - gap, y, r * 0.12);
        circle(cr, x + gap, y, r * 0.12);
    }
    // The holes from either branch are still waiting as one path, and this single fill inks them
    // all.
    setColour(cr, p.ink);
    cairo_fill(cr);
    p.glint(x - r * 0.45, y - r * 0.5, r * 0.22, r * 0.12);
}

// The order decides what lies on top. The second and third buttons both overlap the first, so the
// big blue one has to be drawn before them.
void buttons(const Pen& p) {
    drawButton(p, 66, 34, 30, rgb(70, 110, 190), 4);
    drawButton(p, 30, 62, 26, rgb(220, 180, 60), 2);
    drawButton(p, 72, 78, 18, kRed, 4);
}

// The tartan is painted flat on the roll first, then the flap and the round end cover parts of it.
// The pattern lines stop 2 units short of the roll's edges, which keeps them off its outline.
void boltOfCloth(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour cloth = rgb(190, 55, 60);
    const Colour check = rgb(240, 210, 120);
    // The roll, lying on its side, in a tartan.
    roundedRectPath(cr, 16, 24, 80, 52, 8);
    p.body(cloth);
    for (const double x : {36.0, 58.0, 80.0}) {
        cairo_move_to(cr, x, 26);
        cairo_line_to(cr, x, 74);
    }
    for (const double y : {38.0, 62.0}) {
        cairo_move_to(cr, 18, y);
        cairo_line_to(cr, 94, y);
    }
    // A cairo stroke has one colour and one width, so the check needs two passes: the wide dark
    // bands gathered above, then the thin pale lines, which run 6 units to the right of each
    // upright band.
    setColour(cr, shade(cloth, -0.45));
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    for (const double x : {42.0, 64.0, 86.0}) {
        cairo_move_to(cr, x, 26);
        cairo_line_to(cr, x, 74);
    }
    cairo_move_to(cr, 18, 50);
    cairo_line_to(cr, 94, 50);
    setColour(cr, check);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The loose end lapped over the top.
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 24);
    cairo_line_to(cr, 96, 24);
    cairo_line_to(cr, 96, 42);
    cairo_curve_to(cr, 86, 40, 76, 44, 66, 40);
    cairo_close_path(cr);
    p.body(shade(cloth, 0.1), 3.0);
    // The end of the roll: the layers wound round the board.
    ellipsePath(cr, 16, 50, 13, 26);
    p.body(shade(cloth, 0.2));
    // The rings are the end's own ellipse scaled about the same centre. The smaller is about 5.5
    // by 10.9, which just leaves room for the board, 20 units tall.
    for (const double k : {0.7, 0.42}) {
        ellipsePath(cr, 16, 50, 13 * k, 26 * k);
    }
    setColour(cr, p.ink);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    roundedRectPath(cr, 13, 40, 6, 20, 2);
    p.body(kCream, 2.0);
    p.glint(50, 30, 24, 2.5);
}

void tailorsChalk(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour chalk = rgb(90, 140, 210);
    // The turn is not undone in this function, nor in the others that open with one, so the tilt
    // stays on the context after they return. The caller has to keep it from reaching the next
    // drawing.
    turn(cr, -12.0);
    // The mark it leaves on the cloth.
    for (int dash = 0; dash < 4; ++dash) {
        // The dashes start at x = 6, 30, 54 and 78 and are 14 long. The round caps add 2.5 at both
        // ends, so the 10 unit gaps look about 5 wide.
        const double x = 6.0 + dash * 24.0;
        cairo_move_to(cr, x, 90);
        cairo_line_to(cr, x + 14, 90);
    }
    setColour(cr, shade(chalk, 0.45));
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The edge of the slab, then its face.
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 72);
    cairo_line_to(cr, 90, 72);
    cairo_line_to(cr, 90, 80);
    cairo_line_to(cr, 10, 80);
    cairo_close_path(cr);
    p.body(shade(chalk, -0.25));
    // The face stands on the line y = 72, the top of the edge just drawn, and is painted after it
    // so that its outline closes the join between the two.
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 72);
    cairo_line_to(cr, 82, 72);
    cairo_curve_to(cr, 92, 72, 94, 66, 88, 60);
    cairo_line_to(cr, 58, 14);
    cairo_curve_to(cr, 54, 8, 46, 8, 42, 14);
    cairo_line_to(cr, 12, 60);
    cairo_curve_to(cr, 6, 66, 8, 72, 18, 72);
    cairo_close_path(cr);
    p.body(chalk);
    p.glint(38, 40, 3, 10);
}

void clothTape(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour tape = rgb(240, 200, 60);
    // The end unrolled along the table, marked off in inches.
    cairo_rectangle(cr, 38, 72, 52, 16);
    p.body(tape, 3.0);
    for (int tick = 0; tick < 12; ++tick) {
        const double x = 42.0 + tick * 4.0;
        cairo_move_to(cr, x, 72);
        // Every fourth tick is a long one: ticks 0, 4 and 8, at x = 42, 58 and 74, reach y = 82,
        // and the rest stop at 77.
        cairo_line_to(cr, x, tick % 4 == 0 ? 82 : 77);
    }
    p.inkLine(1.5);
    roundedRectPath(cr, 88, 70, 8, 20, 2);
    p.body(kBrass, 2.5);
    // The roll, seen flat.
    circle(cr, 40, 48, 38);
    p.body(tape);
    cairo_new_path(cr);
    for (int step = 0; step <= 180; ++step) {
        // One step is 6 degrees, so 60 steps make a turn and the 180 steps make three. The radius
        // grows by 10.2 a turn, from 6 to 36.6, which stays inside the roll's radius of 38.
        const double a = step * kPi / 30.0;
        const double r = 6.0 + step * 0.17;
        // The first call finds an empty path, where cairo treats a line as a move, so the spiral
        // needs no separate starting point. It does need the cairo_new_path above the loop.
        cairo_line_to(cr, 40 + r * std::cos(a), 48 + r * std::sin(a));
    }
    setColour(cr, shade(tape, -0.45));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    circle(cr, 40, 48, 6);
    p.body(kCream, 2.5);
    p.glint(24, 28, 8, 4);
}

// ---- The baker's ----

void rollingPin(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -18.0);
    // The handles come first because the barrel, which starts at 18 and ends at 82, must cover the
    // 2 units by which each handle runs into it.
    for (const double x : {2.0, 80.0}) {
        roundedRectPath(cr, x, 43, 18, 14, 7);
        p.body(kDarkWood, 3.0);
    }
    roundedRectPath(cr, 18, 34, 64, 32, 10);
    p.body(rgb(210, 160, 100));
    for (const double x : {22.0, 78.0}) {
        cairo_move_to(cr, x, 36);
        cairo_line_to(cr, x, 64);
    }
    p.inkLine(2.0);
    p.glint(50, 41, 22, 2.5);
}

void whisk(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 35.0);
    // The wire loops, the far ones first.
    for (const double w : {8.0, 20.0, 30.0}) {
        cairo_move_to(cr, 46, 62);
        // All three loops share the apex (50, 4) and the same two feet; only w changes how far the
        // sides are pulled out. The feet end at y = 62, inside the collar drawn next, which hides
        // them.
        cairo_curve_to(cr, 50 - w, 48, 50 - w * 1.1, 6, 50, 4);
        cairo_curve_to(cr, 50 + w * 1.1, 6, 50 + w, 48, 54, 62);
        p.rod(kSilver, 2.8);
    }
    roundedRectPath(cr, 42, 58, 16, 10, 3);
    p.body(kSilver, 3.0);
    roundedRectPath(cr, 41, 66, 18, 34, 8);
    p.body(kRed);
    circle(cr, 50, 93, 2.5);
    p.flat(p.ink);
    p.glint(46, 76, 2, 8);
}

void flourSack(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour hessian = rgb(225, 205, 160);
    // Spilt flour at its foot.
    ellipsePath(cr, 66, 94, 30, 5);
    p.flat(withAlpha(rgb(250, 248, 240), 0.9));
    // The tied neck and its tuft.
    closedPath(cr, {{36, 4}, {44, 12}, {50, 2}, {56, 12}, {64, 4}, {60, 22}, {40, 22}});
    p.body(hessian, 3.0);
    // The sack's top edge runs along the foot of the neck, from (40, 22) to (60, 22). The red cord
    // is drawn later across the same height and a little wider, from 38 to 62, so it hides the
    // join.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 22);
    cairo_line_to(cr, 60, 22);
    cairo_curve_to(cr, 62, 30, 78, 32, 84, 44);
    cairo_curve_to(cr, 94, 64, 92, 84, 84, 94);
    cairo_line_to(cr, 16, 94);
    cairo_curve_to(cr, 8, 84, 6, 64, 16, 44);
    cairo_curve_to(cr, 22, 32, 38, 30, 40, 22);
    cairo_close_path(cr);
    p.body(hessian);
    // Folds of the cloth.
    cairo_move_to(cr, 30, 40);
    cairo_curve_to(cr, 26, 52, 24, 70, 26, 88);
    cairo_move_to(cr, 72, 42);
    cairo_curve_to(cr, 78, 56, 78, 76, 76, 88);
    setColour(cr, shade(hessian, -0.3));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The cord round its neck.
    cairo_move_to(cr, 38, 22);
    cairo_curve_to(cr, 46, 26, 54, 26, 62, 22);
    p.rod(kRed, 4);
    // A sprig of wheat printed on the front.
    cairo_move_to(cr, 50, 86);
    cairo_line_to(cr, 50, 48);
    p.inkLine(2.5);
    for (int grain = 0; grain < 4; ++grain) {
        const double y = 52.0 + grain * 8.0;
        // Each pair of grains meets at the stem: ellipses 5 wide on either side, centred at 45 and
        // 55, touch at x = 50. The ear at the top joins the same path, so one body call paints all
        // nine.
        ellipsePath(cr, 45, y, 5, 2.6);
        ellipsePath(cr, 55, y, 5, 2.6);
    }
    ellipsePath(cr, 50, 46, 2.6, 5);
    p.body(rgb(200, 150, 60), 1.8);
    p.glint(24, 56, 3, 12);
}

void baguette(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -28.0);
    const Colour crust = rgb(220, 160, 75);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 50);
    cairo_curve_to(cr, 8, 38, 24, 36, 50, 36);
    cairo_curve_to(cr, 76, 36, 92, 38, 100, 50);
    cairo_curve_to(cr, 92, 62, 76, 64, 50, 64);
    cairo_curve_to(cr, 24, 64, 8, 62, 0, 50);
    cairo_close_path(cr);
    p.body(crust);
    // The baker's slashes, opened pale in the oven, each with a crisp dark lip.
    for (int cut = 0; cut < 5; ++cut) {
        // The cuts are 16 apart and 18 wide, so neighbours overlap by 2: the first spans 9 to 27
        // and the second 25 to 43. Each is painted whole before the next, so the later one lies on
        // top.
        const double x = 18.0 + cut * 16.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 9, 55);
        cairo_curve_to(cr, x - 4, 46, x + 2, 42, x + 9, 41);
        cairo_curve_to(cr, x + 6, 50, x, 54, x - 9, 55);
        cairo_close_path(cr);
        setColour(cr, rgb(245, 220, 160));
        // The preserving fill keeps the path, so the stroke below can follow the same edge. A
        // plain fill would leave it nothing to draw.
        cairo_fill_preserve(cr);
        setColour(cr, shade(crust, -0.45));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    p.glint(50, 40, 30, 2);
}

void doughnut(const Pen& p) {
    cairo_t* cr = p.cr;
    // Ring and hole go into one path, and bodyWithHoles paints them together. Two separate body
    // calls would lay a second ellipse over the dough instead of leaving a gap. The icing below is
    // built the same way.
    ellipsePath(cr, 50, 56, 46, 34);
    ellipsePath(cr, 50, 50, 12, 7);
    p.bodyWithHoles(rgb(210, 150, 80));
    // The icing, dripping a little at its edge.
    cairo_new_path(cr);
    const int bumps = 14;
    for (int step = 0; step <= bumps * 8; ++step) {
        const double a = 2.0 * kPi * step / (bumps * 8);
        // The edge swings 6 percent in and out, 14 times round. Eight steps to a bump are enough
        // to land on each crest and trough, at steps 2 and 6 of the eight, so the wave keeps its
        // full height.
        const double wobble = 1.0 + 0.06 * std::sin(a * bumps);
        cairo_line_to(cr, 50 + 40 * wobble * std::cos(a), 52 + 27 * wobble * std::sin(a));
    }
    cairo_close_path(cr);
    // This hole is larger than the one in the dough, 16 by 10 against 12 by 7, so a rim of bare
    // dough shows round the middle.
    ellipsePath(cr, 50, 50, 16, 10);
    p.bodyWithHoles(rgb(235, 120, 160));
    // Sprinkles.
    const std::array<Colour, 4> sprinkle{kCream, rgb(80, 170, 220), rgb(250, 210, 60), kGreen};
    int index = 0;
    // Only the first entry names its type; the bare braces after it are converted to match, so
    // whichever entry stands first must keep the std::pair.
    for (const auto& [x, y] : {std::pair{24.0, 46.0},
                               {34.0, 34.0},
                               {58.0, 32.0},
                               {74.0, 40.0},
                               {80.0, 56.0},
                               {66.0, 68.0},
                               {44.0, 70.0},
                               {26.0, 62.0},
                               {50.0, 62.0},
                               {70.0, 52.0}}) {
        // Each sprinkle is turned 1.3 radians further than the last, which looks scattered but
        // comes out the same on every run. The colours repeat every four, so sprinkle 5 takes
        // colour 1.
        const double a = index * 1.3;
        cairo_move_to(cr, x - 3.5 * std::cos(a), y - 3.5 * std::sin(a));
        cairo_line_to(cr, x + 3.5 * std::cos(a), y + 3.5 * std::sin(a));
        setColour(cr, sprinkle[index % sprinkle.size()]);
        cairo_set_line_width(cr, 3.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        ++index;
    }
    p.glint(30, 38, 8, 3);
}

void trayOfBuns(const Pen& p) {
    cairo_t* cr = p.cr;
    // The tray, tipped towards us: its rim, then its floor.
    closedPath(cr, {{14, 30}, {86, 30}, {100, 80}, {0, 80}});
    p.body(kSteel);
    closedPath(cr, {{0, 80}, {100, 80}, {98, 88}, {2, 88}});
    p.body(shade(kSteel, -0.2), 3.0);
    closedPath(cr, {{20, 34}, {80, 34}, {92, 76}, {8, 76}});
    p.flat(shade(kSteel, -0.15));
    // Two rows of buns, the far row first.
    const Colour bun = rgb(215, 150, 70);
    // The far buns are smaller, 13 against 16, to give depth. Neighbours overlap by 6 units in
    // both rows, so the order of this list settles which bun lies in front: right over left, and
    // near over far.
    for (const auto& [x, y, r] : {std::array{30.0, 42.0, 13.0},
                                  {50.0, 42.0, 13.0},
                                  {70.0, 42.0, 13.0},
                                  {24.0, 64.0, 16.0},
                                  {50.0, 64.0, 16.0},
                                  {76.0, 64.0, 16.0}}) {
        ellipsePath(cr, x, y, r, r * 0.8);
        p.body(bun, 3.0);
        p.glint(x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.15);
    }
}

void pipingBag(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour icing = rgb(240, 130, 170);
    turn(cr, -35.0);
    // A rosette of icing just piped from the nozzle.
    starPath(cr, 50, 92, 10, 7, 8);
    p.body(icing, 2.5);
    circle(cr, 50, 92, 3);
    p.flat(shade(icing, 0.4));
    // The star nozzle.
    closedPath(cr, {{42, 68}, {58, 68}, {54, 84}, {46, 84}});
    p.body(kSilver, 3.0);
    cairo_move_to(cr, 48, 70);
    cairo_line_to(cr, 49, 83);
    cairo_move_to(cr, 52, 70);
    cairo_line_to(cr, 51, 83);
    p.inkLine(1.5);
    // The bag, full of icing showing through it.
    const auto bag = [cr] {
        cairo_new_path(cr);
        cairo_move_to(cr, 24, 22);
        cairo_curve_to(cr, 40, 18, 60, 18, 76, 22);
        cairo_curve_to(cr, 82, 40, 66, 58, 56, 72);
        cairo_line_to(cr, 44, 72);
        cairo_curve_to(cr, 34, 58, 18, 40, 24, 22);
        cairo_close_path(cr);
    };
    bag();
    // The bag and its icing are painted with a width of 0.0 and the outline is drawn last. An
    // outline drawn now would be partly covered by the icing.
    p.body(rgb(235, 240, 245), 0.0);
    cairo_save(cr);
    bag();
    // The icing is drawn as a slab reaching from x = 0 to 100 with a wavy top, and the clip trims
    // it to the bag. The restore after it must come before the outline, or the line's outer half
    // would be cut away.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 36);
    cairo_curve_to(cr, 30, 30, 70, 40, 100, 32);
    cairo_line_to(cr, 100, 100);
    cairo_line_to(cr, 0, 100);
    cairo_close_path(cr);
    p.body(icing, 0.0);
    cairo_restore(cr);
    bag();
    p.outline();
    // The twisted top.
    closedPath(cr, {{28, 22}, {72, 22}, {58, 12}, {60, 2}, {40, 2}, {42, 12}});
    p.body(rgb(235, 240, 245), 3.0);
    cairo_move_to(cr, 42, 12);
    cairo_line_to(cr, 58, 12);
    p.inkLine(2.5);
    p.glint(32, 40, 3, 10);
}

// ---- The printer's ----

void inkBottle(const Pen& p) {
    cairo_t* cr = p.cr;
    roundedRectPath(cr, 14, 38, 72, 58, 12);
    p.body(rgb(40, 50, 90));
    // The neck laps 4 units over the bottle's shoulder, and the cap drawn next laps 4 units over
    // the neck, so no gap shows between the three parts.
    roundedRectPath(cr, 36, 24, 28, 18, 3);
    p.body(rgb(40, 50, 90), 3.0);
    roundedRectPath(cr, 32, 4, 36, 24, 4);
    p.body(kBlack);
    for (int rib = 0; rib < 5; ++rib) {
        const double x = 38.0 + rib * 6.0;
        cairo_move_to(cr, x, 8);
        cairo_line_to(cr, x, 24);
    }
    setColour(cr, shade(kBlack, 0.3));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // A plain paper label.
    roundedRectPath(cr, 24, 54, 52, 28, 3);
    p.body(kCream, 2.5);
    cairo_move_to(cr, 32, 64);
    cairo_line_to(cr, 68, 64);
    cairo_move_to(cr, 32, 72);
    cairo_line_to(cr, 60, 72);
    setColour(cr, shade(kCream, -0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    p.glint(21, 56, 2.5, 12);
}

void brayer(const Pen& p) {
    cairo_t* cr = p.cr;
    // The wooden handle and the wire frame that holds the roller.
    cairo_move_to(cr, 78, 30);
    cairo_line_to(cr, 82, 46);
    cairo_line_to(cr, 70, 62);
    cairo_move_to(cr, 8, 30);
    cairo_line_to(cr, 4, 46);
    cairo_line_to(cr, 24, 58);
    cairo_line_to(cr, 70, 62);
    p.rod(kSilver, 3.5);
    cairo_move_to(cr, 70, 62);
    cairo_line_to(cr, 92, 94);
    p.rod(kWood, 12);
    // The roller, inked.
    roundedRectPath(cr, 8, 14, 72, 32, 14);
    p.body(kBlack);
    roundedRectPath(cr, 14, 16, 58, 14, 7);
    p.flat(withAlpha(kRed, 0.85));
    // This is the roller's near end, centred on the same axis at y = 30 and almost as tall as the
    // roller, so that the straight body reads as a cylinder.
    ellipsePath(cr, 78, 30, 7, 15);
    p.body(shade(kBlack, 0.25), 3.0);
    circle(cr, 78, 30, 3);
    p.flat(kSilver);
    p.glint(30, 20, 14, 2);
}

void composingStick(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -10.0);
    // The back wall of the stick.
    roundedRectPath(cr, 4, 30, 92, 14, 2);
    p.body(kSteel, 3.0);
    // A line of type being set, each piece a little lead block with its face on top; the
    // short ones are the spaces between words.
    for (int piece = 0; piece < 11; ++piece) {
        const double x = 10.0 + piece * 4.8;
        // Pieces 3 and 7 are the low ones, with their tops at y = 46 where the others reach 38.
        // They all stand on y = 60, just below the top of the floor that is drawn over their feet
        // later.
        const double h = piece % 4 == 3 ? 14.0 : 22.0;
        cairo_rectangle(cr, x, 60 - h, 4.8, h);
    }
    p.body(rgb(150, 150, 160), 1.5);
    for (int piece = 0; piece < 11; ++piece) {
        // The test must match the one that picked the heights above, or a low piece would get a
        // face floating over it. The mark is 2.4 wide with 1.2 left on either side, which centres
        // it on the 4.8 wide block.
        if (piece % 4 != 3) {
            const double x = 10.0 + piece * 4.8;
            cairo_rectangle(cr, x + 1.2, 38, 2.4, 3);
        }
    }
    p.flat(p.ink);
    // The sliding knee that sets the measure, and its thumbscrew.
    closedPath(cr, {{64, 36}, {72, 36}, {72, 64}, {64, 64}});
    p.body(kSilver, 3.0);
    cairo_move_to(cr, 68, 36);
    cairo_line_to(cr, 74, 22);
    p.rod(kSteel, 3);
    circle(cr, 76, 20, 7);
    p.body(kBrass, 3.0);
    // The floor of the stick and its head.
    roundedRectPath(cr, 4, 58, 92, 14, 2);
    p.body(kSilver);
    roundedRectPath(cr, 2, 30, 8, 42, 2);
    p.body(kSilver, 3.0);
    p.glint(50, 62, 30, 2);
}

void typeDrawer(const Pen& p) {
    cairo_t* cr = p.cr;
    // The tray seen from above, tipped towards us.
    closedPath(cr, {{10, 6}, {90, 6}, {98, 74}, {2, 74}});
    p.body(kWood);
    closedPath(cr, {{14, 10}, {86, 10}, {93, 70}, {7, 70}});
    p.flat(shade(kDarkWood, -0.1));
    // Compartments: small ones at the top for the common letters, wider ones below.
    const auto along = [](double y, double t) {
        const double left = 14.0 - (y - 10.0) * 7.0 / 60.0;
        const double right = 86.0 + (y - 10.0) * 7.0 / 60.0;
        return left + (right - left) * t;
    };
    const std::array<double, 5> rowsY{10.0, 22.0, 34.0, 48.0, 70.0};
    const std::array<int, 4> cells{8, 6, 5, 3};
    // rowsY holds the edges of the rows and cells the counts between them, so it is one longer.
    // The row + 1 test keeps both lookups in range.
    for (std::size_t row = 0; row + 1 < rowsY.size(); ++row) {
        const double y0 = rowsY[row];
        const double y1 = rowsY[row + 1];
        for (int cell = 0; cell < cells[row]; ++cell) {
            // The cast is needed because dividing the two ints would give 0 for every cell.
            const double t0 = static_cast<double>(cell) / cells[row];
            const double t1 = static_cast<double>(cell + 1) / cells[row];
            // Most compartments hold a heap of type.
            if ((cell + static_cast<int>(row)) % 3 != 2) {
                const double cx = (along(y0, (t0 + t1) / 2) + along(y1, (t0 + t1) / 2)) / 2;
                // The heap's centre is 35 percent of the row's height above its bottom and it
                // reaches 22 percent down, so it stops 13 percent short of the divider. Its half
                // width of 0.32 leaves 18 percent of the cell free on either side.
                const double cy = y1 - (y1 - y0) * 0.35;
                const double w = (along(y1, t1) - along(y1, t0)) * 0.32;
                ellipsePath(cr, cx, cy, w, (y1 - y0) * 0.22);
            }
        }
    }
    p.flat(kSilver);
    cairo_set_line_width(cr, 3.0);
    setColour(cr, kWood);
    // Rows start at 1 here, and cells at 1 in the next loop, so only inner dividers are drawn; the
    // floor's own edge serves for the rest.
    for (std::size_t row = 1; row + 1 < rowsY.size(); ++row) {
        cairo_move_to(cr, along(rowsY[row], 0), rowsY[row]);
        cairo_line_to(cr, along(rowsY[row], 1), rowsY[row]);
    }
    for (std::size_t row = 0; row + 1 < rowsY.size(); ++row) {
        for (int cell = 1; cell < cells[row]; ++cell) {
            const double t = static_cast<double>(cell) / cells[row];
            cairo_move_to(cr, along(rowsY[row], t), rowsY[row]);
            // The same fraction t is used at the top and bottom of a row, so the upright dividers
            // lean outwards with the sides of the tray.
            cairo_line_to(cr, along(rowsY[row + 1], t), rowsY[row + 1]);
        }
    }
    cairo_stroke(cr);
    // The front of the drawer with its brass pull.
    roundedRectPath(cr, 2, 74, 96, 20, 2);
    p.body(kWood);
    cairo_move_to(cr, 38, 80);
    cairo_line_to(cr, 38, 84);
    cairo_curve_to(cr, 38, 90, 62, 90, 62, 84);
    cairo_line_to(cr, 62, 80);
    p.rod(kBrass, 4);
}

void printingPlates(const Pen& p) {
    cairo_t* cr = p.cr;
    const std::array<Colour, 4> metals{rgb(150, 155, 165), rgb(195, 120, 75), rgb(170, 175, 182), rgb(205, 130, 80)};
    // A stack of plates, each a little off square with the one below it.
    for (int plate = 0; plate < 4; ++plate) {
        // Plates are painted from the bottom up, each 9 units higher than the last and shifted 3
        // left or right by turns. Plate 0 sits at dy = 20 and dx = -3, plate 3 at dy = -7 and dx =
        // 3.
        const double dy = 20.0 - plate * 9.0;
        const double dx = (plate % 2 == 0 ? -3.0 : 3.0);
        closedPath(cr, {{16 + dx, 40 + dy}, {98 + dx, 40 + dy}, {84 + dx, 82 + dy}, {2 + dx, 82 + dy}});
        p.body(metals[plate], 3.0);
        closedPath(cr, {{2 + dx, 82 + dy}, {84 + dx, 82 + dy}, {84 + dx, 86 + dy}, {2 + dx, 86 + dy}});
        p.body(shade(metals[plate], -0.3), 2.5);
    }
    // The picture etched on the top plate: a frame, the hills and the sun.
    const double dy = 20.0 - 3 * 9.0;
    const double dx = 3.0;
    // Maps a unit square on to the slanted top plate, u across and v down. (0, 0) gives its corner
    // (19, 33), (1, 0) gives (101, 33) and (0, 1) gives (5, 75), so the picture leans with the
    // metal.
    const auto at = [&](double u, double v) {
        return std::pair{16.0 + dx - 14.0 * v + 82.0 * u, 40.0 + dy + 42.0 * v};
    };
    const auto move = [&](double u, double v) {
        const auto [x, y] = at(u, v);
        cairo_move_to(cr, x, y);
    };
    const auto line = [&](double u, double v) {
        const auto [x, y] = at(u, v);
        cairo_line_to(cr, x, y);
    };
    move(0.1, 0.15);
    line(0.9, 0.15);
    line(0.9, 0.85);
    line(0.1, 0.85);
    cairo_close_path(cr);
    move(0.12, 0.7);
    line(0.35, 0.4);
    line(0.55, 0.65);
    line(0.7, 0.45);
    line(0.88, 0.7);
    p.inkLine(2.2);
    // Only the sun's centre goes through the mapping, so it stays a true circle on the slanted
    // plate, at about (73.8, 45.6).
    const auto [sx, sy] = at(0.72, 0.3);
    circle(cr, sx, sy, 4);
    p.flat(p.ink);
    const auto [gx, gy] = at(0.2, 0.12);
    p.glint(gx, gy, 8, 1.5);
}

// ---- The painter's ----

void paintTube(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -30.0);
    const Colour paint = rgb(40, 110, 200);
    // A squeeze of paint out of the nozzle.
    cairo_new_path(cr);
    cairo_move_to(cr, 98, 46);
    cairo_curve_to(cr, 106, 48, 104, 60, 96, 58);
    cairo_curve_to(cr, 92, 64, 84, 60, 88, 54);
    cairo_close_path(cr);
    p.body(paint, 3.0);
    // The cap, the shoulder and the crimped, squeezed body.
    roundedRectPath(cr, 76, 42, 16, 16, 3);
    p.body(kRed, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 30);
    cairo_line_to(cr, 58, 34);
    cairo_curve_to(cr, 66, 34, 70, 40, 76, 44);
    cairo_line_to(cr, 76, 56);
    cairo_curve_to(cr, 70, 60, 66, 66, 58, 66);
    cairo_curve_to(cr, 40, 68, 30, 64, 26, 70);
    cairo_line_to(cr, 10, 70);
    cairo_close_path(cr);
    p.body(kSilver);
    // Its coloured band, with no words on it.
    closedPath(cr, {{30, 32}, {50, 33.6}, {50, 66.4}, {40, 66.6}, {30, 66}});
    p.body(paint, 2.5);
    roundedRectPath(cr, 4, 26, 10, 48, 2);
    p.body(kSilver, 3.0);
    for (int ridge = 0; ridge < 4; ++ridge) {
        const double y = 34.0 + ridge * 10.0;
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, 12, y);
    }
    p.inkLine(1.6);
    p.glint(60, 40, 8, 2);
}

void beret(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour felt = rgb(60, 60, 85);
    turn(cr, -8.0);
    // The tuft on its crown.
    cairo_move_to(cr, 54, 26);
    cairo_curve_to(cr, 56, 18, 62, 14, 64, 10);
    p.rod(felt, 4);
    // The soft crown drooping to one side.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 70);
    cairo_curve_to(cr, 0, 60, 8, 36, 30, 30);
    cairo_curve_to(cr, 56, 22, 92, 26, 98, 48);
    cairo_curve_to(cr, 102, 62, 92, 72, 80, 72);
    cairo_close_path(cr);
    p.body(felt);
    // The band.
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 66);
    cairo_curve_to(cr, 40, 60, 64, 60, 84, 66);
    cairo_line_to(cr, 82, 78);
    cairo_curve_to(cr, 64, 74, 40, 74, 22, 78);
    cairo_close_path(cr);
    p.body(shade(felt, -0.2), 3.0);
    p.glint(34, 38, 10, 3);
}

void paintPalette(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -10.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 12);
    cairo_curve_to(cr, 76, 6, 100, 26, 98, 54);
    cairo_curve_to(cr, 96, 82, 64, 96, 38, 90);
    cairo_curve_to(cr, 12, 84, 0, 62, 4, 42);
    // The outline doubles back on itself here to form the notch in the palette's edge. The thumb
    // hole is a separate ellipse added to the same path, which bodyWithHoles leaves open.
    cairo_curve_to(cr, 6, 32, 14, 30, 22, 36);
    cairo_curve_to(cr, 32, 44, 40, 40, 38, 32);
    cairo_curve_to(cr, 36, 24, 26, 16, 40, 12);
    cairo_close_path(cr);
    ellipsePath(cr, 24, 58, 8, 7);
    p.bodyWithHoles(rgb(200, 150, 95));
    // Dabs of paint round the edge.
    const std::array<Colour, 6> paints{rgb(230, 40, 40), rgb(250, 200, 40), rgb(40, 150, 70), rgb(40, 90, 200),
                                       kCream,           rgb(140, 60, 160)};
    const std::array<std::pair<double, double>, 6> dabs{{{52, 22}, {70, 22}, {84, 38}, {86, 58}, {74, 76}, {54, 82}}};
    for (std::size_t dab = 0; dab < dabs.size(); ++dab) {
        // Colours and places are matched by index, so the two arrays must keep the same length and
        // order.
        const auto [x, y] = dabs[dab];
        cairo_new_path(cr);
        cairo_move_to(cr, x - 7, y);
        // The upper curve leans a little to the right and the lower one sags unevenly, so the dab
        // looks like a blob and not an ellipse. The last curve ends where the first began, which
        // closes the shape without a close call.
        cairo_curve_to(cr, x - 7, y - 8, x + 8, y - 8, x + 7, y);
        cairo_curve_to(cr, x + 7, y + 6, x - 7, y + 7, x - 7, y);
        p.body(paints[dab], 2.5);
    }
    // A smear of mixed colour in the middle.
    ellipsePath(cr, 58, 54, 11, 7);
    p.flat(rgb(230, 130, 60));
}

void brushJar(const Pen& p) {
    cairo_t* cr = p.cr;
    // The brushes, each tip wet with a different colour.
    struct Brush {
        double topX;
        double topY;
        Colour handle;
        Colour tip;
    };
    const std::array<Brush, 4> brushes{{{18, 10, kRed, rgb(250, 200, 40)},
                                        {40, 2, kDarkWood, rgb(40, 90, 200)},
                                        {62, 6, rgb(40, 110, 70), kRed},
                                        {84, 14, kBlack, kCream}}};
    for (const Brush& brush : brushes) {
        // All the brushes lean on one shared point, (50, 60), inside the jar. The jar is opaque
        // and painted after them, so it hides the place where the handles meet.
        const double dx = brush.topX - 50.0;
        const double dy = brush.topY - 60.0;
        const double length = std::hypot(dx, dy);
        cairo_save(cr);
        cairo_translate(cr, brush.topX, brush.topY);
        // After this turn the local y axis runs from the brush's top down to the shared point, so
        // each brush can be drawn upright. For the one at (40, 2), length is about 58.9 and the
        // turn about -9.8 degrees, a slight lean to the left.
        cairo_rotate(cr, std::atan2(dy, dx) + kPi / 2.0);
        cairo_move_to(cr, 0, 10);
        cairo_line_to(cr, 0, length);
        p.rod(brush.handle, 5);
        cairo_rectangle(cr, -4, 8, 8, 8);
        p.body(kSilver, 2.2);
        cairo_new_path(cr);
        cairo_move_to(cr, -4, 9);
        cairo_curve_to(cr, -5, 2, -2, -4, 0, -7);
        cairo_curve_to(cr, 2, -4, 5, 2, 4, 9);
        cairo_close_path(cr);
        p.body(brush.tip, 2.2);
        // Without this, the next brush's shift and turn would be added to this one's.
        cairo_restore(cr);
    }
    // The jar they stand in.
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 44);
    cairo_line_to(cr, 78, 44);
    cairo_curve_to(cr, 80, 60, 78, 86, 72, 96);
    cairo_line_to(cr, 28, 96);
    cairo_curve_to(cr, 22, 86, 20, 60, 22, 44);
    cairo_close_path(cr);
    p.body(rgb(110, 150, 170));
    roundedRectPath(cr, 18, 40, 64, 10, 4);
    p.body(rgb(110, 150, 170), 3.0);
    // Drips of paint down its side.
    for (const auto& [x, len, colour] :
         {std::tuple{34.0, 18.0, rgb(250, 200, 40)}, {56.0, 10.0, kRed}, {66.0, 22.0, rgb(40, 90, 200)}}) {
        cairo_move_to(cr, x, 50);
        cairo_line_to(cr, x, 50 + len);
        p.rod(colour, 3.5);
    }
    p.glint(30, 66, 3, 12);
}

void mannequin(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour wood = rgb(215, 170, 110);
    // Draws one arm or leg: a rod through the joints in order, then a ball at each joint. The
    // ball's radius is 0.55 of the width, so a 6 wide limb gets balls of 3.3, slightly prouder
    // than the rod's half width of 3. The list is walked twice because the rod has to be finished
    // before the balls go on top.
    const auto limb = [&](std::initializer_list<std::pair<double, double>> joints, double width) {
        bool first = true;
        for (const auto& [x, y] : joints) {
            if (first) {
                cairo_move_to(cr, x, y);
                first = false;
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        p.rod(wood, width);
        for (const auto& [x, y] : joints) {
            circle(cr, x, y, width * 0.55);
        }
        p.body(shade(wood, -0.1), 2.0);
    };
    // The stand: a foot and a post into the hips.
    roundedRectPath(cr, 30, 90, 40, 8, 3);
    p.body(kDarkWood, 3.0);
    cairo_move_to(cr, 50, 90);
    // The post runs up to the centre of the hips, and the hips are painted later, so its end is
    // hidden.
    cairo_line_to(cr, 50, 56);
    p.rod(kDarkWood, 4);
    // The far arm and leg behind the body.
    limb({{58, 30}, {70, 42}, {76, 56}}, 6);
    limb({{54, 58}, {62, 72}, {60, 88}}, 7);
    // The body: chest, waist and hips.
    ellipsePath(cr, 50, 34, 11, 13);
    p.body(wood);
    ellipsePath(cr, 50, 56, 10, 7);
    p.body(wood);
    // The waist ball is drawn after the chest and hips because it has to cover the 2 unit gap
    // between them, from y = 47 to 49.
    circle(cr, 50, 47, 4);
    p.body(shade(wood, -0.1), 2.0);
    // The head on its neck.
    cairo_move_to(cr, 50, 21);
    cairo_line_to(cr, 50, 16);
    p.rod(wood, 4);
    ellipsePath(cr, 50, 9, 7, 9);
    p.body(wood);
    // The near arm raised, the near leg stepping out.
    limb({{42, 28}, {30, 18}, {26, 4}}, 6);
    limb({{46, 58}, {38, 72}, {36, 88}}, 7);
    p.glint(46, 28, 2.5, 6);
}

// ---- The chemist's ----

void beaker(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 8);
    // The top left corner sticks out to x = 12 and slants back to the wall at 16, which forms the
    // lip. The right wall goes straight up.
    cairo_line_to(cr, 84, 8);
    cairo_line_to(cr, 84, 88);
    cairo_curve_to(cr, 84, 94, 80, 96, 76, 96);
    cairo_line_to(cr, 24, 96);
    cairo_curve_to(cr, 20, 96, 16, 94, 16, 88);
    cairo_line_to(cr, 16, 16);
    cairo_close_path(cr);
    p.body(withAlpha(kGlass, 0.85));
    // What is in it.
    cairo_new_path(cr);
    // The liquid is set 2 units inside the glass on the sides and bottom, so a border of glass
    // stays visible round it.
    cairo_move_to(cr, 18, 50);
    cairo_curve_to(cr, 40, 46, 60, 54, 82, 50);
    cairo_line_to(cr, 82, 88);
    cairo_curve_to(cr, 82, 92, 79, 94, 76, 94);
    cairo_line_to(cr, 24, 94);
    cairo_curve_to(cr, 21, 94, 18, 92, 18, 88);
    cairo_close_path(cr);
    p.body(rgb(90, 190, 90), 0.0);
    // The liquid was painted with a width of 0.0, so its surface would have no line. The same
    // curve is traced again here, and the two must be kept alike.
    cairo_move_to(cr, 18, 50);
    cairo_curve_to(cr, 40, 46, 60, 54, 82, 50);
    p.inkLine(2.0);
    // Its measuring marks.
    for (int mark = 0; mark < 6; ++mark) {
        const double y = 28.0 + mark * 11.0;
        cairo_move_to(cr, 62, y);
        // Even marks are 16 long and odd ones 10. They come after the liquid because those from y
        // = 50 down would otherwise be covered by it.
        cairo_line_to(cr, mark % 2 == 0 ? 78 : 72, y);
    }
    p.inkLine(2.0);
    // The pouring lip and the rim.
    cairo_move_to(cr, 10, 6);
    cairo_line_to(cr, 86, 6);
    p.inkLine(4.5);
    p.glint(26, 40, 3, 20);
}

void testTubeRack(const Pen& p) {
    cairo_t* cr = p.cr;
    // The base and the two ends of the rack.
    roundedRectPath(cr, 2, 86, 96, 10, 3);
    p.body(kWood);
    for (const double x : {4.0, 88.0}) {
        cairo_rectangle(cr, x, 30, 8, 58);
        p.body(kWood, 3.0);
    }
    // The tubes, each holding something different.
    const std::array<Colour, 4> liquids{rgb(220, 50, 60), rgb(60, 170, 80), rgb(70, 110, 210), rgb(240, 190, 40)};
    // These are heights on the page, measured downwards, so the smallest number is the fullest
    // tube: 44 holds the most and 64 the least.
    const std::array<double, 4> levels{56, 44, 64, 50};
    for (int tube = 0; tube < 4; ++tube) {
        const double x = 22.0 + tube * 16.0;
        const double top = tube % 2 == 0 ? 8.0 : 14.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 6, top);
        cairo_line_to(cr, x - 6, 78);
        // The negative arc goes from the left wall to the right by way of the bottom. The plain
        // cairo_arc with the same angles would bulge upwards into the tube.
        cairo_arc_negative(cr, x, 78, 6, kPi, 0.0);
        cairo_line_to(cr, x + 6, top);
        cairo_close_path(cr);
        p.body(withAlpha(kGlass, 0.85), 3.0);
        cairo_new_path(cr);
        // The contents are 4.5 to a side against the tube's 6 and share its centre at y = 78, so
        // the glass shows 1.5 thick all the way round the bottom.
        cairo_move_to(cr, x - 4.5, levels[tube]);
        cairo_line_to(cr, x - 4.5, 78);
        cairo_arc_negative(cr, x, 78, 4.5, kPi, 0.0);
        cairo_line_to(cr, x + 4.5, levels[tube]);
        cairo_close_path(cr);
        p.body(liquids[tube], 0.0);
        cairo_move_to(cr, x - 7, top);
        cairo_line_to(cr, x + 7, top);
        p.inkLine(3.5);
    }
    // The bar the tubes are held in, in front of them.
    roundedRectPath(cr, 4, 30, 92, 12, 3);
    p.body(kWood);
    roundedRectPath(cr, 4, 68, 92, 6, 2);
    p.body(kDarkWood, 3.0);
}

void mortarAndPestle(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour stone = rgb(225, 222, 215);
    // The bowl's mouth, dark inside.
    ellipsePath(cr, 46, 46, 40, 12);
    p.body(stone);
    ellipsePath(cr, 46, 47, 33, 8);
    p.flat(shade(stone, -0.45));
    // The pestle leaning in it.
    cairo_save(cr);
    cairo_translate(cr, 64, 30);
    cairo_rotate(cr, 0.55);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -30);
    cairo_curve_to(cr, -6, -38, 6, -38, 6, -30);
    cairo_line_to(cr, 9, 24);
    cairo_curve_to(cr, 9, 36, -9, 36, -9, 24);
    cairo_close_path(cr);
    p.body(kWood);
    cairo_restore(cr);
    // The bowl's outside, round under the rim, on its foot.
    roundedRectPath(cr, 28, 84, 36, 12, 4);
    p.body(stone, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 46);
    // The front edge of the bowl dips from y = 46 at the sides to 60 in the middle, just below the
    // mouth ellipse, which ends at 58. That keeps the dark inside and the pestle in view.
    cairo_curve_to(cr, 8, 58, 22, 60, 46, 60);
    cairo_curve_to(cr, 70, 60, 84, 58, 86, 46);
    cairo_curve_to(cr, 86, 70, 70, 86, 46, 88);
    cairo_curve_to(cr, 22, 86, 6, 70, 6, 46);
    cairo_close_path(cr);
    p.body(stone);
    p.glint(20, 64, 4, 8);
}

void goggles(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour rubber = rgb(60, 130, 90);
    // The strap round the back of the head.
    cairo_new_path(cr);
    // The strap's ends at x = 6 and 94 lie within the eye cups, which are drawn later and cover
    // them.
    cairo_move_to(cr, 6, 50);
    cairo_curve_to(cr, 10, 14, 90, 14, 94, 50);
    p.rod(rgb(40, 40, 50), 7);
    // The two eye cups and the bridge between them.
    for (const double x : {28.0, 72.0}) {
        roundedRectPath(cr, x - 24, 34, 48, 38, 16);
        p.body(rubber);
        roundedRectPath(cr, x - 17, 40, 34, 26, 11);
        p.body(withAlpha(kGlass, 0.9), 3.0);
        p.glint(x - 8, 47, 5, 3);
    }
    // The cups overlap between x = 48 and 52, and the bridge goes on last to cover that seam.
    roundedRectPath(cr, 44, 44, 12, 10, 3);
    p.body(rubber, 3.0);
    for (const double x : {8.0, 92.0}) {
        circle(cr, x, 54, 3);
    }
    p.flat(kSilver);
}

void flaskOnStand(const Pen& p) {
    cairo_t* cr = p.cr;
    // The stand: a heavy foot and a rod up one side.
    roundedRectPath(cr, 4, 88, 92, 10, 3);
    p.body(kBlack);
    cairo_move_to(cr, 12, 88);
    cairo_line_to(cr, 12, 4);
    p.rod(kSteel, 4);
    // The flask: a round belly, a long neck, something purple boiling in it.
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 6);
    cairo_line_to(cr, 64, 6);
    cairo_line_to(cr, 64, 36);
    // The angles are chosen so that the belly opens just as wide as the neck: 1.34 radians either
    // side of the level puts the ends at about x = 52 and 64, both at y = 34.7. A different radius
    // needs a new angle, or the neck and belly will not meet cleanly.
    cairo_arc(cr, 58, 60, 26, -1.34, kPi + 1.34);
    cairo_close_path(cr);
    p.body(withAlpha(kGlass, 0.85));
    cairo_new_path(cr);
    // Starting 0.1 radians below the level and closing the path gives a flat surface at about y =
    // 62.2. The bubbles all sit below that, and the radius of 22 leaves 4 units of glass.
    cairo_arc(cr, 58, 60, 22, 0.1, kPi - 0.1);
    cairo_close_path(cr);
    p.body(rgb(150, 50, 200), 0.0);
    for (const auto& [x, y, r] : {std::array{52.0, 70.0, 3.0}, {62.0, 66.0, 2.0}, {66.0, 76.0, 2.5}}) {
        circle(cr, x, y, r);
    }
    p.flat(withAlpha(kCream, 0.8));
    p.glint(46, 50, 4, 8);
    roundedRectPath(cr, 50, 2, 16, 6, 2);
    p.body(shade(kGlass, -0.1), 2.5);
    // The clamp round its neck and the ring under its belly.
    cairo_move_to(cr, 12, 22);
    cairo_line_to(cr, 52, 22);
    p.rod(kSteel, 4);
    roundedRectPath(cr, 48, 17, 20, 10, 3);
    p.body(kBrass, 2.5);
    cairo_move_to(cr, 12, 80);
    // The lower arm ends at x = 34, the left end of the ring, whose centre is 58 and half width
    // 24.
    cairo_line_to(cr, 34, 80);
    p.rod(kSteel, 4);
    ellipsePath(cr, 58, 82, 24, 5);
    cairo_set_line_width(cr, 6);
    setColour(cr, p.ink);
    // The ring is stroked twice on one path: 6 wide in ink, then 3 wide in steel, which leaves a
    // line of 1.5 on each side. The first stroke must preserve the path for the second.
    cairo_stroke_preserve(cr);
    setColour(cr, kSteel);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circle(cr, 12, 22, 4);
    circle(cr, 12, 80, 4);
    p.body(kBrass, 2.5);
}

void pipette(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 35.0);
    const Colour liquid = rgb(60, 120, 220);
    // A drop falling from its tip.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 90);
    cairo_curve_to(cr, 46, 96, 46, 100, 50, 100);
    cairo_curve_to(cr, 54, 100, 54, 96, 50, 90);
    cairo_close_path(cr);
    p.body(liquid, 2.0);
    // The glass tube narrowing to the tip.
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 30);
    cairo_line_to(cr, 56, 30);
    cairo_line_to(cr, 56, 66);
    cairo_line_to(cr, 51.5, 86);
    cairo_line_to(cr, 48.5, 86);
    cairo_line_to(cr, 44, 66);
    cairo_close_path(cr);
    p.body(withAlpha(kGlass, 0.85), 3.0);
    // The liquid follows the glass 2 units inside the straight walls and narrows with it, stopping
    // at y = 82, short of the open tip at 86.
    closedPath(cr, {{46, 54}, {54, 54}, {54, 66}, {51, 82}, {49, 82}, {46, 66}});
    p.flat(liquid);
    // The rubber bulb.
    cairo_new_path(cr);
    // The bulb's collar reaches down to y = 32, over the top of the glass at 30, so it must be
    // drawn after the tube.
    cairo_move_to(cr, 42, 32);
    cairo_line_to(cr, 58, 32);
    cairo_line_to(cr, 58, 24);
    cairo_curve_to(cr, 68, 20, 66, 2, 50, 2);
    cairo_curve_to(cr, 34, 2, 32, 20, 42, 24);
    cairo_close_path(cr);
    p.body(kRed);
    p.glint(45, 10, 3, 5);
}

// The drawing functions have no linkage outside this file, so this table is how they are reached:
// a new one has to be listed here. The size is written out, so adding an entry without raising it
// will not compile.
constexpr std::array<OwnDrawing, 31> kDrawings{{
    {"thimble", thimble},
    {"spool of thread", spoolOfThread},
    {"pin cushion", pinCushion},
    {"needle and thread", needleAndThread},
    {"buttons", buttons},
    {"bolt of cloth", boltOfCloth},
    {"tailor's chalk", tailorsChalk},
    {"cloth tape", clothTape},
    {"rolling pin", rollingPin},
    {"whisk", whisk},
    {"flour sack", flourSack},
    {"baguette", baguette},
    {"doughnut", doughnut},
    {"tray of buns", trayOfBuns},
    {"piping bag", pipingBag},
    {"ink bottle", inkBottle},
    {"brayer", brayer},
    {"composing stick", composingStick},
    {"type drawer", typeDrawer},
    {"printing plates", printingPlates},
    {"paint tube", paintTube},
    {"beret", beret},
    {"paint palette", paintPalette},
    {"brush jar", brushJar},
    {"mannequin", mannequin},
    {"beaker", beaker},
    {"test tube rack", testTubeRack},
    {"mortar and pestle", mortarAndPestle},
    {"goggles", goggles},
    {"flask on stand", flaskOnStand},
    {"pipette", pipette},
}};

}  // namespace

// The span points at a table that lives as long as the program, so callers may keep it and have
// nothing to free.
std::span<const OwnDrawing> workshopDrawings() { return kDrawings; }

}  // namespace assetgen::own
