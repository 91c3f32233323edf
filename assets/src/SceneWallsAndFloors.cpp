#include "assets/src/SceneParts.h"

#include <cmath>
#include <vector>

#include "assets/src/Paint.h"

namespace assetgen::scene {

namespace {

// ---------------------------------------------------------------------------------------------
// Walls. Each pattern paints over the wall's gradient with the wall's detail colour as the
// current source, unless it sets a colour of its own.

void wallGradient(Stage& s) {
    cairo_rectangle(s.cr, 0.0, 0.0, kWidth, s.floorY);
    Gradient gradient = Gradient::linear(0.0, 0.0, 0.0, s.floorY);
    gradient.stop(0.0, withAlpha(s.c(shade(s.place.wall, -0.12)), 1.0));
    gradient.stop(1.0, withAlpha(s.c(shade(s.place.wall, 0.04)), 1.0));
    cairo_set_source(s.cr, gradient.get());
    cairo_fill(s.cr);
}

void stripedWall(Stage& s) {
    for (double x = 0.0; x < kWidth; x += 48.0) {
        cairo_rectangle(s.cr, x, 0.0, 18.0, s.floorY);
    }
    cairo_fill(s.cr);
}

// Rows of pointed ovals, every other row shifted by half a step.
void damaskWall(Stage& s) {
    cairo_t* cr = s.cr;
    for (double y = 20.0; y < s.floorY; y += 60.0) {
        for (double x = (static_cast<int>(y / 60.0) % 2) * 40.0; x < kWidth + 40.0; x += 80.0) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, y - 20.0);
            cairo_curve_to(cr, x + 14.0, y - 6.0, x + 14.0, y + 6.0, x, y + 20.0);
            cairo_curve_to(cr, x - 14.0, y + 6.0, x - 14.0, y - 6.0, x, y - 20.0);
        }
    }
    cairo_fill(cr);
}

void tiledWall(Stage& s) {
    cairo_t* cr = s.cr;
    cairo_set_line_width(cr, 3.0);
    for (double y = 0.0; y < s.floorY; y += 40.0) {
        cairo_move_to(cr, 0.0, y);
        cairo_line_to(cr, kWidth, y);
    }
    for (double x = 0.0; x < kWidth; x += 40.0) {
        cairo_move_to(cr, x, 0.0);
        cairo_line_to(cr, x, s.floorY);
    }
    cairo_stroke(cr);
}

// The mortar lines, then bricks here and there in shades of the wall.
void brickWall(Stage& s) {
    cairo_t* cr = s.cr;
    cairo_set_line_width(cr, 3.0);
    for (double y = 0.0; y < s.floorY; y += 28.0) {
        cairo_move_to(cr, 0.0, y);
        cairo_line_to(cr, kWidth, y);
        const double offset = static_cast<int>(y / 28.0) % 2 == 0 ? 0.0 : 32.0;
        for (double x = offset; x < kWidth; x += 64.0) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 28.0);
        }
    }
    cairo_stroke(cr);
    for (int brick = 0; brick < 90; ++brick) {
        const double y = std::floor(s.u(0.0, s.floorY / 28.0)) * 28.0;
        const double offset = static_cast<int>(y / 28.0) % 2 == 0 ? 0.0 : 32.0;
        const double x = std::floor(s.u(0.0, 16.0)) * 64.0 + offset;
        cairo_rectangle(cr, x + 2.0, y + 2.0, 60.0, 24.0);
        setColour(cr, withAlpha(s.c(shade(s.place.wall, s.u(-0.25, 0.15))), 0.8));
        cairo_fill(cr);
    }
}

// A tall panel over a short one, all along the wall.
void panelledWall(Stage& s) {
    cairo_t* cr = s.cr;
    for (double x = 12.0; x < kWidth; x += 128.0) {
        roundedRectPath(cr, x, 30.0, 104.0, s.floorY - 170.0, 6.0);
        roundedRectPath(cr, x, s.floorY - 120.0, 104.0, 100.0, 6.0);
    }
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
}

// Courses of stones of random lengths.
void stoneWall(Stage& s) {
    for (double y = 0.0; y < s.floorY; y += 46.0) {
        double x = s.u(-40.0, 0.0);
        while (x < kWidth) {
            const double w = s.u(50.0, 110.0);
            roundedRectPath(s.cr, x + 2.0, y + 2.0, w - 4.0, 42.0, 10.0);
            solid(s, s.vary(s.place.wall, 0.05), 2.0);
            x += w;
        }
    }
}

// Faint round patches of the detail colour.
void plasterWall(Stage& s) {
    cairo_t* cr = s.cr;
    const Colour detail = s.c(s.place.wallDetail);
    for (int patch = 0; patch < 50; ++patch) {
        const double x = s.u(0.0, kWidth);
        const double y = s.u(0.0, s.floorY);
        cairo_arc(cr, x, y, s.u(20.0, 70.0), 0.0, 2.0 * kPi);
        setColour(cr, withAlpha(detail, 0.25));
        cairo_fill(cr);
    }
}

// Panes in wooden glazing bars, with slanting shines across them.
void glassWall(Stage& s) {
    cairo_t* cr = s.cr;
    cairo_set_line_width(cr, 7.0);
    setColour(cr, s.c(s.place.wood));
    for (double x = 0.0; x < kWidth; x += 96.0) {
        cairo_move_to(cr, x, 0.0);
        cairo_line_to(cr, x, s.floorY);
    }
    for (double y = 40.0; y < s.floorY; y += 110.0) {
        cairo_move_to(cr, 0.0, y);
        cairo_line_to(cr, kWidth, y);
    }
    cairo_stroke(cr);
    for (int shine = 0; shine < 12; ++shine) {
        const double x = s.u(0.0, kWidth);
        cairo_move_to(cr, x, 0.0);
        cairo_line_to(cr, x + 60.0, s.floorY);
        setColour(cr, withAlpha(colours::kWhite, 0.12));
        cairo_set_line_width(cr, s.u(8.0, 30.0));
        cairo_stroke(cr);
    }
}

// Upright boards with knots in them.
void plankWall(Stage& s) {
    cairo_t* cr = s.cr;
    cairo_set_line_width(cr, 3.0);
    for (double x = 0.0; x < kWidth; x += 44.0) {
        cairo_move_to(cr, x, 0.0);
        cairo_line_to(cr, x, s.floorY);
    }
    cairo_stroke(cr);
    for (int knot = 0; knot < 40; ++knot) {
        cairo_save(cr);
        cairo_translate(cr, s.u(0.0, kWidth), s.u(0.0, s.floorY));
        cairo_scale(cr, 4.0, 9.0);
        cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
        cairo_restore(cr);
        setColour(cr, withAlpha(s.c(shade(s.place.wallDetail, -0.3)), 0.7));
        cairo_fill(cr);
    }
}

void wallPattern(Stage& s, WallPattern pattern) {
    switch (pattern) {
        case WallPattern::Stripes: stripedWall(s); break;
        case WallPattern::Damask: damaskWall(s); break;
        case WallPattern::Tiles: tiledWall(s); break;
        case WallPattern::Bricks: brickWall(s); break;
        case WallPattern::Panels: panelledWall(s); break;
        case WallPattern::Stone: stoneWall(s); break;
        case WallPattern::Plaster: plasterWall(s); break;
        case WallPattern::Glass: glassWall(s); break;
        case WallPattern::Planks: plankWall(s); break;
    }
}

void skirting(Stage& s) {
    cairo_rectangle(s.cr, 0.0, s.floorY - 18.0, kWidth, 18.0);
    solid(s, s.place.wood, 2.0);
}

// ---------------------------------------------------------------------------------------------
// Floors.

// The floor seen from the front: lines on it that run away from the eye meet at a vanishing
// point 420 pixels above the horizon, in the middle of the scene.
struct FloorView {
    double horizon;
    double vanishY;

    explicit FloorView(double floorY) : horizon(floorY), vanishY(floorY - 420.0) {}

    // Where the line from the vanishing point through x on the horizon is at height y.
    double xAt(double x, double y) const { return 512.0 + (x - 512.0) * (y - vanishY) / (horizon - vanishY); }

    // The heights of lines across the floor, from the horizon down: each gap 1.35 times the one
    // above it, the first `first` pixels deep.
    std::vector<double> rows(double first) const {
        std::vector<double> ys;
        for (double gap = first, y = horizon; y < kHeight; y += gap, gap *= 1.35) {
            ys.push_back(y);
        }
        return ys;
    }
};

void floorGradient(Stage& s, const FloorView& view) {
    cairo_rectangle(s.cr, 0.0, view.horizon, kWidth, kHeight - view.horizon);
    Gradient gradient = Gradient::linear(0.0, view.horizon, 0.0, kHeight);
    gradient.stop(0.0, withAlpha(s.c(shade(s.place.floor, -0.2)), 1.0));
    gradient.stop(1.0, withAlpha(s.c(shade(s.place.floor, 0.08)), 1.0));
    cairo_set_source(s.cr, gradient.get());
    cairo_fill(s.cr);
}

// The colour of the joints between boards, tiles and slabs.
Colour jointColour(Stage& s) { return s.c(shade(s.place.floor, -0.4)); }

// Adds the joints that run away from the eye, `spacing` apart on the horizon, to the path.
void recedingJoints(cairo_t* cr, const FloorView& view, double spacing) {
    for (double x = -1200.0; x < kWidth + 1200.0; x += spacing) {
        cairo_move_to(cr, x, view.horizon);
        cairo_line_to(cr, view.xAt(x, kHeight), kHeight);
    }
}

// Adds the joints across the floor to the path, the first `first` pixels below the horizon.
void crossJoints(cairo_t* cr, const FloorView& view, double first) {
    for (const double y : view.rows(first)) {
        cairo_move_to(cr, 0.0, y);
        cairo_line_to(cr, kWidth, y);
    }
}

// Boards running away from the eye, with short seams where one board ends and the next begins.
void plankFloor(Stage& s, const FloorView& view) {
    cairo_t* cr = s.cr;
    setColour(cr, jointColour(s));
    cairo_set_line_width(cr, 2.5);
    recedingJoints(cr, view, 56.0);
    cairo_stroke(cr);
    for (int seam = 0; seam < 60; ++seam) {
        const double y = s.u(view.horizon + 4.0, kHeight);
        const double x = s.u(0.0, kWidth);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 6.0 + (y - view.horizon) * 0.05);
    }
    setColour(cr, jointColour(s));
    cairo_stroke(cr);
}

// The joints of a floor laid in a grid: lines receding `spacing` pixels apart, crossed by joints
// the first of which is `firstRow` pixels below the horizon.
void jointGrid(Stage& s, const FloorView& view, double spacing, double firstRow) {
    cairo_t* cr = s.cr;
    setColour(cr, jointColour(s));
    cairo_set_line_width(cr, 2.5);
    recedingJoints(cr, view, spacing);
    crossJoints(cr, view, firstRow);
    cairo_stroke(cr);
}

void tiledFloor(Stage& s, const FloorView& view) { jointGrid(s, view, 70.0, 14.0); }

// Large slabs with dark stains on them.
void concreteFloor(Stage& s, const FloorView& view) {
    jointGrid(s, view, 160.0, 40.0);
    for (int stain = 0; stain < 14; ++stain) {
        contactShadow(s, s.u(0.0, kWidth), s.u(view.horizon + 20.0, kHeight), s.u(30.0, 90.0), s.u(8.0, 20.0), 0.18);
    }
}

// Every other tile of the tiled floor's grid filled in the wall's detail colour.
void checkerFloor(Stage& s, const FloorView& view) {
    cairo_t* cr = s.cr;
    const std::vector<double> ys = view.rows(14.0);
    for (std::size_t row = 0; row < ys.size(); ++row) {
        const double y0 = ys[row];
        const double y1 = row + 1 < ys.size() ? ys[row + 1] : kHeight;
        int column = 0;
        for (double x = -1200.0; x < kWidth + 1200.0; x += 70.0, ++column) {
            if ((column + static_cast<int>(row)) % 2 != 0) {
                continue;
            }
            cairo_move_to(cr, view.xAt(x, y0), y0);
            cairo_line_to(cr, view.xAt(x + 70.0, y0), y0);
            cairo_line_to(cr, view.xAt(x + 70.0, y1), y1);
            cairo_line_to(cr, view.xAt(x, y1), y1);
            cairo_close_path(cr);
        }
    }
    setColour(cr, withAlpha(s.c(s.place.wallDetail), 0.75));
    cairo_fill(cr);
}

// Rows of oval stones, each row deeper than the one behind it.
void cobbledFloor(Stage& s, const FloorView& view) {
    cairo_t* cr = s.cr;
    for (double y = view.horizon + 6.0, h = 12.0; y < kHeight + 20.0; y += h, h *= 1.12) {
        for (double x = s.u(-30.0, 0.0); x < kWidth + 30.0;) {
            const double w = h * s.u(1.4, 2.2);
            cairo_save(cr);
            cairo_translate(cr, x + w / 2.0, y);
            cairo_scale(cr, w / 2.0 - 2.0, h / 2.0 - 1.5);
            cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
            cairo_restore(cr);
            solid(s, s.vary(s.place.floor, 0.06), 1.5);
            x += w;
        }
    }
}

// Soft bands of the place's second accent across the floor.
void carpetFloor(Stage& s, const FloorView& view) {
    cairo_t* cr = s.cr;
    setColour(cr, withAlpha(s.c(s.place.accent2), 0.35));
    cairo_set_line_width(cr, 6.0);
    for (const double y : view.rows(30.0)) {
        cairo_move_to(cr, 0.0, y + 10.0);
        cairo_line_to(cr, kWidth, y + 10.0);
    }
    cairo_stroke(cr);
}

void floorPattern(Stage& s, const FloorView& view, FloorPattern pattern) {
    switch (pattern) {
        case FloorPattern::Planks: plankFloor(s, view); break;
        case FloorPattern::Checker: checkerFloor(s, view); break;
        case FloorPattern::Tiles: tiledFloor(s, view); break;
        case FloorPattern::Cobbles: cobbledFloor(s, view); break;
        case FloorPattern::Carpet: carpetFloor(s, view); break;
        case FloorPattern::Concrete: concreteFloor(s, view); break;
    }
}

}  // namespace

void wall(Stage& s, WallPattern pattern) {
    wallGradient(s);
    setColour(s.cr, s.c(s.place.wallDetail));
    wallPattern(s, pattern);
    skirting(s);
}

void floor(Stage& s, FloorPattern pattern) {
    const FloorView view(s.floorY);
    floorGradient(s, view);
    floorPattern(s, view, pattern);
    // The line where the wall meets the floor.
    cairo_move_to(s.cr, 0.0, view.horizon);
    cairo_line_to(s.cr, kWidth, view.horizon);
    inkStroke(s, 3.0);
}

}  // namespace assetgen::scene
