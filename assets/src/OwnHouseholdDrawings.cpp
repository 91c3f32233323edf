// Our own drawings of the kitchen's, the cellar's, the greenhouse's, the warehouse's and the theatre's things, where
// the clip-art library has none that reads well.

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <vector>

#include "assets/src/OwnDrawingKit.h"

namespace assetgen::own {

namespace {

// A point of a smooth outline; a sharp one is a corner the curve does not round.
struct Pt {
    // Coordinates are in the drawing's units, with y growing downwards as in cairo, so a smaller y
    // is higher up.
    double x = 0.0;
    double y = 0.0;
    // Comes last and defaults to false, so a point written {22, 30} is smooth and only the corners
    // need a third value. The flag straightens the ends of both curves that meet at the point.
    bool sharp = false;
};

// The result is a plain smooth point even when a or b is sharp; curveThrough uses only its
// coordinates, as a control point.
Pt lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Curves from the current point, which must be the first point, through the rest.
void curveThrough(cairo_t* cr, const std::vector<Pt>& points, bool closed) {
    // Signed, so that the neighbour before the first point can be asked for as index -1.
    const int n = static_cast<int>(points.size());
    // Finds neighbours beyond the ends of the list. A closed outline wraps round: with four
    // points, index -1 gives (-1 + 4) % 4 = 3, and the inner % alone would stay negative. An open
    // one repeats its end point, so the curve leaves its first point straight towards the first
    // control point.
    const auto at = [&](int i) {
        if (closed) {
            return points[static_cast<std::size_t>(((i % n) + n) % n)];
        }
        return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    // A closed outline has as many segments as points, the last one running back to the first; an
    // open one has one fewer. No points, or a single open one, draw nothing.
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Pt p0 = at(i - 1);
        const Pt p1 = at(i);
        const Pt p2 = at(i + 1);
        const Pt p3 = at(i + 2);
        // The control points of a Catmull-Rom spline turned into a Bezier: the tangent at a point
        // is parallel to the chord between its two neighbours, so adjoining curves meet without a
        // kink. For the jam jar's right side, (72, 30), (72, 36), (80, 46), the first segment gets
        // c1 = (72, 31) and c2 = about (70.7, 33.3).
        Pt c1{p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0};
        Pt c2{p2.x - (p3.x - p1.x) / 6.0, p2.y - (p3.y - p1.y) / 6.0};
        // At a corner the control point moves onto the chord itself, 30% of the way along, so the
        // neighbour on the far side has no pull on the curve. Two sharp points in a row give a
        // straight edge.
        if (p1.sharp) {
            c1 = lerp(p1, p2, 0.3);
        }
        if (p2.sharp) {
            c2 = lerp(p2, p1, 0.3);
        }
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
}

// A smooth closed outline through the points, as a new sub-path.
void smoothClosed(cairo_t* cr, std::initializer_list<Pt> points) {
    // Needs at least one point, since the first is read without a check.
    const std::vector<Pt> all(points);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, all.front().x, all.front().y);
    // The last curve already ends on the first point; closing the path then turns that meeting
    // into a proper join rather than two loose line ends.
    curveThrough(cr, all, true);
    cairo_close_path(cr);
}

// A turned shape, as off a lathe: its right-hand profile from top to bottom as (half width, y),
// mirrored about x = cx, flat across the top and the bottom.
void lathePath(cairo_t* cr, double cx, std::initializer_list<Pt> profile) {
    // Both sides are held from one profile so that they cannot differ. The profile must have at
    // least one point, as the ends of both lists are read below.
    std::vector<Pt> right;
    std::vector<Pt> left;
    for (const Pt& point : profile) {
        // The sharp flag is carried over here and in the mirrored copy, so a corner on the right
        // is a corner on the left too.
        right.push_back({cx + point.x, point.y, point.sharp});
    }
    // Walked backwards, so the left side runs from bottom to top and the outline goes round in one
    // direction. A half width of 22 about cx = 50 gives x = 72 on the right and 2 * 50 - 72 = 28
    // on the left.
    for (auto point = right.rbegin(); point != right.rend(); ++point) {
        left.push_back({2.0 * cx - point->x, point->y, point->sharp});
    }
    cairo_new_sub_path(cr);
    // Starts at the top left, which is the last point of the left side; the line to the right
    // side's first point is the flat top. curveThrough expects the pen to stand on its first
    // point, and the two lines see to that for each side.
    cairo_move_to(cr, left.back().x, left.back().y);
    cairo_line_to(cr, right.front().x, right.front().y);
    curveThrough(cr, right, false);
    cairo_line_to(cr, left.front().x, left.front().y);
    curveThrough(cr, left, false);
    cairo_close_path(cr);
}

// A candle flame with its wick, its tip at (x, top).
void flame(const Pen& p, double x, double top, double height) {
    // The flame fills the height from its tip down, and the wick runs 3 units below that. Callers
    // leave room for it: a flame of height 14 at top 0 has its wick end at y = 17, inside a candle
    // that begins at 14.
    cairo_t* cr = p.cr;
    // This is how far the control points stand out, not the flame's half width. The curve reaches
    // three quarters of it, so a height of 22 gives w = 9.24 and a flame about 6.9 wide to each
    // side.
    const double w = height * 0.42;
    cairo_new_path(cr);
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + w, top + height * 0.5, x + w, top + height, x, top + height);
    cairo_curve_to(cr, x - w, top + height, x - w, top + height * 0.5, x, top);
    cairo_close_path(cr);
    p.body(rgb(255, 190, 60), 2.5);
    ellipsePath(cr, x, top + height * 0.72, w * 0.4, height * 0.2);
    p.flat(rgb(255, 240, 170));
    cairo_move_to(cr, x, top + height * 0.8);
    cairo_line_to(cr, x, top + height + 3.0);
    p.inkLine(2.2);
}

// ---- The kitchen ----

void ladle(const Pen& p) {
    // Painted from back to front: the handle first, then its grip, then the bowl, whose opening
    // covers the handle's foot at (64, 70) so that it seems to rise from behind the rim.
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 64, 70);
    cairo_curve_to(cr, 62, 50, 54, 34, 54, 16);
    p.rod(kSilver, 7);
    roundedRectPath(cr, 45, 0, 18, 34, 9);
    // The hanging hole goes into the same path as the grip, so that the two are painted together
    // as one shape with a hole in it.
    circle(cr, 54, 9, 3.5);
    p.bodyWithHoles(kBlack, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 72);
    cairo_curve_to(cr, 24, 90, 36, 98, 50, 98);
    cairo_curve_to(cr, 64, 98, 76, 90, 76, 72);
    cairo_close_path(cr);
    p.body(kSilver);
    // Its half width of 26 about x = 50 meets the bowl's edges at 24 and 76 and hides the straight
    // line that closes the bowl's top. A bowl of another width needs this changed with it.
    ellipsePath(cr, 50, 72, 26, 8);
    p.body(shade(kSilver, -0.2), 3.0);
    ellipsePath(cr, 50, 73.5, 20, 5);
    p.flat(shade(kSilver, -0.45));
    p.glint(34, 84, 3, 6);
    p.glint(51, 5, 2, 3);
}

// Three faces share their corners: the side and the top meet the front at (62, 24), and the front
// is painted last. Moving one corner means moving it in each face that uses it, and in the edge
// formulas for the holes.
void grater(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 34, 22);
    cairo_curve_to(cr, 34, 0, 70, 0, 70, 20);
    p.rod(kBlack, 6);
    closedPath(cr, {{62, 24}, {80, 16}, {86, 88}, {68, 96}});
    p.body(shade(kSilver, -0.25));
    closedPath(cr, {{22, 24}, {40, 16}, {80, 16}, {62, 24}});
    p.body(shade(kSilver, 0.15), 3.0);
    closedPath(cr, {{22, 24}, {62, 24}, {68, 96}, {16, 96}});
    p.body(kSilver);
    // The grating holes: rows across the front, slots down the side.
    for (int row = 0; row < 6; ++row) {
        const double y = 33.0 + row * 11.0;
        // The front widens downwards from 22..62 at y = 24 to 16..68 at y = 96, and these two
        // follow its slanting edges. On the first row, y = 33, they give 21.25 and 62.75.
        const double left = 22.0 - 6.0 * (y - 24.0) / 72.0;
        const double right = 62.0 + 6.0 * (y - 24.0) / 72.0;
        for (int hole = 0; hole < 4; ++hole) {
            // Places the holes at 17% to 83% of the width at that height, with odd rows moved on
            // by 5% so that the rows are staggered.
            const double x = left + (right - left) * (0.17 + hole * 0.22 + (row % 2) * 0.05);
            ellipsePath(cr, x, y, 3.2, 2.4);
        }
    }
    // One fill for the whole set of holes, gathered by the loops above.
    p.flat(kBlack);
    for (int slot = 0; slot < 5; ++slot) {
        const double y = 34.0 + slot * 12.0;
        // The front's right edge again, which is also the near edge of the side. Each slot rises
        // 4.5 over a run of 10, close to the side's own top edge, which rises 8 over 18, so the
        // slots lie in its perspective.
        const double left = 62.0 + 6.0 * (y - 24.0) / 72.0;
        cairo_move_to(cr, left + 4.0, y);
        cairo_line_to(cr, left + 14.0, y - 4.5);
    }
    p.inkLine(2.6);
    p.glint(28, 40, 2.5, 12);
}

// The handles and the foot come before the bowl, which covers their inner ends. The rim comes
// last, its half width of 40 matching the bowl's edges at x = 10 and 90 and hiding the flat top.
void colander(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour enamel = rgb(205, 62, 50);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 50 + side * 38, 44);
        cairo_curve_to(cr, 50 + side * 52, 42, 50 + side * 52, 56, 50 + side * 36, 56);
        p.rod(enamel, 5);
    }
    closedPath(cr, {{34, 84}, {66, 84}, {70, 96}, {30, 96}});
    p.body(enamel, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 40);
    cairo_curve_to(cr, 10, 70, 28, 88, 50, 88);
    cairo_curve_to(cr, 72, 88, 90, 70, 90, 40);
    cairo_close_path(cr);
    p.body(enamel);
    // The holes, in rows round the bowl, foreshortened towards its sides.
    for (int row = 0; row < 4; ++row) {
        // The fraction of the bowl's depth of 48 below the rim at y = 40: 0.24, 0.43, 0.62 and
        // 0.81 for the four rows. It has to stay below 1 for the square root that follows; a fifth
        // row would come to about 1.0, with no width left, and a sixth would have no real root.
        const double depth = 0.24 + row * 0.19;
        // The bowl's width at that depth, taken as half an ellipse, less a margin so that the
        // holes keep off the edge. The top row spreads 31.8 to each side and the lowest 19.2.
        const double halfWidth = 40.0 * std::sqrt(1.0 - depth * depth) * 0.82;
        const double y = 40.0 + depth * 48.0;
        const int holes = 7 - row;
        for (int hole = 0; hole < holes; ++hole) {
            // The angle round the bowl, 0 facing the viewer. The half step centres the holes
            // within -1.15..1.15, so a row of seven starts at about -0.99 and has its fourth at 0.
            const double phi = -1.15 + 2.3 * (hole + 0.5) / holes;
            // The sine crowds the holes together towards the sides and the cosine narrows them:
            // the middle one is 3.2 in half width, the outermost of the top row about 2.0. The 0.6
            // keeps a narrow hole from vanishing.
            ellipsePath(cr, 50 + halfWidth * std::sin(phi), y + 4.0 * std::cos(phi), 2.6 * std::cos(phi) + 0.6, 2.4);
        }
    }
    p.flat(kBlack);
    ellipsePath(cr, 50, 40, 40, 10);
    p.body(kCream, 3.0);
    ellipsePath(cr, 50, 41, 34, 7);
    p.flat(shade(enamel, -0.35));
    p.glint(22, 56, 3, 8);
}

// The turned body steps in from a half width of 15 at y = 32 to 12 at y = 34. Both points are
// sharp to keep the step crisp, and the brass collar painted afterwards from y = 32 to 38 sits
// over it.
void pepperMill(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour wood = rgb(96, 56, 34);
    circle(cr, 50, 7, 6);
    p.body(kBrass, 3.0);
    lathePath(cr, 50,
              {{6, 12},
               {14, 16},
               {17, 24},
               {15, 32, true},
               {12, 34, true},
               {11, 46},
               {15, 64},
               {21, 80},
               {22, 90, true},
               {20, 98, true}});
    p.body(wood);
    roundedRectPath(cr, 36, 32, 28, 6, 3);
    p.body(kBrass, 2.5);
    cairo_move_to(cr, 29, 88);
    cairo_curve_to(cr, 40, 92, 60, 92, 71, 88);
    p.inkLine(2.2);
    p.glint(42, 58, 2.5, 14);
    p.glint(42, 22, 2.5, 3);
}

// The jar goes first, then its label, then the cloth over its mouth and the string over the cloth.
// The cloth reaches below y = 30, where the glass begins, and so hides the jar's flat top.
void jamJar(const Pen& p) {
    cairo_t* cr = p.cr;
    lathePath(cr, 50, {{22, 30}, {22, 36}, {30, 46}, {32, 62}, {31, 86}, {26, 96, true}});
    p.body(rgb(160, 24, 44));
    roundedRectPath(cr, 26, 58, 48, 24, 3);
    p.body(kCream, 2.5);
    // A strawberry on the label.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 78);
    cairo_curve_to(cr, 42, 72, 42, 64, 50, 64);
    cairo_curve_to(cr, 58, 64, 58, 72, 50, 78);
    cairo_close_path(cr);
    p.body(kRed, 2.0);
    closedPath(cr, {{44, 64}, {50, 60}, {56, 64}, {50, 66}});
    p.flat(kGreen);
    p.glint(28, 76, 2.5, 8);
    // The gingham cloth over the lid, tied with string.
    const auto cloth = [&] {
        // A function because the same outline is needed three times: to fill, to clip and to draw
        // round. Clipping uses the path up, so it has to be built anew each time.
        cairo_new_path(cr);
        cairo_move_to(cr, 26, 28);
        cairo_curve_to(cr, 26, 14, 74, 14, 74, 28);
        cairo_curve_to(cr, 78, 32, 82, 36, 86, 44);
        for (int scallop = 0; scallop < 6; ++scallop) {
            // Walks the hem from right to left in six scallops of 12, from x = 86 to 86 - 72 = 14,
            // which lies as far from the middle as the start. Another count or width must still
            // end at 14 for the last curve to fit.
            const double x = 86.0 - (scallop + 1) * 12.0;
            cairo_curve_to(cr, x + 8, 40, x + 4, 48, x, 44);
        }
        cairo_curve_to(cr, 18, 36, 22, 32, 26, 28);
        cairo_close_path(cr);
    };
    cloth();
    p.body(kCream);
    cloth();
    // A clip can only be narrowed, so saving here and restoring after the checks is what lifts it
    // again.
    cairo_save(cr);
    cairo_clip(cr);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 10; ++col) {
            // Fills the squares whose row and column add up to an even number. The grid runs from
            // x = 12 to 92 and y = 14 to 50, past the cloth, and the clip trims it.
            if ((row + col) % 2 == 0) {
                cairo_rectangle(cr, 12 + col * 8, 14 + row * 6, 8, 6);
            }
        }
    }
    setColour(cr, withAlpha(kRed, 0.75));
    cairo_fill(cr);
    cairo_restore(cr);
    // The checks were painted over the inner half of the cloth's edge, so the outline is drawn
    // again, after the restore so that the clip does not cut it.
    cloth();
    p.outline(3.0);
    cairo_move_to(cr, 25, 32);
    cairo_curve_to(cr, 40, 36, 60, 36, 75, 32);
    p.rod(rgb(210, 190, 140), 2.5);
}

// ---- The warehouse ----

void cargoHook(const Pen& p) {
    // The hook is one outline, down the outside and back up the inside. The yellow block is
    // painted later and covers the square top of the shank at y = 30.
    cairo_t* cr = p.cr;
    ringBody(p, 65, 10, 10, 5, kSteel, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 72, 30);
    cairo_line_to(cr, 72, 66);
    // The outer bend, from (72, 66) down round the bottom to (20, 66); angles grow clockwise here
    // because y points down. Its radius of 26 less the inner bend's 12 gives a thickness of 14,
    // the same as the shank from x = 58 to 72.
    cairo_arc(cr, 46, 66, 26, 0.0, kPi);
    cairo_line_to(cr, 20, 48);
    cairo_line_to(cr, 29, 34);
    cairo_line_to(cr, 34, 50);
    // Runs the other way, so that the outline comes back along the inside. cairo joins the current
    // point to the arc's start with a straight line, which makes the inner side of the tip from
    // (34, 50) to (34, 66).
    cairo_arc_negative(cr, 46, 66, 12, kPi, 0.0);
    cairo_line_to(cr, 58, 30);
    cairo_close_path(cr);
    p.body(kSteel);
    roundedRectPath(cr, 54, 16, 22, 20, 4);
    p.body(rgb(230, 176, 40));
    circle(cr, 65, 26, 3);
    p.flat(kBlack);
    p.glint(62, 52, 2, 8);
    p.glint(30, 82, 5, 3);
}

void coilOfRope(const Pen& p) {
    // The rope is one long stroke, the loose end and the coil together, so its edges are unbroken
    // where they meet.
    cairo_t* cr = p.cr;
    const Colour hemp = rgb(206, 170, 106);
    constexpr double kCx = 48.0;
    constexpr double kCy = 52.0;
    constexpr double kSquash = 0.78;
    const auto spiral = [&](double t, double& x, double& y) {
        // The radius shrinks by 12.5 with each full turn, from 44 to 6.5 after three. Up and down
        // the squash makes that 9.75, still more than the rope's width of 8.5, so neighbouring
        // turns stay apart.
        const double r = 44.0 - t / (2.0 * kPi) * 12.5;
        x = kCx + r * std::cos(t);
        y = kCy + kSquash * r * std::sin(t);
    };
    // An angle in radians, not a count: three turns of 2 pi. A fourth would take the radius below
    // zero.
    constexpr double kTurns = 3.0 * 2.0 * kPi;
    // The loose end, trailing off the outer turn.
    cairo_move_to(cr, 98, 94);
    // Ends at (92, 52), which is the spiral's point for t = 0, so the lines that follow start
    // without a gap.
    cairo_curve_to(cr, 70, 92, kCx + 46, kCy + 30, kCx + 44, kCy);
    double x = 0;
    double y = 0;
    for (double t = 0.0; t <= kTurns; t += 0.05) {
        spiral(t, x, y);
        cairo_line_to(cr, x, y);
    }
    p.rod(hemp, 8.5);
    // The lay of the strands, in short slanted strokes along the rope.
    for (double t = 0.15; t <= kTurns - 0.2; t += 0.3 * 44.0 / (44.0 - t / (2.0 * kPi) * 12.5)) {
        // The step in the loop above grows as the radius shrinks, keeping the strokes about 0.3 *
        // 44 = 13.2 apart along the rope; at radius 22 it is 0.6 instead of 0.3. It repeats the
        // spiral's 44 and 12.5, which must be changed in both places.
        double x1 = 0;
        double y1 = 0;
        spiral(t, x, y);
        // A second point just ahead on the curve gives the rope's direction. The radius stays
        // above 6, so the two points never coincide and the length divided by below is not zero.
        spiral(t + 0.01, x1, y1);
        const double len = std::hypot(x1 - x, y1 - y);
        const double tx = (x1 - x) / len;
        const double ty = (y1 - y) / len;
        const double nx = -ty;
        const double ny = tx;
        // Each stroke leans, as it crosses 3.2 to either side while moving 2.2 along the rope.
        // That makes it about 7.8 long, which fits within the width of 8.5.
        cairo_move_to(cr, x + nx * 3.2 - tx * 2.2, y + ny * 3.2 - ty * 2.2);
        cairo_line_to(cr, x - nx * 3.2 + tx * 2.2, y - ny * 3.2 + ty * 2.2);
    }
    p.inkLine(1.3);
    // Sits on the very start of the loose end and covers it with a pale cut face.
    circle(cr, 98, 94, 5);
    p.body(shade(hemp, 0.2), 2.0);
}

void burlapSack(const Pen& p) {
    // The gathered top is painted first, and its straight base between the two sharp points at y =
    // 30 is hidden by the sack, which begins at 28. The tie goes on last, over the join.
    cairo_t* cr = p.cr;
    const Colour burlap = rgb(192, 160, 108);
    smoothClosed(cr,
                 {{38, 30, true}, {30, 10}, {42, 18}, {48, 4}, {54, 16}, {64, 6}, {62, 22}, {74, 16}, {62, 30, true}});
    p.body(shade(burlap, 0.05), 3.0);
    // Built twice, once to fill and once to clip, because the path does not outlast the clip.
    const auto sack = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 38, 28);
        cairo_curve_to(cr, 28, 36, 12, 50, 10, 70);
        cairo_curve_to(cr, 8, 90, 20, 98, 50, 98);
        cairo_curve_to(cr, 80, 98, 92, 90, 90, 70);
        cairo_curve_to(cr, 88, 50, 72, 36, 62, 28);
        cairo_close_path(cr);
    };
    sack();
    p.body(burlap);
    // The weave, and a painted stripe round the sack.
    sack();
    cairo_save(cr);
    cairo_clip(cr);
    // The threads run well past the sack on purpose, the level ones down to y = 124, and the clip
    // gives them its shape. The painted stripe below is drawn under the same clip and relies on it
    // in the same way.
    for (int line = 0; line < 16; ++line) {
        cairo_move_to(cr, 6 + line * 6, 20);
        cairo_line_to(cr, 6 + line * 6, 100);
        cairo_move_to(cr, 0, 34 + line * 6);
        cairo_line_to(cr, 100, 34 + line * 6);
    }
    setColour(cr, withAlpha(shade(burlap, -0.45), 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 66);
    cairo_curve_to(cr, 30, 72, 70, 72, 100, 66);
    setColour(cr, rgb(60, 90, 150));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The folds come after the restore, outside the clip.
    cairo_move_to(cr, 44, 32);
    cairo_curve_to(cr, 38, 42, 34, 50, 32, 58);
    cairo_move_to(cr, 57, 32);
    cairo_curve_to(cr, 62, 40, 66, 46, 68, 52);
    p.inkLine(2.2);
    cairo_move_to(cr, 35, 29);
    cairo_curve_to(cr, 45, 33, 55, 33, 65, 29);
    cairo_move_to(cr, 62, 31);
    cairo_curve_to(cr, 70, 36, 72, 42, 70, 48);
    p.rod(rgb(120, 86, 50), 3.5);
}

void crowbar(const Pen& p) {
    // The painted bar goes first; the two steel pieces then cover its ends at (10, 94) and (94,
    // 38). If the bar's ends move, the steel must follow.
    cairo_t* cr = p.cr;
    const auto bar = [&] {
        cairo_move_to(cr, 10, 94);
        cairo_line_to(cr, 70, 26);
        cairo_curve_to(cr, 78, 16, 90, 10, 96, 18);
        cairo_curve_to(cr, 100, 24, 98, 32, 94, 38);
    };
    bar();
    p.rod(kRed, 9);
    // The gleam runs along the shaft about one unit above its centre line: at x = 18 the shaft is
    // at y = 84.9 and the gleam at 84.
    cairo_move_to(cr, 18, 84);
    cairo_line_to(cr, 62, 34);
    setColour(cr, withAlpha(p.c({1, 1, 1}), 0.45));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // The flat end and the split claw, bare steel.
    closedPath(cr, {{4, 96}, {8, 86}, {18, 90}, {14, 98}});
    p.body(kSteel, 2.5);
    closedPath(cr, {{89, 36}, {96, 33}, {99, 42}, {92, 44}});
    p.body(kSteel, 2.5);
    cairo_move_to(cr, 94, 36);
    cairo_line_to(cr, 95, 42);
    p.inkLine(2.0);
}

void woodenCrate(const Pen& p) {
    // A box drawn obliquely: the front is a plain rectangle, and its depth goes 22 to the right
    // and 14 up. The side, the top and their board lines are all built on that one offset, so it
    // cannot be changed in one place alone.
    cairo_t* cr = p.cr;
    const Colour wood = rgb(164, 106, 56);
    closedPath(cr, {{70, 36}, {92, 22}, {92, 82}, {70, 96}});
    p.body(shade(wood, -0.28));
    closedPath(cr, {{8, 36}, {30, 22}, {92, 22}, {70, 36}});
    p.body(shade(wood, 0.15));
    for (const double t : {0.33, 0.66}) {
        // Moves a board line the fraction t back along the depth offset. At t = 0.33 it runs level
        // from (15.3, 31.4) to (77.3, 31.4).
        cairo_move_to(cr, 8 + 22 * t, 36 - 14 * t);
        cairo_line_to(cr, 70 + 22 * t, 36 - 14 * t);
    }
    for (const double y : {52.0, 68.0}) {
        // From y + 8 to y - 6 is a rise of 14 over the side's width of 22, parallel to its top and
        // bottom edges.
        cairo_move_to(cr, 70, y + 8);
        cairo_line_to(cr, 92, y - 6);
    }
    p.inkLine(2.0);
    roundedRectPath(cr, 8, 36, 62, 60, 2);
    p.body(wood);
    for (const double y : {56.0, 76.0}) {
        cairo_move_to(cr, 8, y);
        cairo_line_to(cr, 70, y);
    }
    p.inkLine(2.0);
    // The frame: rails, stiles and the brace across.
    closedPath(cr, {{16, 44}, {24, 44}, {62, 82}, {62, 88}, {54, 88}, {16, 50}});
    // The brace comes before the rails and the rails before the stiles, so that each covers the
    // ends of the one before it.
    p.body(shade(wood, -0.1), 2.5);
    for (const double y : {36.0, 86.0}) {
        roundedRectPath(cr, 8, y, 62, 10, 1.5);
        p.body(shade(wood, -0.08), 2.5);
    }
    for (const double x : {8.0, 60.0}) {
        roundedRectPath(cr, x, 36, 10, 60, 1.5);
        p.body(shade(wood, -0.12), 2.5);
    }
    for (const auto& [x, y] : {std::pair{13.0, 41.0}, {65.0, 41.0}, {13.0, 91.0}, {65.0, 91.0}}) {
        // The nails stand in the middle of the four corners, where rail and stile cross: 8 + 5 =
        // 13 across and 36 + 5 = 41 down for the first. One entry of the list has to name the pair
        // type; the bare braces then take it too.
        circle(cr, x, y, 1.8);
    }
    p.flat(kBlack);
    // Straw poking out between the lid's boards.
    cairo_move_to(cr, 40, 27);
    cairo_line_to(cr, 36, 18);
    cairo_move_to(cr, 46, 27);
    cairo_line_to(cr, 50, 16);
    cairo_move_to(cr, 60, 31);
    cairo_line_to(cr, 66, 24);
    p.rod(rgb(230, 200, 100), 2.0);
}

void chain(const Pen& p) {
    // The links seen flat are painted first, with real holes, and those seen edge on are laid over
    // them.
    cairo_t* cr = p.cr;
    const Colour iron = rgb(118, 120, 128);
    for (const double y : {16.0, 50.0, 84.0}) {
        // The outer and inner ellipses make a link 30 high with a hole 19 high. At y = 50 the hole
        // runs from 40.5 to 59.5.
        ellipsePath(cr, 50, y, 10.5, 15);
        ellipsePath(cr, 50, y, 4.5, 9.5);
        p.bodyWithHoles(iron);
        p.glint(44.5, y - 7, 1.8, 3.5);
    }
    // The links seen edge on, their ends through the holes of those seen flat.
    for (const double y : {33.0, 67.0}) {
        // Each is 28 long, so its ends fall inside the holes above and below: the one at y = 33
        // runs from 19 to 47, into the holes of 6.5..25.5 and 40.5..59.5. Respacing the flat links
        // means respacing these.
        roundedRectPath(cr, 46, y - 14, 8, 28, 4);
        p.body(shade(iron, 0.1), 3.0);
    }
}

// ---- The greenhouse ----

void wateringCan(const Pen& p) {
    // Handles, spout and rose come before the body, which hides the foot of the spout between x =
    // 64 and 70. The top ellipse then covers the ends of the upper handle.
    cairo_t* cr = p.cr;
    const Colour paint = rgb(60, 130, 150);
    cairo_move_to(cr, 28, 46);
    cairo_curve_to(cr, 26, 12, 64, 10, 64, 42);
    p.rod(paint, 6);
    cairo_move_to(cr, 20, 52);
    cairo_curve_to(cr, 4, 54, 4, 80, 20, 82);
    p.rod(paint, 6);
    closedPath(cr, {{64, 88}, {66, 74}, {90, 26}, {96, 30}});
    p.body(paint, 3.0);
    // The rose is built in a tilted frame, and the frame is dropped before painting. cairo fixes a
    // path's points as they are added, so the ellipse stays tilted.
    cairo_save(cr);
    cairo_translate(cr, 94, 25);
    cairo_rotate(cr, 0.5);
    ellipsePath(cr, 0, 0, 9, 5);
    cairo_restore(cr);
    p.body(kBrass, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 44);
    cairo_line_to(cr, 20, 90);
    cairo_curve_to(cr, 20, 98, 70, 98, 70, 90);
    cairo_line_to(cr, 70, 44);
    cairo_close_path(cr);
    p.body(paint);
    // Spans x = 20 to 70, the same as the body's straight sides, and hides its flat top edge.
    ellipsePath(cr, 45, 44, 25, 7);
    p.body(shade(paint, 0.15), 3.0);
    ellipsePath(cr, 45, 45, 16, 4);
    p.flat(shade(paint, -0.5));
    cairo_move_to(cr, 20, 60);
    cairo_curve_to(cr, 20, 66, 70, 66, 70, 60);
    cairo_move_to(cr, 20, 80);
    cairo_curve_to(cr, 20, 86, 70, 86, 70, 80);
    p.inkLine(2.2);
    p.glint(28, 72, 2.5, 8);
}

// The rim from y = 20 to 38 overlaps the pot's top edge at 34, and the ellipse on it spans the
// same 8 to 92. The soil is a smaller ellipse set one unit lower, which leaves a ring of clay
// showing.
void terracottaPot(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour clay = rgb(200, 104, 62);
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 34);
    cairo_line_to(cr, 24, 92);
    cairo_curve_to(cr, 30, 99, 70, 99, 76, 92);
    cairo_line_to(cr, 85, 34);
    cairo_close_path(cr);
    p.body(clay);
    roundedRectPath(cr, 8, 20, 84, 18, 4);
    p.body(clay);
    ellipsePath(cr, 50, 20, 42, 8);
    p.body(shade(clay, 0.12), 3.0);
    ellipsePath(cr, 50, 21, 34, 5.5);
    p.flat(rgb(80, 42, 28));
    p.glint(22, 58, 3, 12);
}

// Sizes are fractions of s, and (x, y) is the flower's centre, so one set of numbers serves for
// flowers of different sizes.
void orchidFlower(const Pen& p, double x, double y, double s) {
    cairo_t* cr = p.cr;
    const Colour petal = rgb(236, 130, 196);
    // Turns about the flower's centre and puts the ellipse above it, so the angle says where the
    // petal points: 0 is up and positive goes clockwise. With s = 17 the top petal reaches from
    // about 0.9 to 17.9 out from the centre.
    const auto blade = [&](double angle, double offset, double rx, double ry) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        ellipsePath(cr, 0, -offset * s, rx * s, ry * s);
        cairo_restore(cr);
        p.body(petal, 2.0);
    };
    blade(0.0, 0.55, 0.28, 0.5);
    blade(2.5, 0.5, 0.26, 0.5);
    blade(-2.5, 0.5, 0.26, 0.5);
    // The two broad side petals come after the three narrow ones and so lie over them; the lip and
    // the yellow centre then hide the place where the petals meet.
    blade(1.45, 0.52, 0.46, 0.55);
    blade(-1.45, 0.52, 0.46, 0.55);
    ellipsePath(cr, x, y + s * 0.28, s * 0.22, s * 0.26);
    p.body(rgb(170, 40, 110), 2.0);
    circle(cr, x, y, s * 0.12);
    p.flat(rgb(250, 220, 90));
}

// The stem and the leaves begin at about y = 70 to 72, and the pot with its rim is painted last to
// cover their feet.
void pottedOrchid(const Pen& p) {
    cairo_t* cr = p.cr;
    // The stem arching over, then its flowers.
    cairo_move_to(cr, 46, 72);
    cairo_curve_to(cr, 40, 40, 44, 14, 66, 12);
    cairo_curve_to(cr, 80, 12, 90, 22, 94, 34);
    p.rod(rgb(70, 110, 50), 2.5);
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 50, 70);
        // The leaves are the same ellipse swung 1.1 radians, about 63 degrees, to either side of
        // the foot at (50, 70).
        cairo_rotate(cr, side * 1.1);
        ellipsePath(cr, 0, -16, 9, 18);
        cairo_restore(cr);
        p.body(kGreen, 2.5);
    }
    ellipsePath(cr, 94, 38, 3.5, 4.5);
    p.body(rgb(236, 130, 196), 2.0);
    orchidFlower(p, 43, 36, 17);
    orchidFlower(p, 58, 18, 17);
    orchidFlower(p, 80, 24, 16);
    lathePath(cr, 50, {{22, 70}, {21, 84}, {16, 98, true}});
    p.body(rgb(235, 232, 222));
    roundedRectPath(cr, 26, 68, 48, 6, 3);
    p.body(rgb(235, 232, 222), 2.5);
    cairo_move_to(cr, 30, 84);
    cairo_curve_to(cr, 40, 88, 60, 88, 70, 84);
    setColour(cr, rgb(70, 110, 180));
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    p.glint(34, 84, 2, 6);
}

// The spilled seeds are drawn before the frame is turned, so they keep their own places while the
// packet alone is tilted.
void seedPacket(const Pen& p) {
    cairo_t* cr = p.cr;
    // A few seeds spilled beside it.
    for (const auto& [x, y, a] : {std::array{86.0, 84.0, 0.4}, {94.0, 74.0, -0.6}, {80.0, 96.0, 1.2}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        ellipsePath(cr, 0, 0, 4.5, 2.8);
        cairo_restore(cr);
        p.body(rgb(110, 80, 50), 2.0);
    }
    turn(cr, -10.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 10);
    for (int tooth = 0; tooth < 12; ++tooth) {
        // Twelve teeth of 5.67 bring the zigzag from x = 16 to 84.04, in effect the packet's right
        // edge at 84. The 2.8 sets each point about halfway along its tooth.
        cairo_line_to(cr, 16 + tooth * 5.67 + 2.8, 6);
        cairo_line_to(cr, 16 + (tooth + 1) * 5.67, 10);
    }
    cairo_line_to(cr, 84, 94);
    cairo_line_to(cr, 16, 94);
    cairo_close_path(cr);
    p.body(kCream);
    roundedRectPath(cr, 22, 18, 56, 50, 3);
    p.body(rgb(150, 200, 230), 2.5);
    cairo_move_to(cr, 50, 66);
    cairo_curve_to(cr, 48, 58, 52, 52, 50, 44);
    p.rod(kGreen, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 60);
    cairo_curve_to(cr, 58, 52, 66, 54, 68, 58);
    cairo_curve_to(cr, 62, 62, 56, 62, 50, 60);
    cairo_close_path(cr);
    p.body(kGreen, 2.0);
    starPath(cr, 50, 36, 17, 9, 12);
    p.body(rgb(250, 200, 40), 2.2);
    circle(cr, 50, 36, 7.5);
    p.body(rgb(120, 70, 30), 2.2);
    roundedRectPath(cr, 16, 74, 68, 20, 0);
    p.body(rgb(60, 130, 70), 2.5);
    roundedRectPath(cr, 26, 80, 48, 8, 2);
    p.flat(kCream);
}

// One glove, its cuff's foot at the origin, fingers up.
void gardenGlove(const Pen& p, Colour cloth, Colour cuff) {
    // Fingers and thumb are painted before the palm, and the palm before the cuff, so each part
    // covers the root of the one before it. Up is negative y, as the origin is at the foot of the
    // cuff.
    cairo_t* cr = p.cr;
    const double lengths[] = {22, 28, 26, 19};
    for (int finger = 0; finger < 4; ++finger) {
        const double x = -20.0 + finger * 10.2;
        // The length is taken off the top and added to the height, so each finger ends at y = -48
        // whatever its length, 14 units inside the palm that starts at -62. The longest, 28, has
        // its tip at -86.
        roundedRectPath(cr, x, -58 - lengths[finger], 10, lengths[finger] + 10, 5);
        p.body(cloth, 3.0);
    }
    cairo_save(cr);
    cairo_translate(cr, -17, -36);
    // Turned about the thumb's root, to the left. The mirrored glove gets its thumb on the right
    // through the caller's scale, not here.
    cairo_rotate(cr, -0.75);
    roundedRectPath(cr, -5.5, -26, 11, 30, 5.5);
    cairo_restore(cr);
    p.body(cloth, 3.0);
    roundedRectPath(cr, -21, -62, 42, 44, 12);
    p.body(cloth);
    for (const auto& [x, y] : {std::pair{-10.0, -50.0}, {6.0, -44.0}, {-4.0, -32.0}, {12.0, -28.0}}) {
        circle(cr, x, y, 3.2);
    }
    p.flat(withAlpha(kCream, 0.9));
    roundedRectPath(cr, -19, -22, 38, 22, 3);
    p.body(cuff);
    for (int rib = 1; rib < 6; ++rib) {
        cairo_move_to(cr, -19 + rib * 6.3, -19);
        cairo_line_to(cr, -19 + rib * 6.3, -3);
    }
    p.inkLine(1.6);
}

// The right-hand glove is drawn first and darker, so that the other seems to lie in front where
// they overlap.
void gardenGloves(const Pen& p) {
    cairo_t* cr = p.cr;
    const Colour cloth = rgb(110, 140, 210);
    const Colour cuff = rgb(200, 70, 70);
    cairo_save(cr);
    cairo_translate(cr, 66, 98);
    cairo_rotate(cr, 0.38);
    // Turns the glove into its opposite hand. Coming after the rotation in the code, it acts on
    // the glove's points first, so the lean to the right is not mirrored with it. A factor of -1
    // leaves sizes alone.
    cairo_scale(cr, -1.0, 1.0);
    gardenGlove(p, shade(cloth, -0.1), shade(cuff, -0.1));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 34, 98);
    cairo_rotate(cr, -0.3);
    gardenGlove(p, cloth, cuff);
    cairo_restore(cr);
}

// ---- The wine cellar ----

void corkscrew(const Pen& p) {
    // The screw goes first, then the thicker shank over its top, then the handle over the shank.
    cairo_t* cr = p.cr;
    turn(cr, 20.0);
    cairo_move_to(cr, 50, 36);
    for (double y = 40.0; y <= 92.0; y += 1.0) {
        // A sine with a period of 13 over the 52 units from y = 40 to 92 makes exactly four turns,
        // so it ends back on the axis at x = 50, where the straight tip takes over. A length that
        // is not a whole number of turns would put a kink there.
        cairo_line_to(cr, 50 + 9.0 * std::sin((y - 40.0) / 13.0 * 2.0 * kPi), y);
    }
    cairo_line_to(cr, 50, 100);
    p.rod(kSilver, 4.5);
    cairo_move_to(cr, 50, 20);
    cairo_line_to(cr, 50, 42);
    p.rod(kSilver, 6);
    roundedRectPath(cr, 4, 6, 92, 18, 9);
    p.body(kWood);
    for (const double x : {4.0, 82.0}) {
        roundedRectPath(cr, x, 6, 14, 18, 7);
        p.body(kBrass, 3.0);
    }
    p.glint(36, 11, 12, 2.5);
}

void demijohn(const Pen& p) {
    // The glass goes first, then the handles, then the basket, which is a little wider than the
    // glass (46 against 42 to 44) and covers its lower half and the handles' feet at y = 58.
    cairo_t* cr = p.cr;
    const Colour glass = rgb(52, 116, 72);
    lathePath(cr, 50, {{7, 8}, {7, 18}, {12, 24}, {30, 34}, {42, 50}, {44, 66}, {40, 84}, {30, 96, true}});
    p.body(glass);
    p.glint(30, 42, 6, 4);
    roundedRectPath(cr, 40, 12, 20, 6, 3);
    p.body(glass, 2.5);
    roundedRectPath(cr, 42, 0, 16, 11, 2);
    p.body(kWood, 2.5);
    // The wicker basket round its lower half, with its two handles.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 50 + side * 40, 58);
        cairo_curve_to(cr, 50 + side * 46, 42, 50 + side * 36, 32, 50 + side * 24, 36);
        p.rod(kWood, 4);
    }
    // Used for the fill, the clip and the final outline; the clip uses up the path, so each needs
    // a new one.
    const auto basket = [&] { lathePath(cr, 50, {{46, 56}, {47, 66}, {43, 84}, {33, 98, true}}); };
    basket();
    p.body(rgb(190, 140, 80));
    basket();
    cairo_save(cr);
    cairo_clip(cr);
    for (int stake = 0; stake < 9; ++stake) {
        const double x = 10.0 + stake * 10.0;
        cairo_move_to(cr, x, 54);
        // The stakes draw together downwards with the basket: one that starts 40 left of the
        // middle, at x = 10, ends 28 left of it, at 22. The middle one, at x = 50, stays straight.
        cairo_curve_to(cr, x, 70, 50 + (x - 50) * 0.8, 88, 50 + (x - 50) * 0.7, 100);
    }
    p.inkLine(1.8);
    for (int row = 0; row < 5; ++row) {
        const double y = 62.0 + row * 8.0;
        cairo_move_to(cr, 0, y - 3);
        // The bands sag to look round. With the controls 7 below the ends the curve dips 5.25,
        // from y - 3 to y + 2.25.
        cairo_curve_to(cr, 30, y + 4, 70, y + 4, 100, y - 3);
    }
    p.inkLine(1.8);
    cairo_restore(cr);
    // The weave was painted over the basket's edge, so the edge is drawn again once the clip is
    // lifted.
    basket();
    p.outline();
}

void wineCrate(const Pen& p) {
    // Worked from the inside out: the dark opening, the bottles, the straw, and then the side and
    // the front. The bottles reach down to y = 50 and the front starts at 46, so their flat feet
    // are hidden.
    cairo_t* cr = p.cr;
    const Colour wood = rgb(196, 150, 96);
    closedPath(cr, {{6, 46}, {26, 34}, {94, 34}, {74, 46}});
    p.body(rgb(70, 44, 26), 3.0);
    // Three bottles standing in it, their necks out over the rim.
    for (int bottle = 0; bottle < 3; ++bottle) {
        const double x = 28.0 + bottle * 20.0;
        lathePath(cr, x, {{3.5, 4}, {3.5, 18}, {8, 30}, {9, 50, true}});
        p.body(rgb(40, 84, 56), 3.0);
        roundedRectPath(cr, x - 4.5, 2, 9, 11, 2);
        // The middle bottle of the three, index 1, gets a brass cap and its neighbours red ones.
        p.body(bottle == 1 ? kBrass : kRed, 2.5);
    }
    cairo_move_to(cr, 20, 42);
    cairo_line_to(cr, 16, 34);
    cairo_move_to(cr, 36, 42);
    cairo_line_to(cr, 40, 32);
    cairo_move_to(cr, 58, 42);
    cairo_line_to(cr, 54, 33);
    cairo_move_to(cr, 74, 40);
    cairo_line_to(cr, 80, 32);
    p.rod(rgb(230, 200, 100), 2.0);
    closedPath(cr, {{74, 46}, {94, 34}, {94, 84}, {74, 96}});
    p.body(shade(wood, -0.28));
    roundedRectPath(cr, 6, 46, 68, 50, 1.5);
    p.body(wood);
    // The seam between the planks runs on round the corner: on the side it rises 12 over 20, the
    // same slope as the side's upper and lower edges.
    cairo_move_to(cr, 6, 71);
    cairo_line_to(cr, 74, 71);
    cairo_move_to(cr, 74, 71);
    cairo_line_to(cr, 94, 59);
    p.inkLine(2.0);
    // A bunch of grapes burnt into its end.
    for (const auto& [x, y] :
         {std::pair{32.0, 58.0}, {40.0, 58.0}, {48.0, 58.0}, {36.0, 65.0}, {44.0, 65.0}, {40.0, 72.0}}) {
        // Rows of three, two and one, 8 apart and each shifted by half a gap; they are stroked
        // rather than filled, so the wood shows inside.
        circle(cr, x, y, 3.8);
    }
    setColour(cr, rgb(90, 50, 30));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 40, 54);
    cairo_curve_to(cr, 42, 50, 48, 48, 52, 50);
    setColour(cr, rgb(90, 50, 30));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    roundedRectPath(cr, 6, 46, 68, 50, 1.5);
    p.outline();
}

void candleStub(const Pen& p) {
    // The ring handle lies behind the dish and is painted first. The candle comes after its
    // socket, and the flame comes last so that its wick shows over the wax.
    cairo_t* cr = p.cr;
    const Colour pewter = rgb(150, 154, 160);
    ringBody(p, 90, 78, 9, 4.5, pewter, 3.0);
    ellipsePath(cr, 50, 84, 44, 12);
    p.body(pewter);
    ellipsePath(cr, 50, 82, 36, 8);
    p.flat(shade(pewter, -0.3));
    ellipsePath(cr, 32, 84, 9, 3);
    p.flat(kCream);
    roundedRectPath(cr, 36, 64, 28, 18, 3);
    p.body(pewter, 3.0);
    roundedRectPath(cr, 38, 42, 24, 26, 2);
    p.body(kCream);
    // Wax run down its sides.
    for (const auto& [x, len] : {std::pair{38.5, 16.0}, {48.0, 10.0}, {56.0, 20.0}}) {
        // The runs start level with the candle's top and differ only in length. The last spans x =
        // 56 to 62 and ends flush with the candle's side.
        roundedRectPath(cr, x, 42, 6, len, 3);
    }
    p.body(shade(kCream, 0.3), 2.0);
    // The pool of wax is as wide as the candle, 38 to 62, and covers the square tops of the runs.
    // It reaches up to y = 39, and the flame's wick ends at 16 + 22 + 3 = 41, just inside it.
    ellipsePath(cr, 50, 43, 12, 4);
    p.body(shade(kCream, 0.3), 2.0);
    flame(p, 50, 16, 22);
}

void wineGlass(const Pen& p) {
    cairo_t* cr = p.cr;
    // The one outline serves for the glass, for the clip that shapes the wine and for the final
    // edge, so the wine keeps to the bowl if its profile is altered.
    const auto bowl = [&] { lathePath(cr, 50, {{24, 4}, {27, 18}, {24, 34}, {14, 46}, {4, 50, true}}); };
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 50, 88);
    p.rod(shade(kGlass, 0.2), 4.0);
    ellipsePath(cr, 50, 91, 22, 6);
    p.body(shade(kGlass, 0.2), 3.0);
    bowl();
    p.body(shade(kGlass, 0.3));
    bowl();
    cairo_save(cr);
    cairo_clip(cr);
    // A plain rectangle from y = 24 down: the clip cuts it to the bowl, so only the level of the
    // wine is set here. The ellipse for its surface must stand at the same height.
    cairo_rectangle(cr, 0, 24, 100, 40);
    p.flat(rgb(130, 20, 44));
    ellipsePath(cr, 50, 24, 27, 4.5);
    p.flat(rgb(180, 50, 70));
    cairo_restore(cr);
    bowl();
    p.outline();
    // Half as wide as the bowl's first profile point says, 24 at y = 4, which turns the flat top
    // of the lathe shape into a round rim.
    ellipsePath(cr, 50, 4, 24, 3.5);
    p.outline(2.0);
    p.glint(32, 18, 2.5, 8);
}

// ---- Backstage ----

void comedyMask(const Pen& p) {
    // The ribbons are painted before the face, which covers their upper ends at x = 12 and 88.
    cairo_t* cr = p.cr;
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 50 + side * 38, 40);
        cairo_curve_to(cr, 50 + side * 50, 50, 50 + side * 40, 70, 50 + side * 48, 90);
        p.rod(kRed, 4.5);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 6);
    cairo_curve_to(cr, 76, 6, 90, 16, 88, 40);
    cairo_curve_to(cr, 86, 66, 70, 94, 50, 96);
    cairo_curve_to(cr, 30, 94, 14, 66, 12, 40);
    cairo_curve_to(cr, 10, 16, 24, 6, 50, 6);
    cairo_close_path(cr);
    p.body(kBrass);
    for (const double x : {33.0, 67.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 11, 44);
        // The eye is a crescent between two arches with the same ends. The upper rises to about y
        // = 34 and the lower to about 40, which leaves it some 6 units thick in the middle.
        cairo_curve_to(cr, x - 7, 31, x + 7, 31, x + 11, 44);
        cairo_curve_to(cr, x + 6, 39, x - 6, 39, x - 11, 44);
        cairo_close_path(cr);
        p.flat(kBlack);
        cairo_move_to(cr, x - 11, 26);
        cairo_curve_to(cr, x - 4, 19, x + 4, 19, x + 11, 24);
    }
    p.inkLine(3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 60);
    // Both edges of the grin run between the same corners at y = 60; the upper sags to 66 and the
    // lower to 79.5, and that gap is the open mouth.
    cairo_curve_to(cr, 36, 68, 64, 68, 76, 60);
    cairo_curve_to(cr, 72, 86, 28, 86, 24, 60);
    cairo_close_path(cr);
    p.flat(kBlack);
    cairo_move_to(cr, 50, 44);
    cairo_curve_to(cr, 46, 52, 46, 56, 52, 56);
    p.inkLine(2.4);
    for (const double x : {24.0, 76.0}) {
        circle(cr, x, 54, 5);
    }
    // Partly transparent, so the brass of the mask shows through the cheeks.
    p.flat(withAlpha(rgb(230, 90, 80), 0.6));
    p.glint(30, 16, 8, 3);
}

void powderPuff(const Pen& p) {
    // Built from the back forwards: mirror, case, powder, puff and ribbon.
    cairo_t* cr = p.cr;
    const Colour pink = rgb(246, 176, 200);
    const Colour ribbon = rgb(200, 60, 110);
    // The compact open, its mirror up behind the powder.
    ellipsePath(cr, 50, 36, 40, 32);
    p.body(kBrass);
    ellipsePath(cr, 50, 36, 32, 25);
    p.body(rgb(186, 214, 236), 2.5);
    p.glint(38, 26, 8, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 74);
    cairo_line_to(cr, 8, 82);
    cairo_curve_to(cr, 8, 100, 92, 100, 92, 82);
    cairo_line_to(cr, 92, 74);
    cairo_close_path(cr);
    p.body(kBrass);
    // As wide as the case, x = 8 to 92, so that it closes the open top of the sides drawn just
    // before.
    ellipsePath(cr, 50, 74, 42, 13);
    p.body(kBrass, 3.0);
    ellipsePath(cr, 50, 74, 35, 9.5);
    p.body(rgb(236, 206, 184), 2.5);
    // The puff lying on the powder, fluffy round its edge, a ribbon across it.
    const auto puff = [&](double cy) {
        cairo_new_path(cr);
        for (int step = 0; step <= 180; ++step) {
            const double t = step * 2.0 * kPi / 180.0;
            // Eighteen small waves make the fluffy edge, each drawn with ten of the 180 steps.
            // They stand out at most 27 * 0.045 = 1.2 units. The number of waves must be whole, or
            // the outline would not meet itself where it closes.
            const double r = 1.0 + 0.045 * std::sin(18.0 * t);
            // After a new path the first line only sets the starting point, so no move is needed
            // before the loop.
            cairo_line_to(cr, 46 + 27 * r * std::cos(t), cy + 10 * r * std::sin(t));
        }
        cairo_close_path(cr);
    };
    // The same shape twice, the darker one 6 units lower, gives the puff its thickness.
    puff(78);
    p.body(shade(pink, -0.15));
    puff(72);
    p.body(pink);
    cairo_move_to(cr, 24, 70);
    cairo_curve_to(cr, 36, 74, 56, 74, 68, 70);
    p.rod(ribbon, 3.5);
    ellipsePath(cr, 41, 68, 6, 3.5);
    ellipsePath(cr, 53, 68, 6, 3.5);
    p.body(ribbon, 2.2);
    circle(cr, 47, 70, 2.8);
    p.body(ribbon, 2.0);
}

void makeupBrush(const Pen& p) {
    cairo_t* cr = p.cr;
    // The brush is laid out upright about x = 50, and this turn tilts all of it, so the numbers
    // below can stay symmetrical.
    turn(cr, 36.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 45, 58);
    cairo_line_to(cr, 55, 58);
    cairo_line_to(cr, 52.5, 98);
    cairo_curve_to(cr, 52, 102, 48, 102, 47.5, 98);
    cairo_close_path(cr);
    p.body(rgb(180, 40, 50));
    p.glint(48, 76, 1.2, 12);
    closedPath(cr, {{42, 42}, {58, 42}, {56, 60}, {44, 60}});
    p.body(kSilver, 3.0);
    cairo_move_to(cr, 43, 50);
    cairo_line_to(cr, 57, 50);
    p.inkLine(1.5);
    // The long soft tuft, dusted with blusher at its tip.
    const auto tuft = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 43, 43);
        cairo_curve_to(cr, 36, 34, 32, 22, 36, 12);
        cairo_curve_to(cr, 40, 2, 60, 2, 64, 12);
        cairo_curve_to(cr, 68, 22, 64, 34, 57, 43);
        cairo_close_path(cr);
    };
    // The outline is made afresh for the fill, the clip and the last edge, since the clip uses it
    // up.
    tuft();
    p.body(rgb(206, 166, 122));
    tuft();
    cairo_save(cr);
    cairo_clip(cr);
    // The ellipse reaches down to y = 16 and the tuft begins at about 4.5, so the clip leaves
    // colour on the top 11 units or so.
    ellipsePath(cr, 50, 4, 20, 12);
    p.flat(withAlpha(rgb(236, 110, 140), 0.85));
    cairo_restore(cr);
    for (const double x : {44.0, 50.0, 56.0}) {
        // The hairs fan out from the middle: the one at 44 goes from x = 43.4 at its foot to 40.4
        // at its tip, while the one at 50 stays straight.
        cairo_move_to(cr, x + (x - 50) * 0.1, 40);
        cairo_curve_to(cr, x + (x - 50) * 0.5, 30, x + (x - 50) * 0.7, 18, x + (x - 50) * 0.6, 10);
    }
    p.inkLine(1.3);
    tuft();
    p.outline();
}

void spotlight(const Pen& p) {
    // Only the lamp itself is tilted. The bar, the yoke and the clamp are drawn outside the save
    // and restore, so they stay level and upright.
    cairo_t* cr = p.cr;
    const Colour body = rgb(62, 64, 74);
    cairo_move_to(cr, 16, 6);
    cairo_line_to(cr, 90, 6);
    p.rod(kSteel, 8);
    cairo_save(cr);
    // Move, turn and move back keep (54, 58) in place while the lamp swings about it. The yoke and
    // its bolt use the same point, so it must change in all of those places together. The negative
    // angle, about 18 degrees, dips the lens at the left.
    cairo_translate(cr, 54, 58);
    cairo_rotate(cr, -0.32);
    cairo_translate(cr, -54, -58);
    closedPath(cr, {{16, 40}, {2, 26}, {8, 22}, {24, 38}});
    p.body(body, 3.0);
    closedPath(cr, {{16, 76}, {2, 90}, {8, 94}, {24, 78}});
    p.body(body, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 38);
    cairo_line_to(cr, 80, 38);
    cairo_curve_to(cr, 92, 38, 92, 78, 80, 78);
    cairo_line_to(cr, 20, 78);
    cairo_close_path(cr);
    p.body(body);
    for (const double x : {60.0, 68.0, 76.0}) {
        cairo_move_to(cr, x, 42);
        cairo_line_to(cr, x, 52);
    }
    p.inkLine(2.4);
    ellipsePath(cr, 20, 58, 10, 21);
    p.body(shade(body, 0.2), 3.0);
    ellipsePath(cr, 19, 58, 7, 16);
    p.body(rgb(255, 228, 140), 2.0);
    p.glint(17, 50, 2.5, 5);
    cairo_restore(cr);
    // Drawn after the lamp, so that the yoke passes in front of it and runs up to the clamp on the
    // bar.
    cairo_move_to(cr, 54, 58);
    cairo_line_to(cr, 54, 16);
    p.rod(shade(body, 0.1), 6);
    roundedRectPath(cr, 44, 0, 20, 16, 3);
    p.body(kSteel, 3.0);
    circle(cr, 54, 58, 6);
    p.body(kSteel, 2.5);
}

void handMirror(const Pen& p) {
    // The handle is painted first and its top at y = 64 is covered by the frame, which reaches
    // down to about 70; the red stone there sits over the join.
    cairo_t* cr = p.cr;
    turn(cr, -22.0);
    lathePath(cr, 50, {{6, 64}, {4, 72}, {7, 78}, {4, 84}, {5, 92}, {7, 96}, {4, 100, true}});
    p.body(kBrass);
    // The frame, scalloped all round, with a shell at its crown.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 0);
    cairo_curve_to(cr, 60, 0, 66, 6, 64, 10);
    cairo_line_to(cr, 36, 10);
    cairo_curve_to(cr, 34, 6, 40, 0, 50, 0);
    cairo_close_path(cr);
    p.body(kBrass, 3.0);
    cairo_new_path(cr);
    for (int step = 0; step <= 240; ++step) {
        const double t = step * 2.0 * kPi / 240.0;
        // Twenty-two waves round the rim, up to about 1.1 units deep. A whole number is needed for
        // the end to meet the start, and 240 steps give each wave about eleven points.
        const double r = 1.0 + 0.035 * std::cos(22.0 * t);
        cairo_line_to(cr, 50 + 28 * r * std::cos(t), 38 + 32 * r * std::sin(t));
    }
    cairo_close_path(cr);
    p.body(kBrass);
    // Built once for the pane and once for the clip that trims the two slanting gleams to it.
    const auto glass = [&] { ellipsePath(cr, 50, 38, 21, 25); };
    glass();
    p.body(rgb(186, 214, 236), 2.5);
    glass();
    cairo_save(cr);
    cairo_clip(cr);
    cairo_move_to(cr, 26, 44);
    cairo_line_to(cr, 54, 10);
    cairo_move_to(cr, 36, 52);
    cairo_line_to(cr, 64, 18);
    setColour(cr, withAlpha(p.c({1, 1, 1}), 0.7));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    circle(cr, 50, 70, 3.5);
    p.body(kRed, 2.0);
}

// ---- The antique shop ----

void candlestick(const Pen& p) {
    // The pan goes over the top of the stem, the candle stands on the pan, and the flame comes
    // last. Its wick ends at y = 0 + 14 + 3 = 17, inside the candle that starts at 14.
    cairo_t* cr = p.cr;
    lathePath(cr, 50, {{7, 36}, {6, 44}, {10, 52}, {6, 60}, {5, 70}, {9, 77}, {14, 85}, {28, 93}, {30, 98, true}});
    p.body(kBrass);
    ellipsePath(cr, 50, 37, 17, 5);
    p.body(kBrass, 3.0);
    roundedRectPath(cr, 43.5, 14, 13, 23, 2);
    p.body(kCream);
    flame(p, 50, 0, 14);
    p.glint(45, 64, 1.5, 7);
    p.glint(40, 88, 4, 2);
}

void musicBox(const Pen& p) {
    // The dancer is painted after the open lid and the red lining, so she stands before the
    // mirror, and the side and front of the box follow. Their shared depth goes 18 to the right
    // and 10 up.
    cairo_t* cr = p.cr;
    const Colour wood = rgb(150, 74, 44);
    // The lid standing open behind, lined with a mirror.
    closedPath(cr, {{26, 48}, {90, 48}, {94, 10}, {30, 10}});
    p.body(wood);
    closedPath(cr, {{32, 44}, {84, 44}, {88, 16}, {36, 16}});
    p.body(rgb(186, 214, 236), 2.5);
    closedPath(cr, {{8, 58}, {26, 48}, {90, 48}, {72, 58}});
    p.body(kRed, 3.0);
    // The little dancer on her spindle.
    cairo_move_to(cr, 50, 54);
    cairo_line_to(cr, 50, 42);
    p.inkLine(2.0);
    cairo_move_to(cr, 50, 34);
    cairo_line_to(cr, 50, 26);
    cairo_move_to(cr, 50, 30);
    cairo_line_to(cr, 43, 20);
    cairo_move_to(cr, 50, 30);
    cairo_line_to(cr, 57, 20);
    p.rod(kCream, 2.0);
    ellipsePath(cr, 50, 38, 9, 3.5);
    p.body(rgb(246, 170, 200), 2.0);
    circle(cr, 50, 22, 3.2);
    p.body(kCream, 2.0);
    closedPath(cr, {{72, 58}, {90, 48}, {90, 86}, {72, 96}});
    p.body(shade(wood, -0.3));
    roundedRectPath(cr, 8, 58, 64, 38, 2);
    p.body(wood);
    roundedRectPath(cr, 14, 64, 52, 26, 2);
    setColour(cr, kBrass);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The round and the tapering part of the keyhole are gathered in one path and filled together.
    circle(cr, 40, 74, 3);
    closedPath(cr, {{38.5, 75}, {41.5, 75}, {42.5, 82}, {37.5, 82}});
    p.flat(kBlack);
    // The winding key on its side.
    cairo_move_to(cr, 81, 72);
    cairo_line_to(cr, 96, 66);
    // The shaft starts at (81, 72), the exact middle of the slanted side, whose edges there are at
    // y = 53 and 91.
    p.rod(kBrass, 3.0);
    ellipsePath(cr, 96, 58, 4, 7);
    ellipsePath(cr, 96, 74, 4, 7);
    p.body(kBrass, 2.5);
}

void bust(const Pen& p) {
    // The plinth and its neck come first. The bust's flat lower edge, straight because both its
    // ends at y = 80 are sharp, is painted over the neck's top at 76.
    cairo_t* cr = p.cr;
    const Colour marble = rgb(230, 226, 218);
    const Colour plinth = rgb(96, 104, 100);
    roundedRectPath(cr, 28, 88, 44, 10, 2);
    p.body(plinth);
    closedPath(cr, {{40, 76}, {60, 76}, {64, 89}, {36, 89}});
    p.body(plinth, 3.0);
    // The head in profile, facing left, on its shoulders.
    smoothClosed(
        cr, {{62, 50},       {70, 38},       {70, 20}, {58, 6},        {42, 6},        {33, 14}, {31, 24}, {30, 28},
             {24, 36, true}, {29, 38, true}, {29, 41}, {27, 43},       {29, 45},       {29, 50}, {34, 53}, {41, 52},
             {42, 58, true}, {32, 62},       {24, 70}, {34, 80, true}, {66, 80, true}, {78, 70}, {72, 58}, {64, 54}});
    // The curls are painted one at a time after this, each over the last, so that their outlines
    // overlap and hide the smooth back of the head.
    p.body(marble);
    for (const auto& [x, y, r] : {std::array{46.0, 8.0, 6.0},
                                  {56.0, 7.0, 6.5},
                                  {65.0, 13.0, 6.0},
                                  {69.0, 23.0, 6.0},
                                  {68.0, 33.0, 5.5},
                                  {37.0, 12.0, 5.0}}) {
        circle(cr, x, y, r);
        p.body(marble, 2.2);
    }
    ellipsePath(cr, 57, 30, 3.5, 5);
    p.outline(2.2);
    cairo_move_to(cr, 33, 24);
    cairo_line_to(cr, 39, 24);
    cairo_move_to(cr, 42, 62);
    cairo_curve_to(cr, 48, 68, 58, 68, 64, 62);
    p.inkLine(2.2);
    p.glint(44, 30, 3, 5);
}

void urn(const Pen& p) {
    // The handles go first, so that the body covers their ends. The lid comes after the body and
    // is 2 units wider than it at y = 24, which makes it overhang.
    cairo_t* cr = p.cr;
    const Colour glaze = rgb(40, 120, 96);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 50 + side * 22, 28);
        cairo_curve_to(cr, 50 + side * 42, 24, 50 + side * 44, 42, 50 + side * 32, 48);
        p.rod(kBrass, 4.5);
    }
    roundedRectPath(cr, 28, 90, 44, 9, 2);
    p.body(kBrass, 3.0);
    lathePath(cr, 50, {{22, 24}, {30, 34}, {34, 50}, {30, 64}, {18, 74}, {8, 79}, {8, 84}, {18, 90, true}});
    p.body(glaze);
    lathePath(cr, 50, {{6, 10}, {15, 15}, {22, 20}, {24, 24, true}});
    p.body(glaze, 3.0);
    circle(cr, 50, 8, 5);
    p.body(kBrass, 3.0);
    for (const double y : {36.0, 62.0}) {
        // The half width of the body at each band's height, read off the profile by hand: it is 30
        // at y = 34 and 34 at y = 50, so about 31 at 36. A new profile or band needs new numbers
        // here.
        const double halfWidth = y < 50 ? 31.0 : 30.0;
        cairo_move_to(cr, 50 - halfWidth, y);
        cairo_curve_to(cr, 50 - halfWidth, y + 6, 50 + halfWidth, y + 6, 50 + halfWidth, y);
    }
    setColour(cr, kBrass);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    p.glint(30, 48, 3, 9);
}

// ---- The ballroom ----

void candelabra(const Pen& p) {
    // The arms start at the stem and are painted before it, so their inner ends are hidden.
    cairo_t* cr = p.cr;
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 50, 62);
        cairo_curve_to(cr, 50 + side * 20, 68, 50 + side * 36, 62, 50 + side * 34, 42);
        p.rod(kSilver, 5);
    }
    lathePath(cr, 50, {{6, 30}, {5, 40}, {9, 50}, {5, 58}, {5, 70}, {10, 80}, {26, 92}, {28, 98, true}});
    p.body(kSilver);
    for (const auto& [x, top] : {std::pair{16.0, 10.0}, {50.0, 0.0}, {84.0, 10.0}}) {
        // The cup's height follows from the flame's top. For the side candles 10 + 32 = 42, and
        // with x = 16 and 84 that is just where the arms end; moving the candles means moving the
        // arms too.
        const double cup = top + 32.0;
        // Runs to one unit below the cup's centre, so the cup painted next covers its foot. It
        // starts at top + 12, and the wick of the flame of 11 ends at top + 14, just inside it.
        roundedRectPath(cr, x - 5, top + 12, 10, 21, 2);
        p.body(kCream, 3.0);
        ellipsePath(cr, x, cup, 10, 3.5);
        p.body(kSilver, 3.0);
        flame(p, x, top, 11);
    }
    p.glint(45, 72, 1.5, 6);
}

void masqueradeMask(const Pen& p) {
    // The stick and the feathers are painted first; the mask then covers the top of the one and
    // the roots of the others.
    cairo_t* cr = p.cr;
    const Colour velvet = rgb(124, 44, 146);
    cairo_move_to(cr, 84, 60);
    cairo_line_to(cr, 94, 98);
    p.rod(kBrass, 4);
    // Feathers rising from one wing.
    for (const auto& [angle, colour] :
         {std::pair{-0.55, rgb(70, 40, 110)}, {-0.2, rgb(220, 180, 70)}, {0.15, velvet}}) {
        cairo_save(cr);
        // The feathers share one root at (20, 36) and differ only in angle and colour, the later
        // lying over the earlier. They are painted inside the turned frame, which has no scaling
        // to alter their line widths.
        cairo_translate(cr, 20, 36);
        cairo_rotate(cr, angle);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -12, -14, -8, -34, 0, -38);
        cairo_curve_to(cr, 8, -34, 12, -14, 0, 0);
        cairo_close_path(cr);
        p.body(colour, 2.2);
        cairo_move_to(cr, 0, -2);
        cairo_line_to(cr, 0, -34);
        p.inkLine(1.3);
        cairo_restore(cr);
    }
    const auto mask = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 42);
        cairo_curve_to(cr, 62, 30, 82, 28, 98, 22);
        cairo_curve_to(cr, 96, 42, 88, 60, 70, 62);
        cairo_curve_to(cr, 62, 63, 56, 58, 50, 56);
        cairo_curve_to(cr, 44, 58, 38, 63, 30, 62);
        cairo_curve_to(cr, 12, 60, 4, 42, 2, 22);
        cairo_curve_to(cr, 18, 28, 38, 30, 50, 42);
        cairo_close_path(cr);
    };
    mask();
    p.body(velvet);
    for (const double side : {-1.0, 1.0}) {
        // The eyes are mirrored by multiplying the offsets by side: the inner corners fall at x =
        // 58 and 42, the outer ones at 81 and 19.
        const double x = 50 + side * 19;
        cairo_new_path(cr);
        cairo_move_to(cr, x - side * 11, 48);
        cairo_curve_to(cr, x - side * 4, 38, x + side * 8, 38, x + side * 12, 44);
        cairo_curve_to(cr, x + side * 6, 52, x - side * 4, 53, x - side * 11, 48);
        cairo_close_path(cr);
        p.body(kBlack, 2.5);
    }
    for (const double x : {8.0, 92.0}) {
        circle(cr, x, 28, 3);
    }
    circle(cr, 50, 47, 3.2);
    p.body(rgb(120, 210, 230), 1.8);
    // The brass edge goes on after the eyes and the stones, on a fresh copy of the outline.
    mask();
    setColour(cr, kBrass);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void champagneBottle(const Pen& p) {
    // The foil is a plain wide shape that the clip cuts to the neck, so it follows the bottle's
    // profile without having one of its own.
    cairo_t* cr = p.cr;
    const auto bottle = [&] {
        lathePath(cr, 50, {{8, 4}, {9, 10}, {8.5, 14}, {9.5, 30}, {17, 46}, {21, 56}, {21, 96, true}});
    };
    bottle();
    p.body(rgb(30, 72, 46));
    bottle();
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 0);
    cairo_line_to(cr, 80, 0);
    cairo_line_to(cr, 80, 38);
    for (int scallop = 0; scallop < 6; ++scallop) {
        // Six scallops of 10 lead from x = 80 back to 20, under the starting corner, so the
        // closing line is upright.
        const double x = 80.0 - (scallop + 1) * 10.0;
        cairo_curve_to(cr, x + 7, 40, x + 3, 44, x, 40);
    }
    cairo_close_path(cr);
    p.body(kBrass, 2.5);
    cairo_restore(cr);
    ellipsePath(cr, 50, 4, 9, 3.5);
    p.body(kSilver, 2.0);
    roundedRectPath(cr, 30, 62, 40, 24, 2);
    p.body(kCream, 2.5);
    starPath(cr, 50, 74, 8, 3.5, 5);
    p.body(kBrass, 1.8);
    cairo_move_to(cr, 30, 90);
    cairo_line_to(cr, 70, 90);
    setColour(cr, kBrass);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    p.glint(36, 66, 2.5, 16);
}

void danceCardFan(const Pen& p) {
    // The cord and pencil go behind the sticks, the ribbon over them, and the rivet last, over the
    // narrow ends where the sticks meet.
    cairo_t* cr = p.cr;
    constexpr double kPivotX = 46.0;
    constexpr double kPivotY = 80.0;
    // The little pencil on its cord, hanging from the rivet.
    cairo_move_to(cr, kPivotX, kPivotY);
    cairo_curve_to(cr, 50, 96, 66, 96, 74, 86);
    p.rod(kRed, 1.6);
    cairo_move_to(cr, 74, 86);
    cairo_line_to(cr, 94, 70);
    p.rod(rgb(230, 190, 60), 3.5);
    closedPath(cr, {{94, 68}, {99, 66}, {96, 72}});
    p.flat(kBlack);
    constexpr int kSticks = 13;
    for (int stick = 0; stick < kSticks; ++stick) {
        // Spreads the sticks evenly from -1.3 to 1.3 radians, with the seventh upright at 0. The
        // product comes first so that the division is not between whole numbers. The step of about
        // 0.217 makes 13.4 units at radius 62, a little under a stick's width of 14, so neighbours
        // overlap.
        const double angle = -1.3 + 2.6 * stick / (kSticks - 1);
        cairo_save(cr);
        cairo_translate(cr, kPivotX, kPivotY);
        cairo_rotate(cr, angle);
        cairo_new_path(cr);
        cairo_move_to(cr, -2, 0);
        cairo_line_to(cr, 2, 0);
        cairo_line_to(cr, 7, -62);
        cairo_curve_to(cr, 6, -70, -6, -70, -7, -62);
        cairo_close_path(cr);
        p.body(kCream, 2.2);
        circle(cr, 0, -54, 1.6);
        p.flat(shade(kCream, -0.5));
        cairo_restore(cr);
    }
    // Angles count from the right, so up is -pi / 2. The spread of 1.32 goes just beyond the outer
    // sticks' centre lines at 1.3 and still ends on those sticks.
    cairo_arc(cr, kPivotX, kPivotY, 44, -kPi / 2 - 1.32, -kPi / 2 + 1.32);
    p.rod(rgb(230, 120, 160), 3.0);
    circle(cr, kPivotX, kPivotY, 5);
    p.body(kBrass, 2.5);
}

// The size is written out: an entry too many does not compile, but one too few would leave a blank
// entry at the end, so raise the number along with the list. Flame, orchidFlower and gardenGlove
// are parts of other drawings, take further arguments and have no entry.
constexpr std::array<OwnDrawing, 34> kDrawings{{
    {"ladle", ladle},
    {"grater", grater},
    {"colander", colander},
    {"pepper mill", pepperMill},
    {"jam jar", jamJar},
    {"cargo hook", cargoHook},
    {"coil of rope", coilOfRope},
    {"burlap sack", burlapSack},
    {"crowbar", crowbar},
    {"wooden crate", woodenCrate},
    {"chain", chain},
    {"watering can", wateringCan},
    {"terracotta pot", terracottaPot},
    {"potted orchid", pottedOrchid},
    {"seed packet", seedPacket},
    {"garden gloves", gardenGloves},
    {"corkscrew", corkscrew},
    {"demijohn", demijohn},
    {"wine crate", wineCrate},
    {"candle stub", candleStub},
    {"wine glass", wineGlass},
    {"comedy mask", comedyMask},
    {"powder puff", powderPuff},
    {"make-up brush", makeupBrush},
    {"spotlight", spotlight},
    {"hand mirror", handMirror},
    {"candlestick", candlestick},
    {"music box", musicBox},
    {"bust", bust},
    {"urn", urn},
    {"candelabra", candelabra},
    {"masquerade mask", masqueradeMask},
    {"champagne bottle", champagneBottle},
    {"dance card fan", danceCardFan},
}};

}  // namespace

// The table is a constant that lasts as long as the program, so the span stays valid and the
// caller has nothing to free.
std::span<const OwnDrawing> householdDrawings() { return kDrawings; }

}  // namespace assetgen::own
