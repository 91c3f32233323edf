/*
 * Paints whole rooms back to front on a Cairo canvas. For a crime scene, a Stage is filled from
 * the case's place, one furnisher chosen by the place's kind paints the walls, floor and
 * furniture, clutter() scatters catalogue items, and lighting() tints the result. Furniture
 * helpers record the flat tops they paint in the Stage's surfaces, and clutter() later picks its
 * resting places from that list. The random choices share the Stage's one generator, so an extra
 * draw anywhere shifts what is painted after it. The office backdrop uses the same helpers with
 * its own place, but gets no clutter.
 */
#include "assets/src/SceneArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "assets/src/Catalogue.h"
#include "assets/src/Paint.h"
#include "assets/src/Places.h"
#include "assets/src/Prng.h"

namespace assetgen {

namespace {

// The picture's size in pixels. The horizontal centre is written as a plain 512 in the floor's
// perspective, the vignette and many furniture positions, so those have to follow if the width
// changes.
constexpr double kWidth = 1024.0;
constexpr double kHeight = 768.0;
// A line width in pixels, not to be confused with the colour colours::kInk. It is the default
// outline of solid().
constexpr double kInk = 3.0;

// A flat top things can stand on: shelves, tables, the floor's front edge.
struct Surface {
    // y grows downwards, as usual in Cairo, so a smaller value is a higher shelf. x0 to x1 is the
    // stretch on which an item may stand.
    double x0;
    double x1;
    double y;
};

// Everything one scene's painting shares.
struct Stage {
    // The canvas and the place are held by reference and must outlive the Stage. Stages are built
    // by listing the values in this order, so moving a field means changing both places that build
    // one.
    Canvas& canvas;
    cairo_t* cr;
    const Place& place;
    Prng prng;
    // The line where wall meets floor. wall() and floor() read it when called, so a furnisher that
    // wants another height has to set it first, as alley() does. clutter() reads it once more
    // after the furnisher has finished.
    double floorY;
    // Catalogue numbers that clutter() must leave out, so that no second copy of a hidden object
    // turns up in the scene.
    std::array<int, 10> hidden;
    // Filled in painting order. clutter() picks by index, so adding a surface or moving one
    // changes where items land.
    std::vector<Surface> surfaces;

    // Apply it once per colour. solid(), flat() and rect() call it themselves and want unlit
    // colours; code that sets a Cairo source directly has to call it, or the colour stays as
    // written.
    Colour c(Colour base) const { return lit(place.light, base); }
    double u(double low, double high) { return prng.uniform(low, high); }
    // Shifts the three channels independently, at the cost of three draws, and keeps the alpha.
    // The braces guarantee that red is drawn before green and green before blue. The clamp matters
    // near the ends: 0.98 + 0.05 becomes 1.0, not 1.03.
    Colour vary(Colour base, double amount) {
        return {std::clamp(base.r + u(-amount, amount), 0.0, 1.0), std::clamp(base.g + u(-amount, amount), 0.0, 1.0),
                std::clamp(base.b + u(-amount, amount), 0.0, 1.0), base.a};
    }
};

// Fills the current path top-lit and outlines it in the scene's ink.
void solid(Stage& s, Colour base, double line = kInk) {
    // The box has to be taken while the path still exists, since painting uses it up. The gradient
    // runs from the top left corner to the bottom, leaning right by 30% of the width: a box 100
    // wide and 200 high is shaded from (0, 0) to (30, 200).
    const PathBox box = pathBox(s.cr);
    Gradient shading = Gradient::linear(box.x0, box.y0, box.x0 + (box.x1 - box.x0) * 0.3, box.y1);
    // Lightening and darkening happen before the scene's light is applied, so both ends of the
    // gradient carry the same tint.
    shading.stop(0.0, s.c(shade(base, 0.16))).stop(1.0, s.c(shade(base, -0.22)));
    fillOutlined(s.cr, shading, s.place.light.ink, line);
}

// Fills without an outline, for details inside a shape that has been outlined already. The fill
// clears the path, so the next shape starts afresh.
void flat(Stage& s, Colour base) {
    setColour(s.cr, s.c(base));
    cairo_fill(s.cr);
}

// Strokes whatever path has been collected and clears it. The round cap and the width stay set in
// the context afterwards; a later stroke that needs others has to set them itself.
void inkStroke(Stage& s, double width, double alpha = 1.0) {
    setColour(s.cr, withAlpha(s.place.light.ink, alpha));
    cairo_set_line_width(s.cr, width);
    cairo_set_line_cap(s.cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(s.cr);
}

void rect(Stage& s, double x, double y, double w, double h, Colour base, double radius = 3.0) {
    roundedRectPath(s.cr, x, y, w, h, radius);
    solid(s, base);
}

// A soft shadow on the floor or wall under a thing.
void contactShadow(Stage& s, double cx, double cy, double rx, double ry, double strength = 0.45) {
    // A unit circle is stretched to rx by ry, and its radial gradient stretches with it, so the
    // fade reaches zero at the rim of the ellipse in every direction. Both radii must be non-zero,
    // as Cairo cannot work with a scale of 0. The restore keeps the stretch from reaching later
    // drawing.
    cairo_save(s.cr);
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

// Call it before painting the object. The copy is moved 8 pixels right and 10 down, so the object
// then covers it except for a strip along the right and bottom edges.
void dropShadowRect(Stage& s, double x, double y, double w, double h) {
    roundedRectPath(s.cr, x + 8.0, y + 10.0, w, h, 6.0);
    setColour(s.cr, withAlpha(s.place.light.ink, 0.28));
    cairo_fill(s.cr);
}

// ---------------------------------------------------------------------------------------------
// Walls and floors.

enum class WallPattern { Stripes, Damask, Tiles, Bricks, Panels, Stone, Plaster, Glass, Planks };
// Planks, Tiles and Concrete share one drawing branch and differ in line spacing and in what is
// added to the lines; the other three have branches of their own.
enum class FloorPattern { Planks, Checker, Tiles, Cobbles, Carpet, Concrete };

// Covers the full width down to floorY, so whatever was painted there before is lost unless the
// caller has set a clip. The base gradient comes first, then the pattern, then the skirting.
void wall(Stage& s, WallPattern pattern) {
    cairo_t* cr = s.cr;
    const Place& p = s.place;
    cairo_rectangle(cr, 0.0, 0.0, kWidth, s.floorY);
    Gradient gradient = Gradient::linear(0.0, 0.0, 0.0, s.floorY);
    // The alpha is forced to 1 so that nothing already on the canvas shows through the wall.
    gradient.stop(0.0, withAlpha(s.c(shade(p.wall, -0.12)), 1.0));
    gradient.stop(1.0, withAlpha(s.c(shade(p.wall, 0.04)), 1.0));
    cairo_set_source(cr, gradient.get());
    cairo_fill(cr);
    const Colour detail = s.c(p.wallDetail);
    setColour(cr, detail);
    switch (pattern) {
    case WallPattern::Stripes:
        for (double x = 0.0; x < kWidth; x += 48.0) {
            cairo_rectangle(cr, x, 0.0, 18.0, s.floorY);
        }
        cairo_fill(cr);
        break;
    case WallPattern::Damask:
        for (double y = 20.0; y < s.floorY; y += 60.0) {
            // Odd rows start 40 pixels in, half the spacing of 80, which staggers the motif. The
            // rows lie at y = 20, 80, 140 and so on, and the truncated y / 60 numbers them 0, 1,
            // 2.
            for (double x = (static_cast<int>(y / 60.0) % 2) * 40.0; x < kWidth + 40.0; x += 80.0) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, x, y - 20.0);
                cairo_curve_to(cr, x + 14.0, y - 6.0, x + 14.0, y + 6.0, x, y + 20.0);
                cairo_curve_to(cr, x - 14.0, y + 6.0, x - 14.0, y - 6.0, x, y - 20.0);
            }
        }
        cairo_fill(cr);
        break;
    case WallPattern::Tiles:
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
        break;
    case WallPattern::Bricks:
        cairo_set_line_width(cr, 3.0);
        for (double y = 0.0; y < s.floorY; y += 28.0) {
            cairo_move_to(cr, 0.0, y);
            cairo_line_to(cr, kWidth, y);
            // Every second course is shifted by half a brick. At y = 28 the course number is 1, so
            // the upright joints start at 32 instead of 0.
            const double offset = static_cast<int>(y / 28.0) % 2 == 0 ? 0.0 : 32.0;
            for (double x = offset; x < kWidth; x += 64.0) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 28.0);
            }
        }
        cairo_stroke(cr);
        for (int brick = 0; brick < 90; ++brick) {
            // Rounding down snaps the random position to the brick grid, with the same half-brick
            // shift as the joints. With floorY 500 the draw covers 0 to 17.86, which gives courses
            // 0 to 17. The tinted brick is inset by 2 pixels to leave the joint visible, and one
            // picked twice is simply tinted again.
            const double y = std::floor(s.u(0.0, s.floorY / 28.0)) * 28.0;
            const double offset = static_cast<int>(y / 28.0) % 2 == 0 ? 0.0 : 32.0;
            const double x = std::floor(s.u(0.0, 16.0)) * 64.0 + offset;
            cairo_rectangle(cr, x + 2.0, y + 2.0, 60.0, 24.0);
            setColour(cr, withAlpha(s.c(shade(p.wall, s.u(-0.25, 0.15))), 0.8));
            cairo_fill(cr);
        }
        break;
    case WallPattern::Panels:
        for (double x = 12.0; x < kWidth; x += 128.0) {
            // The upper panel ends 140 pixels above the floor and the lower one starts 120 above
            // it, which leaves a rail of 20 between them. With floorY 500 they span 30 to 360 and
            // 380 to 480, just clear of the skirting at 482.
            roundedRectPath(cr, x, 30.0, 104.0, s.floorY - 170.0, 6.0);
            roundedRectPath(cr, x, s.floorY - 120.0, 104.0, 100.0, 6.0);
        }
        cairo_set_line_width(cr, 5.0);
        cairo_stroke(cr);
        break;
    case WallPattern::Stone:
        for (double y = 0.0; y < s.floorY; y += 46.0) {
            // Starting up to 40 pixels outside the picture keeps the first joints of the rows from
            // lining up. Stones are then laid until one passes the right edge, so the number of
            // draws differs from row to row.
            double x = s.u(-40.0, 0.0);
            while (x < kWidth) {
                const double w = s.u(50.0, 110.0);
                roundedRectPath(cr, x + 2.0, y + 2.0, w - 4.0, 42.0, 10.0);
                solid(s, s.vary(p.wall, 0.05), 2.0);
                x += w;
            }
        }
        break;
    case WallPattern::Plaster:
        for (int crack = 0; crack < 50; ++crack) {
            const double x = s.u(0.0, kWidth);
            const double y = s.u(0.0, s.floorY);
            // Blotches at a quarter opacity are filled one by one, so where they overlap the wall
            // grows darker or lighter by degrees.
            cairo_arc(cr, x, y, s.u(20.0, 70.0), 0.0, 2.0 * kPi);
            setColour(cr, withAlpha(detail, 0.25));
            cairo_fill(cr);
        }
        break;
    case WallPattern::Glass:
        cairo_set_line_width(cr, 7.0);
        // The panes are just the base gradient; what gets painted here is the frame of bars, in
        // the wood colour instead of the wall detail set above.
        setColour(cr, s.c(p.wood));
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
            // The width belongs to the whole stroke, so streaks of different widths have to be
            // stroked separately.
            cairo_set_line_width(cr, s.u(8.0, 30.0));
            cairo_stroke(cr);
        }
        break;
    case WallPattern::Planks:
        cairo_set_line_width(cr, 3.0);
        for (double x = 0.0; x < kWidth; x += 44.0) {
            cairo_move_to(cr, x, 0.0);
            cairo_line_to(cr, x, s.floorY);
        }
        cairo_stroke(cr);
        for (int knot = 0; knot < 40; ++knot) {
            // The restore comes before the fill: Cairo keeps the finished path, and the 4 by 9
            // scale affects nothing that follows.
            cairo_save(cr);
            cairo_translate(cr, s.u(0.0, kWidth), s.u(0.0, s.floorY));
            cairo_scale(cr, 4.0, 9.0);
            cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
            cairo_restore(cr);
            setColour(cr, withAlpha(s.c(shade(p.wallDetail, -0.3)), 0.7));
            cairo_fill(cr);
        }
        break;
    }
    // The skirting along the floor.
    cairo_rectangle(cr, 0.0, s.floorY - 18.0, kWidth, 18.0);
    // Painted last so that it hides the uneven lower ends of the patterns. What still hangs below
    // floorY, such as a stone course starting at 460 and ending at 504, is covered by floor()
    // afterwards.
    solid(s, p.wood, 2.0);
}

void floor(Stage& s, FloorPattern pattern) {
    cairo_t* cr = s.cr;
    const Place& p = s.place;
    const double horizon = s.floorY;
    // The vanishing point sits 420 pixels above the horizon line at x = 512. With the horizon at
    // 500 it lies at y = 80, so distances from the centre grow by (768 - 80) / 420, about 1.64,
    // from the horizon to the bottom edge.
    const double vanishY = horizon - 420.0;
    cairo_rectangle(cr, 0.0, horizon, kWidth, kHeight - horizon);
    Gradient gradient = Gradient::linear(0.0, horizon, 0.0, kHeight);
    gradient.stop(0.0, withAlpha(s.c(shade(p.floor, -0.2)), 1.0));
    gradient.stop(1.0, withAlpha(s.c(shade(p.floor, 0.08)), 1.0));
    cairo_set_source(cr, gradient.get());
    cairo_fill(cr);
    // Where a line from the vanishing point through x on the horizon meets the bottom edge.
    const auto atBottom = [&](double x) { return 512.0 + (x - 512.0) * (kHeight - vanishY) / (horizon - vanishY); };
    // Lists the heights of the cross lines, with gaps that grow by 35% to suggest depth. Starting
    // at horizon 500 with a gap of 14 the list is 500, 514, 532.9, 558.4, 592.9, 639.4 and 702.1;
    // the next would be 786.9, below the picture, and is left out.
    const auto rows = [&](double first) {
        std::vector<double> ys;
        for (double gap = first, y = horizon; y < kHeight; y += gap, gap *= 1.35) {
            ys.push_back(y);
        }
        return ys;
    };
    const Colour line = s.c(shade(p.floor, -0.4));
    switch (pattern) {
    case FloorPattern::Planks:
    case FloorPattern::Tiles:
    case FloorPattern::Concrete: {
        // The spacing is measured along the horizon; the perspective widens it towards the viewer.
        const double spacing = pattern == FloorPattern::Planks ? 56.0 : pattern == FloorPattern::Tiles ? 70.0 : 160.0;
        setColour(cr, line);
        cairo_set_line_width(cr, 2.5);
        for (double x = -1200.0; x < kWidth + 1200.0; x += spacing) {
            cairo_move_to(cr, x, horizon);
            cairo_line_to(cr, atBottom(x), kHeight);
        }
        if (pattern != FloorPattern::Planks) {
            for (const double y : rows(pattern == FloorPattern::Tiles ? 14.0 : 40.0)) {
                cairo_move_to(cr, 0.0, y);
                cairo_line_to(cr, kWidth, y);
            }
        }
        cairo_stroke(cr);
        if (pattern == FloorPattern::Planks) {
            // Boards have no cross lines, only scattered end joints. A joint grows with its
            // distance from the horizon: 200 pixels below it the length is 6 + 10 = 16.
            for (int seam = 0; seam < 60; ++seam) {
                const double y = s.u(horizon + 4.0, kHeight);
                const double x = s.u(0.0, kWidth);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + 6.0 + (y - horizon) * 0.05);
            }
            setColour(cr, line);
            cairo_stroke(cr);
        } else if (pattern == FloorPattern::Concrete) {
            for (int stain = 0; stain < 14; ++stain) {
                // Borrowed from the furniture: a faint, flat ink ellipse passes for a stain as
                // well as for a shadow.
                contactShadow(s, s.u(0.0, kWidth), s.u(horizon + 20.0, kHeight), s.u(30.0, 90.0), s.u(8.0, 20.0), 0.18);
            }
        }
        break;
    }
    case FloorPattern::Checker: {
        const std::vector<double> ys = rows(14.0);
        // The condition amounts to row < ys.size(), so the last row is included. It has no
        // successor in the list and is closed at the picture's bottom edge instead.
        for (std::size_t row = 0; row + 1 < ys.size() + 1; ++row) {
            const double y0 = ys[row];
            const double y1 = row + 1 < ys.size() ? ys[row + 1] : kHeight;
            // The same perspective as atBottom, but for any height, so that a tile's lower corners
            // meet the upper corners of the tile in the next row.
            const auto at = [&](double x, double y) {
                return 512.0 + (x - 512.0) * (y - vanishY) / (horizon - vanishY);
            };
            int column = 0;
            for (double x = -1200.0; x < kWidth + 1200.0; x += 70.0, ++column) {
                // Tiles whose column and row add up to an odd number are left as bare floor. The
                // column still advances, because the loop header counts it.
                if ((column + static_cast<int>(row)) % 2 != 0) {
                    continue;
                }
                cairo_move_to(cr, at(x, y0), y0);
                cairo_line_to(cr, at(x + 70.0, y0), y0);
                cairo_line_to(cr, at(x + 70.0, y1), y1);
                cairo_line_to(cr, at(x, y1), y1);
                cairo_close_path(cr);
            }
        }
        // The tiles share one fill at 75% opacity, which lets the floor's light-to-dark gradient
        // show through them.
        setColour(cr, withAlpha(s.c(p.wallDetail), 0.75));
        cairo_fill(cr);
        break;
    }
    case FloorPattern::Cobbles:
        // Rows grow by 12% in height as they come nearer, and a stone is 1.4 to 2.2 times as wide
        // as its row is high. The loop runs 20 pixels past the bottom edge so that half stones
        // close the picture there.
        for (double y = horizon + 6.0, h = 12.0; y < kHeight + 20.0; y += h, h *= 1.12) {
            for (double x = s.u(-30.0, 0.0); x < kWidth + 30.0;) {
                const double w = h * s.u(1.4, 2.2);
                cairo_save(cr);
                cairo_translate(cr, x + w / 2.0, y);
                cairo_scale(cr, w / 2.0 - 2.0, h / 2.0 - 1.5);
                cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
                // Undoing the scale before solid() gives the outline an even width; stroked inside
                // it, the line would be stretched with the stone.
                cairo_restore(cr);
                solid(s, s.vary(p.floor, 0.06), 1.5);
                x += w;
            }
        }
        break;
    case FloorPattern::Carpet:
        setColour(cr, withAlpha(s.c(p.accent2), 0.35));
        cairo_set_line_width(cr, 6.0);
        // The same widening rows as the tiled floors, moved 10 pixels down so that the first band
        // does not touch the wall.
        for (const double y : rows(30.0)) {
            cairo_move_to(cr, 0.0, y + 10.0);
            cairo_line_to(cr, kWidth, y + 10.0);
        }
        cairo_stroke(cr);
        break;
    }
    // Drawn after the pattern so that the joint between wall and floor stays a clean line.
    cairo_move_to(cr, 0.0, horizon);
    cairo_line_to(cr, kWidth, horizon);
    inkStroke(s, 3.0);
}

// ---------------------------------------------------------------------------------------------
// Furniture.

void nightWindow(Stage& s, double x, double y, double w, double h, bool blinds) {
    cairo_t* cr = s.cr;
    dropShadowRect(s, x - 10.0, y - 10.0, w + 20.0, h + 20.0);
    rect(s, x - 12.0, y - 12.0, w + 24.0, h + 24.0, s.place.wood);
    cairo_rectangle(cr, x, y, w, h);
    Gradient sky = Gradient::linear(0.0, y, 0.0, y + h);
    // The sky, the moon, the roofs and their lit windows bypass s.c(), so the night outside looks
    // the same in every place, while the frame and the blinds take the room's light.
    sky.stop(0.0, {0.06, 0.08, 0.20}).stop(1.0, {0.22, 0.20, 0.38});
    cairo_set_source(cr, sky.get());
    cairo_fill(cr);
    // The clip holds moon, houses and blinds inside the pane. The row of houses needs it: it
    // begins 10 pixels left of the glass and the last house may run past the right side.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_arc(cr, x + w * 0.75, y + h * 0.22, std::min(w, h) * 0.1, 0.0, 2.0 * kPi);
    setColour(cr, {0.98, 0.95, 0.80});
    cairo_fill(cr);
    // Rooftops and lit windows of the town outside.
    for (double bx = x - 10.0; bx < x + w;) {
        const double bw = s.u(30.0, 70.0);
        const double bh = s.u(h * 0.25, h * 0.6);
        cairo_rectangle(cr, bx, y + h - bh, bw, bh);
        setColour(cr, {0.08, 0.07, 0.12});
        cairo_fill(cr);
        for (double wy = y + h - bh + 8.0; wy < y + h - 6.0; wy += 16.0) {
            for (double wx = bx + 6.0; wx < bx + bw - 8.0; wx += 14.0) {
                // About a third of the window positions are lit. They are gathered in one path and
                // filled after the loop; a house with none lit just fills an empty path.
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
    // Keeping the path lets the thin ink line follow the middle of the same wooden bars without
    // building them again.
    cairo_stroke_preserve(cr);
    inkStroke(s, 1.5);
    // The sill is the lower edge of the outer frame, which reaches 12 pixels beyond the glass.
    s.surfaces.push_back({x - 12.0, x + w + 12.0, y + h + 12.0});
}

void curtain(Stage& s, double x, double y, double w, double h, Colour colour) {
    cairo_t* cr = s.cr;
    // One fold for each full 26 pixels of width, but at least two so that light and dark can
    // alternate. A width of 80 gives 3 folds; the jazz club's 1024 gives 39.
    const int folds = std::max(2, static_cast<int>(w / 26.0));
    for (int fold = 0; fold < folds; ++fold) {
        const double fx = x + w * fold / folds;
        const double fw = w / folds;
        cairo_new_path(cr);
        cairo_move_to(cr, fx, y);
        cairo_line_to(cr, fx + fw, y);
        // Both sides of a fold swing in and out on the way down, and the hem is 2 pixels wider on
        // either side, so neighbouring folds overlap there instead of leaving gaps.
        cairo_curve_to(cr, fx + fw + 4.0, y + h * 0.5, fx + fw - 4.0, y + h * 0.8, fx + fw + 2.0, y + h);
        cairo_line_to(cr, fx - 2.0, y + h);
        cairo_curve_to(cr, fx + 4.0, y + h * 0.8, fx - 4.0, y + h * 0.5, fx, y);
        cairo_close_path(cr);
        solid(s, shade(colour, fold % 2 == 0 ? 0.06 : -0.1), 2.0);
    }
    // The rail is painted last, to cover the straight upper edges of the folds.
    rect(s, x - 8.0, y - 10.0, w + 16.0, 14.0, s.place.wood, 6.0);
}

void books(Stage& s, double x0, double x1, double shelfY, double maxHeight) {
    cairo_t* cr = s.cr;
    const Place& p = s.place;
    // The number of colours here is tied to the 0 to 4 drawn below for the index.
    const std::array<Colour, 5> palette{p.accent, p.accent2, shade(p.wood, 0.2), shade(p.accent, -0.3),
                                        mix(p.wall, colours::kPaper, 0.5)};
    double x = x0 + 2.0;
    while (x < x1 - 8.0) {
        // The last book is narrowed to end 2 pixels short of x1. As the loop stops within 8 pixels
        // of x1, what is left for it is still more than 6 wide, so the position moves on in each
        // round and the loop ends.
        const double w = std::min(s.u(8.0, 20.0), x1 - x - 2.0);
        if (s.u(0.0, 1.0) < 0.08) {
            x += w;  // a gap
            continue;
        }
        const double h = maxHeight * s.u(0.62, 0.98);
        const Colour colour = s.vary(palette[static_cast<std::size_t>(s.prng.between(0, 4))], 0.06);
        // The book's height becomes its length when it lies down, so it has to be checked against
        // the space left. One that would not fit is stood upright instead.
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

void bookshelf(Stage& s, double x, double y, double w, double h, int rows, double fill = 1.0) {
    dropShadowRect(s, x, y, w, h);
    rect(s, x, y, w, h, s.place.wood);
    roundedRectPath(s.cr, x + 10.0, y + 10.0, w - 20.0, h - 20.0, 2.0);
    flat(s, shade(s.place.wood, -0.45));
    // rows must not be 0. The office's shelf, 390 high with 5 rows, gets (390 - 20) / 5 = 74 per
    // row and books of at most 60.
    const double rowHeight = (h - 20.0) / rows;
    for (int row = 1; row <= rows; ++row) {
        const double shelfY = y + 10.0 + row * rowHeight;
        // fill is the chance of a row holding books. The draw is below 1, so the default of 1.0
        // fills all rows; at 0.7 about three in ten stay bare.
        if (s.u(0.0, 1.0) < fill) {
            // Books end somewhere between half and nearly the full width, leaving room on the
            // board. Their feet are at shelfY - 6, the height of the board's top and of the
            // surface recorded below.
            books(s, x + 10.0, x + w * s.u(0.5, 0.95) - 10.0, shelfY - 6.0, rowHeight - 14.0);
        }
        rect(s, x + 4.0, shelfY - 6.0, w - 8.0, 10.0, shade(s.place.wood, 0.1), 2.0);
        s.surfaces.push_back({x + 12.0, x + w - 12.0, shelfY - 6.0});
    }
}

void table(Stage& s, double x, double topY, double w, double bottom, Colour top, bool cloth = false) {
    contactShadow(s, x + w / 2.0, bottom, w * 0.6, 16.0);
    // The legs are painted first so that the top, or the cloth, covers their upper ends.
    for (const double lx : {x + 14.0, x + w - 30.0}) {
        rect(s, lx, topY + 10.0, 16.0, bottom - topY - 10.0, shade(s.place.wood, -0.1), 3.0);
    }
    if (cloth) {
        cairo_new_path(s.cr);
        cairo_move_to(s.cr, x - 10.0, topY);
        cairo_line_to(s.cr, x + w + 10.0, topY);
        cairo_line_to(s.cr, x + w + 20.0, topY + (bottom - topY) * 0.55);
        // The hem is drawn from right to left in eight scallops, ending at x - 20. Both control
        // points coincide at 62% of the height, which gives the sag. In the kitchen, from 500 to
        // 700 and 400 wide, the hem runs at 610, pulls towards 624, and a scallop is 55 wide.
        for (int wave = 0; wave < 8; ++wave) {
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

void cabinet(Stage& s, double x, double y, double w, double h, int drawers, Colour colour) {
    dropShadowRect(s, x, y, w, h);
    contactShadow(s, x + w / 2.0, y + h, w * 0.6, 12.0);
    rect(s, x, y, w, h, colour);
    // Drawers share the height less a margin of 8 at top and bottom, and a gap of 6 is taken from
    // each. The count must not be 0.
    const double dh = (h - 16.0) / drawers;
    for (int d = 0; d < drawers; ++d) {
        rect(s, x + 8.0, y + 8.0 + d * dh, w - 16.0, dh - 6.0, shade(colour, 0.08), 3.0);
        roundedRectPath(s.cr, x + w / 2.0 - 12.0, y + 8.0 + d * dh + dh / 2.0 - 6.0, 24.0, 7.0, 3.0);
        solid(s, colours::kGold, 1.5);
    }
    rect(s, x - 6.0, y - 8.0, w + 12.0, 10.0, shade(colour, 0.1), 2.0);
    // The top board starts 8 pixels above y, so that is where things stand, not at y itself.
    s.surfaces.push_back({x, x + w, y - 8.0});
}

void pictureFrame(Stage& s, double x, double y, double w, double h) {
    cairo_t* cr = s.cr;
    dropShadowRect(s, x, y, w, h);
    rect(s, x, y, w, h, colours::kGold, 2.0);
    cairo_rectangle(cr, x + 10.0, y + 10.0, w - 20.0, h - 20.0);
    // The shape decides the motif: a frame of 160 by 200 holds a sitter, one of 140 by 110 or a
    // square one a landscape. The landscape also uses seven random draws for its hills, the
    // portrait none, so turning a frame changes what is painted after it.
    const bool portrait = h > w;
    const Colour sky = portrait ? shade(s.place.accent, -0.4) : mix(s.place.accent2, colours::kWhite, 0.3);
    flat(s, sky);
    cairo_save(cr);
    cairo_rectangle(cr, x + 10.0, y + 10.0, w - 20.0, h - 20.0);
    // The shoulders are a half circle around the frame's bottom edge and the hills start at its
    // outer corners; the clip keeps both off the gilding.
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

// The colour is used without s.c(), so lamplight keeps its own hue. A glow tints only what is
// already on the canvas; lamps paint it before their shade so that the shade stays clear.
void lampGlow(Stage& s, double x, double y, double radius, Colour colour, double strength) {
    paintSoftSpot(s.cr, x, y, radius, withAlpha(colour, strength));
}

void floorLamp(Stage& s, double x, double bottom, double height) {
    cairo_t* cr = s.cr;
    contactShadow(s, x, bottom, 40.0, 10.0);
    // The pole is stroked twice along the same line, 9 wide in ink and then 4 in gold, which
    // leaves an outline of 2.5 pixels on either side. The line is built again because the first
    // stroke clears it.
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
    closedPath(cr, {{x - 26.0, bottom - height}, {x + 26.0, bottom - height}, {x + 44.0, bottom - height + 56.0},
              {x - 44.0, bottom - height + 56.0}});
    solid(s, mix(s.place.accent, colours::kPaper, 0.3));
}

// bottom is the rim of the shade, and the cord hangs from the top of the picture.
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
    // Two lines divide the crate into three boards. Without the 4 pixel margin, rounding could let
    // a third line through at the crate's bottom edge.
    for (double py = y + h / 3.0; py < y + h - 4.0; py += h / 3.0) {
        cairo_move_to(cr, x + 4.0, py);
        cairo_line_to(cr, x + w - 4.0, py);
    }
    cairo_move_to(cr, x + 6.0, y + 6.0);
    cairo_line_to(cr, x + w - 6.0, y + h - 6.0);
    inkStroke(s, 2.0, 0.8);
    // A crate's y is its top. To stack one on another, the caller makes the upper one's y plus
    // height equal the lower one's y.
    s.surfaces.push_back({x + 4.0, x + w - 4.0, y});
}

void barrel(Stage& s, double cx, double bottom, double w, double h) {
    cairo_t* cr = s.cr;
    contactShadow(s, cx, bottom, w * 0.7, 14.0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.42, bottom - h);
    // The control points lie outside the ends, 0.56 of the width against 0.42, and so make the
    // staves bulge.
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
    // The recorded stretch is narrower than the lid, 0.35 against 0.42 of the width, because the
    // lid is an ellipse whose ends are no place to stand.
    s.surfaces.push_back({cx - w * 0.35, cx + w * 0.35, bottom - h});
}

void plant(Stage& s, double cx, double bottom, double size) {
    cairo_t* cr = s.cr;
    contactShadow(s, cx, bottom, size * 0.5, 10.0);
    for (int leaf = 0; leaf < 9; ++leaf) {
        // With y pointing down, minus a quarter turn is straight up; leaves spread up to 1.2
        // radians, about 69 degrees, to either side.
        const double a = -kPi / 2.0 + s.u(-1.2, 1.2);
        const double len = size * s.u(0.6, 1.1);
        const double tipX = cx + std::cos(a) * len;
        const double tipY = bottom - size * 0.4 + std::sin(a) * len;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, bottom - size * 0.4);
        // The leaf goes out along a line bent 0.4 radians one way and returns bent as far the
        // other way, so it is broad in the middle and pointed at the tip.
        cairo_curve_to(cr, cx + std::cos(a - 0.4) * len * 0.6, bottom - size * 0.4 + std::sin(a - 0.4) * len * 0.6,
                       tipX, tipY, tipX, tipY);
        cairo_curve_to(cr, tipX, tipY, cx + std::cos(a + 0.4) * len * 0.6,
                       bottom - size * 0.4 + std::sin(a + 0.4) * len * 0.6, cx, bottom - size * 0.4);
        cairo_close_path(cr);
        solid(s, s.vary({0.25, 0.55, 0.30}, 0.06), 2.0);
    }
    // The pot comes after the leaves. Its rim, at 45% of the size, lies above their common root at
    // 40% and hides it.
    closedPath(cr, {{cx - size * 0.3, bottom - size * 0.45}, {cx + size * 0.3, bottom - size * 0.45},
              {cx + size * 0.22, bottom}, {cx - size * 0.22, bottom}});
    solid(s, {0.72, 0.38, 0.25});
}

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

void chair(Stage& s, double x, double bottom, Colour seat) {
    contactShadow(s, x + 40.0, bottom, 60.0, 10.0);
    // The back reaches 10 pixels below the top of the seat, which is painted over it and closes
    // the joint.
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
    // The hands are at fixed angles, so all clocks show the same time whatever their size.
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
    // Text does not pass through solid(), so its colour is lit here by hand; the ink outline is
    // used as it is, like the other outlines.
    style.fill = s.c(colours::kPaper);
    style.outline = s.place.light.ink;
    style.outlineWidth = 3.0;
    fittedText(s.cr, text, cx, cy, w - 20.0, style);
}

// A plank on brackets with jars and bottles on it.
void jarShelf(Stage& s, double x, double y, double w) {
    cairo_t* cr = s.cr;
    for (double jx = x + 8.0; jx < x + w - 30.0;) {
        const double jw = s.u(20.0, 36.0);
        const double jh = s.u(28.0, 60.0);
        // A random point between the two accents, then varied a little, keeps the glass within the
        // room's palette.
        const Colour glass = s.vary(mix(s.place.accent, s.place.accent2, s.u(0.0, 1.0)), 0.08);
        // An even chance between a lidded jar and a bottle with a neck. Both stand with their feet
        // at y, the top of the plank painted afterwards.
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

void column(Stage& s, double x, double w, Colour stone) {
    cairo_rectangle(s.cr, x + 10.0, 0.0, w - 20.0, s.floorY);
    solid(s, stone);
    // The grooves keep off the rounded look's edges: with a width of 94 they fall at x + 22, 36,
    // 50 and 64.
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
        // The case is 100 high and ends exactly at the top of the plinth's slab, bottom - h - 10.
        // Keeping the path after the pale fill lets the outline use the same rectangle.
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
        const double py = y + run * 26.0;
        cairo_move_to(cr, -10.0, py);
        cairo_line_to(cr, kWidth + 10.0, py);
        // An 18 pixel ink line under a 12 pixel metal one gives a 3 pixel outline. The runs start
        // and end outside the picture, so no pipe end is seen.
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

// Leaves a pile of loose paper on the floor.
void papers(Stage& s, int count, double y0, double y1) {
    for (int sheet = 0; sheet < count; ++sheet) {
        cairo_save(s.cr);
        cairo_translate(s.cr, s.u(0.0, kWidth), s.u(y0, y1));
        cairo_rotate(s.cr, s.u(-0.8, 0.8));
        // Cairo applies these steps to the sheet in reverse: it is flattened to 55% of its length,
        // then turned, then moved. The 52 by 68 sheet ends up about 52 by 37, as if lying on the
        // floor.
        cairo_scale(s.cr, 1.0, 0.55);
        roundedRectPath(s.cr, -26.0, -34.0, 52.0, 68.0, 2.0);
        cairo_restore(s.cr);
        solid(s, s.vary(mix(colours::kPaper, s.place.wall, 0.2), 0.04), 2.0);
    }
}

// ---------------------------------------------------------------------------------------------
// The places.

void office(Stage& s) {
    // Painting order is the only depth there is. Walls and floor cover the full width, so the
    // furniture has to follow them, the farther pieces before the nearer ones.
    wall(s, WallPattern::Stripes);
    floor(s, FloorPattern::Planks);
    nightWindow(s, 560.0, 90.0, 260.0, 230.0, true);
    sign(s, 690.0, 60.0, 220.0, 44.0, s.place.sign);
    // The height is given relative to floorY so that the foot lands just in front of the wall: 120
    // + (500 - 110) = 510, 10 pixels below the floor line.
    bookshelf(s, 40.0, 120.0, 220.0, s.floorY - 110.0, 5);
    pictureFrame(s, 320.0, 170.0, 150.0, 110.0);
    wallClock(s, 900.0, 170.0, 44.0);
    cabinet(s, 860.0, 290.0, 140.0, s.floorY - 280.0, 4, shade(s.place.wood, -0.05));
    rug(s, 520.0, 650.0, 330.0, 70.0, s.place.accent2);
    table(s, 330.0, 430.0, 420.0, 600.0, s.place.wood);
    floorLamp(s, 800.0, 620.0, 330.0);
    chair(s, 220.0, 700.0, s.place.accent);
}

void kitchen(Stage& s) {
    wall(s, WallPattern::Tiles);
    floor(s, FloorPattern::Checker);
    nightWindow(s, 400.0, 120.0, 220.0, 170.0, false);
    // The curtains overlap the window, which spans 400 to 620, by 60 pixels on both sides, and
    // must therefore come after it.
    curtain(s, 380.0, 110.0, 80.0, 200.0, s.place.accent);
    curtain(s, 560.0, 110.0, 80.0, 200.0, s.place.accent);
    jarShelf(s, 40.0, 200.0, 300.0);
    jarShelf(s, 680.0, 180.0, 300.0);
    jarShelf(s, 680.0, 300.0, 300.0);
    cabinet(s, 20.0, 330.0, 360.0, s.floorY - 330.0, 3, s.place.accent2);
    cabinet(s, 660.0, 380.0, 340.0, s.floorY - 380.0, 2, s.place.accent);
    hangingLamp(s, 512.0, 330.0);
    table(s, 320.0, 500.0, 400.0, 700.0, s.place.accent2, true);
    chair(s, 150.0, 720.0, s.place.wood);
    chair(s, 790.0, 720.0, s.place.wood);
}

void library(Stage& s) {
    wall(s, WallPattern::Panels);
    floor(s, FloorPattern::Carpet);
    bookshelf(s, 10.0, 20.0, 330.0, s.floorY - 10.0, 7);
    bookshelf(s, 684.0, 20.0, 330.0, s.floorY - 10.0, 7);
    pictureFrame(s, 400.0, 70.0, 220.0, 170.0);
    // This low case stands between the two tall ones, which end at 340 and begin at 684.
    bookshelf(s, 370.0, 270.0, 280.0, s.floorY - 260.0, 3);
    // A library ladder leaning on the left case.
    cairo_move_to(s.cr, 250.0, 80.0);
    cairo_line_to(s.cr, 330.0, 700.0);
    cairo_move_to(s.cr, 310.0, 80.0);
    cairo_line_to(s.cr, 390.0, 700.0);
    setColour(s.cr, s.c(shade(s.place.wood, 0.15)));
    cairo_set_line_width(s.cr, 10.0);
    cairo_stroke(s.cr);
    // t runs down both rails at once; at 0.5 the rung goes from 290 to 350 at y = 390. Repeated
    // addition of 0.1 arrives a hair below 1.0 on the tenth step, so a rung at the very feet is
    // drawn too.
    for (double t = 0.1; t < 1.0; t += 0.1) {
        cairo_move_to(s.cr, 250.0 + 80.0 * t, 80.0 + 620.0 * t);
        cairo_line_to(s.cr, 310.0 + 80.0 * t, 80.0 + 620.0 * t);
    }
    inkStroke(s, 5.0);
    table(s, 420.0, 560.0, 300.0, 730.0, s.place.wood);
    floorLamp(s, 880.0, 720.0, 300.0);
}

void garage(Stage& s) {
    wall(s, WallPattern::Bricks);
    floor(s, FloorPattern::Concrete);
    // A pegboard of tools.
    rect(s, 300.0, 110.0, 420.0, 220.0, shade(s.place.wood, 0.2), 4.0);
    for (double py = 130.0; py < 320.0; py += 20.0) {
        for (double px = 320.0; px < 710.0; px += 20.0) {
            // A new sub-path for each hole prevents Cairo from joining it to the previous one with
            // a line. The 200 holes can then be filled at once.
            cairo_new_sub_path(s.cr);
            cairo_arc(s.cr, px, py, 2.5, 0.0, 2.0 * kPi);
        }
    }
    flat(s, shade(s.place.wood, -0.4));
    // The board is a plain rect(), which records nothing, so its lower edge, 110 + 220 = 330, is
    // added by hand.
    s.surfaces.push_back({310.0, 710.0, 330.0});
    sign(s, 510.0, 70.0, 200.0, 46.0, s.place.sign);
    pipes(s, 40.0, {0.55, 0.58, 0.6});
    cabinet(s, 40.0, 260.0, 220.0, s.floorY - 260.0, 4, s.place.accent);
    table(s, 300.0, 390.0, 420.0, s.floorY + 60.0, shade(s.place.wood, -0.1));
    barrel(s, 820.0, 560.0, 110.0, 170.0);
    barrel(s, 930.0, 590.0, 110.0, 170.0);
    // A stack of tyres.
    for (int tyre = 0; tyre < 4; ++tyre) {
        // Stacked from the bottom up, 34 pixels apart, so that each tyre covers the back of the
        // one below.
        ellipsePath(s.cr, 140.0, 700.0 - tyre * 34.0, 90.0, 26.0);
        solid(s, {0.2, 0.2, 0.22});
        ellipsePath(s.cr, 140.0, 700.0 - tyre * 34.0, 40.0, 10.0);
        flat(s, {0.1, 0.1, 0.1});
    }
    crate(s, 560.0, 600.0, 130.0, 110.0);
    hangingLamp(s, 512.0, 160.0);
}

void alley(Stage& s) {
    cairo_t* cr = s.cr;
    // A strip of night sky between the buildings, then their brick faces.
    paintVerticalGradient(cr, kHeight, {0.05, 0.06, 0.16}, {0.20, 0.16, 0.30});
    cairo_arc(cr, 760.0, 80.0, 40.0, 0.0, 2.0 * kPi);
    setColour(cr, {0.98, 0.95, 0.80});
    cairo_fill(cr);
    // Has to come before wall() and floor(), which read it: the street starts lower than the
    // rooms' floors.
    s.floorY = 540.0;
    cairo_save(cr);
    cairo_rectangle(cr, 0.0, 0.0, 380.0, s.floorY);
    cairo_rectangle(cr, 640.0, 130.0, 384.0, s.floorY);
    // wall() paints the full width, so the clip confines it to the two buildings and saves the sky
    // between them.
    cairo_clip(cr);
    wall(s, WallPattern::Bricks);
    cairo_restore(cr);
    // The far building closes the gap from 380 to 640 and is painted after the clip has been
    // lifted.
    cairo_rectangle(cr, 380.0, 200.0, 260.0, s.floorY - 200.0);
    solid(s, shade(s.place.wall, -0.35));
    for (double wy = 230.0; wy < s.floorY - 60.0; wy += 70.0) {
        for (double wx = 400.0; wx < 620.0; wx += 60.0) {
            cairo_rectangle(cr, wx, wy, 30.0, 40.0);
        }
    }
    flat(s, {0.95, 0.75, 0.35});
    // The cobbles follow the buildings, whose lower edges they cover.
    floor(s, FloorPattern::Cobbles);
    // A fire escape on the left building.
    for (double fy = 150.0; fy < 460.0; fy += 150.0) {
        rect(s, 60.0, fy, 260.0, 10.0, {0.2, 0.2, 0.24}, 1.0);
        for (double fx = 64.0; fx < 320.0; fx += 20.0) {
            cairo_move_to(cr, fx, fy);
            cairo_line_to(cr, fx, fy - 40.0);
        }
        cairo_move_to(cr, 60.0, fy - 40.0);
        cairo_line_to(cr, 320.0, fy - 40.0);
        inkStroke(s, 3.0);
        // The platform is recorded a little short of its ends, so items do not hang over the edge.
        s.surfaces.push_back({70.0, 310.0, fy});
    }
    sign(s, 830.0, 200.0, 200.0, 56.0, s.place.sign);
    nightWindow(s, 700.0, 290.0, 120.0, 120.0, true);
    // Bins, crates and a lamp post.
    for (const double bx : {440.0, 560.0}) {
        contactShadow(s, bx + 45.0, 640.0, 70.0, 12.0);
        closedPath(cr, {{bx, 500.0}, {bx + 90.0, 500.0}, {bx + 80.0, 640.0}, {bx + 10.0, 640.0}});
        solid(s, {0.45, 0.5, 0.52});
        rect(s, bx - 8.0, 488.0, 106.0, 16.0, {0.5, 0.55, 0.58}, 4.0);
        s.surfaces.push_back({bx, bx + 90.0, 488.0});
    }
    crate(s, 40.0, 560.0, 150.0, 120.0);
    // Stands on the crate before it: 450 + 110 = 560, that crate's top.
    crate(s, 70.0, 450.0, 110.0, 110.0);
    crate(s, 820.0, 580.0, 160.0, 130.0);
    cairo_move_to(cr, 700.0, 720.0);
    cairo_line_to(cr, 700.0, 240.0);
    setColour(cr, s.c({0.15, 0.15, 0.18}));
    cairo_set_line_width(cr, 14.0);
    cairo_stroke(cr);
    // The glow comes before the lamp's box, which stays crisp in front of it.
    lampGlow(s, 700.0, 240.0, 200.0, {1.0, 0.7, 0.3}, 0.5);
    rect(s, 680.0, 216.0, 40.0, 40.0, s.place.accent, 6.0);
    // Puddles catching the light.
    for (int puddle = 0; puddle < 5; ++puddle) {
        ellipsePath(cr, s.u(100.0, 900.0), s.u(600.0, 740.0), s.u(40.0, 90.0), s.u(8.0, 16.0));
        setColour(cr, withAlpha(s.c({0.6, 0.7, 0.9}), 0.35));
        cairo_fill(cr);
    }
}

void museum(Stage& s) {
    wall(s, WallPattern::Plaster);
    floor(s, FloorPattern::Checker);
    // The last column ends flush with the picture: 930 + 94 = 1024.
    for (const double x : {0.0, 330.0, 620.0, 930.0}) {
        column(s, x, 94.0, shade(s.place.wall, 0.1));
    }
    pictureFrame(s, 130.0, 110.0, 160.0, 200.0);
    pictureFrame(s, 450.0, 90.0, 140.0, 110.0);
    pictureFrame(s, 740.0, 110.0, 160.0, 200.0);
    sign(s, 520.0, 250.0, 180.0, 40.0, s.place.sign);
    pedestal(s, 210.0, 560.0, 110.0, 150.0, true);
    pedestal(s, 512.0, 520.0, 120.0, 130.0, true);
    pedestal(s, 820.0, 560.0, 110.0, 150.0, true);
    // Velvet ropes on posts.
    for (const double x : {80.0, 360.0, 660.0, 950.0}) {
        rect(s, x - 6.0, 560.0, 12.0, 110.0, colours::kGold, 3.0);
        s.surfaces.push_back({x - 6.0, x + 6.0, 560.0});
    }
    for (const auto& [a, b] : {std::pair{80.0, 360.0}, {360.0, 660.0}, {660.0, 950.0}}) {
        cairo_move_to(s.cr, a, 575.0);
        // Ropes hang between neighbouring posts. With both control points at 630 and the ends at
        // 575, the lowest point is a quarter of 575 plus three quarters of 630, about 616.
        cairo_curve_to(s.cr, a + 60.0, 630.0, b - 60.0, 630.0, b, 575.0);
    }
    setColour(s.cr, s.c(s.place.accent));
    cairo_set_line_width(s.cr, 9.0);
    cairo_stroke(s.cr);
    plant(s, 470.0, 740.0, 90.0);
}

void train(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Panels);
    floor(s, FloorPattern::Carpet);
    // The long window with the country sliding by.
    rect(s, 150.0, 140.0, 724.0, 250.0, s.place.wood);
    cairo_rectangle(cr, 170.0, 160.0, 684.0, 210.0);
    flat(s, {0.55, 0.70, 0.85});
    cairo_save(cr);
    // The hills and trees extend past the glass on the right, up to 860 against 854, and are cut
    // off here.
    cairo_rectangle(cr, 170.0, 160.0, 684.0, 210.0);
    cairo_clip(cr);
    cairo_move_to(cr, 170.0, 370.0);
    for (double x = 170.0; x <= 860.0; x += 40.0) {
        cairo_line_to(cr, x, 290.0 + 30.0 * std::sin(x * 0.013));
    }
    cairo_line_to(cr, 860.0, 370.0);
    cairo_close_path(cr);
    flat(s, {0.35, 0.55, 0.35});
    for (double x = 200.0; x < 860.0; x += 90.0) {
        cairo_arc(cr, x, 300.0, 18.0, 0.0, 2.0 * kPi);
        flat(s, {0.2, 0.4, 0.25});
    }
    cairo_restore(cr);
    curtain(s, 150.0, 130.0, 90.0, 270.0, s.place.accent);
    curtain(s, 784.0, 130.0, 90.0, 270.0, s.place.accent);
    // The luggage rack and its cases.
    rect(s, 60.0, 60.0, 904.0, 12.0, colours::kGold, 3.0);
    // The cases rest on the rack: 0 + 60 and 10 + 50 both give 60, its top edge.
    rect(s, 180.0, 0.0, 200.0, 60.0, s.place.accent2, 8.0);
    rect(s, 620.0, 10.0, 160.0, 50.0, {0.4, 0.3, 0.25}, 8.0);
    // Seats on both sides and the little table under the window.
    for (const double x : {10.0, 774.0}) {
        rect(s, x, 260.0, 240.0, 280.0, s.place.accent, 24.0);
        for (double bx = x + 30.0; bx < x + 230.0; bx += 50.0) {
            cairo_arc(cr, bx, 360.0, 4.0, 0.0, 2.0 * kPi);
            flat(s, shade(s.place.accent, -0.4));
        }
        rect(s, x - 10.0, 500.0, 260.0, 90.0, shade(s.place.accent, 0.06), 18.0);
        // Things lie on the cushion, so the recorded height is the cushion's top and not that of
        // the backrest.
        s.surfaces.push_back({x + 10.0, x + 230.0, 500.0});
    }
    table(s, 380.0, 420.0, 264.0, 700.0, s.place.wood);
    hangingLamp(s, 512.0, 100.0);
}

void hotelLobby(Stage& s) {
    wall(s, WallPattern::Damask);
    floor(s, FloorPattern::Checker);
    sign(s, 512.0, 60.0, 300.0, 56.0, s.place.sign);
    // The board of room keys behind the desk.
    rect(s, 330.0, 110.0, 364.0, 180.0, s.place.wood);
    for (int hook = 0; hook < 24; ++hook) {
        // The remainder gives the column and the integer division the row, eight hooks to a row
        // and three rows. Hook 9 is column 1, row 1, at x = 396 and y = 186.
        const double hx = 352.0 + (hook % 8) * 44.0;
        const double hy = 130.0 + (hook / 8) * 56.0;
        rect(s, hx - 10.0, hy, 20.0, 30.0, shade(s.place.wood, -0.3), 2.0);
        cairo_arc(s.cr, hx, hy + 40.0, 5.0, 0.0, 2.0 * kPi);
        solid(s, colours::kGold, 1.5);
    }
    // The reception desk.
    rect(s, 200.0, 330.0, 624.0, 40.0, shade(s.place.wood, 0.1), 4.0);
    rect(s, 210.0, 370.0, 604.0, s.floorY - 370.0, s.place.wood, 4.0);
    for (double x = 240.0; x < 800.0; x += 120.0) {
        rect(s, x, 400.0, 90.0, s.floorY - 430.0, shade(s.place.wood, 0.08), 6.0);
    }
    s.surfaces.push_back({210.0, 814.0, 330.0});
    plant(s, 90.0, 560.0, 180.0);
    plant(s, 940.0, 560.0, 180.0);
    rug(s, 512.0, 670.0, 380.0, 60.0, s.place.accent);
    // A chandelier.
    cairo_move_to(s.cr, 512.0, 0.0);
    cairo_line_to(s.cr, 512.0, 40.0);
    inkStroke(s, 3.0);
    lampGlow(s, 512.0, 80.0, 200.0, {1.0, 0.9, 0.6}, 0.35);
    // Luggage by the desk.
    rect(s, 60.0, 600.0, 150.0, 100.0, {0.5, 0.3, 0.2}, 10.0);
    rect(s, 830.0, 620.0, 130.0, 90.0, {0.3, 0.35, 0.5}, 10.0);
    s.surfaces.push_back({60.0, 210.0, 600.0});
}

void jazzClub(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Stripes);
    // Hung between wall() and floor(), so it hides the stripes down to 440 while the floor is
    // still painted in front of it.
    curtain(s, 0.0, 0.0, 1024.0, s.floorY - 60.0, s.place.accent);
    floor(s, FloorPattern::Planks);
    // The stage and its piano.
    rect(s, 80.0, 380.0, 860.0, 60.0, s.place.wood, 4.0);
    s.surfaces.push_back({90.0, 930.0, 380.0});
    sign(s, 512.0, 80.0, 260.0, 60.0, s.place.sign);
    lampGlow(s, 300.0, 300.0, 220.0, {0.9, 0.5, 0.9}, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 120.0, 380.0);
    cairo_line_to(cr, 120.0, 230.0);
    cairo_curve_to(cr, 220.0, 180.0, 330.0, 200.0, 400.0, 250.0);
    cairo_line_to(cr, 400.0, 380.0);
    cairo_close_path(cr);
    solid(s, {0.1, 0.08, 0.1});
    rect(s, 130.0, 300.0, 260.0, 24.0, colours::kPaper, 2.0);
    for (double kx = 140.0; kx < 380.0; kx += 14.0) {
        cairo_rectangle(cr, kx, 300.0, 6.0, 14.0);
    }
    flat(s, {0.1, 0.08, 0.1});
    // A microphone stand and a double bass.
    cairo_move_to(cr, 640.0, 380.0);
    cairo_line_to(cr, 640.0, 220.0);
    inkStroke(s, 5.0);
    ellipsePath(cr, 640.0, 214.0, 12.0, 18.0);
    solid(s, {0.7, 0.7, 0.75});
    ellipsePath(cr, 800.0, 320.0, 60.0, 60.0);
    ellipsePath(cr, 800.0, 230.0, 44.0, 50.0);
    solid(s, {0.55, 0.3, 0.15});
    // Little round tables with candles.
    for (const double x : {140.0, 420.0, 700.0, 930.0}) {
        // The two outer tables stand 40 pixels lower, which brings them nearer to the viewer than
        // the inner pair.
        const double y = x < 300.0 || x > 900.0 ? 600.0 : 560.0;
        contactShadow(s, x, y + 130.0, 80.0, 12.0);
        rect(s, x - 8.0, y + 10.0, 16.0, 120.0, {0.2, 0.2, 0.2}, 2.0);
        ellipsePath(cr, x, y, 90.0, 22.0);
        solid(s, s.place.accent2);
        lampGlow(s, x, y - 30.0, 60.0, {1.0, 0.8, 0.4}, 0.5);
        s.surfaces.push_back({x - 70.0, x + 70.0, y - 6.0});
    }
}

void attic(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Planks);
    floor(s, FloorPattern::Planks);
    // The sloping roof beams.
    for (const auto& [x0, x1] : {std::pair{-40.0, 420.0}, {1064.0, 604.0}}) {
        // The two beams mirror each other about the centre: -40 and 1064, like 420 and 604, add up
        // to 1024. Each is stroked 44 wide in ink and 38 in wood.
        cairo_move_to(cr, x0, 400.0);
        cairo_line_to(cr, x1, -20.0);
        setColour(cr, s.place.light.ink);
        cairo_set_line_width(cr, 44.0);
        cairo_stroke(cr);
        cairo_move_to(cr, x0, 400.0);
        cairo_line_to(cr, x1, -20.0);
        setColour(cr, s.c(s.place.wood));
        cairo_set_line_width(cr, 38.0);
        cairo_stroke(cr);
    }
    // A round window with moonlight.
    cairo_arc(cr, 512.0, 160.0, 90.0, 0.0, 2.0 * kPi);
    solid(s, s.place.wood);
    cairo_arc(cr, 512.0, 160.0, 72.0, 0.0, 2.0 * kPi);
    flat(s, {0.2, 0.24, 0.4});
    cairo_move_to(cr, 440.0, 160.0);
    cairo_line_to(cr, 584.0, 160.0);
    cairo_move_to(cr, 512.0, 88.0);
    cairo_line_to(cr, 512.0, 232.0);
    setColour(cr, s.c(s.place.wood));
    cairo_set_line_width(cr, 8.0);
    cairo_stroke(cr);
    // Trunks, boxes, a dress form and an old mirror.
    rect(s, 60.0, 440.0, 240.0, 150.0, {0.45, 0.25, 0.15}, 14.0);
    rect(s, 60.0, 480.0, 240.0, 12.0, colours::kGold, 2.0);
    s.surfaces.push_back({70.0, 290.0, 440.0});
    crate(s, 330.0, 470.0, 140.0, 130.0);
    crate(s, 350.0, 350.0, 110.0, 120.0);
    crate(s, 720.0, 420.0, 160.0, 170.0);
    crate(s, 880.0, 520.0, 120.0, 100.0);
    ellipsePath(cr, 610.0, 320.0, 50.0, 90.0);
    solid(s, s.place.accent);
    rect(s, 604.0, 400.0, 12.0, 150.0, s.place.wood, 2.0);
    rect(s, 560.0, 540.0, 100.0, 12.0, s.place.wood, 2.0);
    chair(s, 500.0, 720.0, s.place.accent2);
    papers(s, 10, 620.0, 760.0);
    // Dust in the moonbeam.
    cairo_move_to(cr, 450.0, 160.0);
    cairo_line_to(cr, 574.0, 160.0);
    cairo_line_to(cr, 760.0, 760.0);
    cairo_line_to(cr, 360.0, 760.0);
    cairo_close_path(cr);
    // At 8% opacity the beam only brightens what it crosses. It comes last in the attic so that it
    // falls over the trunks and papers; the clutter is painted later and lies in front of it.
    setColour(cr, {0.95, 0.95, 1.0, 0.08});
    cairo_fill(cr);
}

void greenhouse(Stage& s) {
    wall(s, WallPattern::Glass);
    floor(s, FloorPattern::Tiles);
    for (const double y : {260.0, 420.0}) {
        rect(s, 20.0, y, 984.0, 14.0, s.place.wood, 2.0);
        s.surfaces.push_back({30.0, 994.0, y});
        // The step is drawn anew after each plant, so both the spacing and the number of plants
        // vary between the 60 and 1000 marks.
        for (double x = 60.0; x < 1000.0; x += s.u(90.0, 150.0)) {
            plant(s, x, y, s.u(60.0, 100.0));
            if (s.u(0.0, 1.0) < 0.5) {
                cairo_arc(s.cr, x + s.u(-20.0, 20.0), y - s.u(60.0, 90.0), 10.0, 0.0, 2.0 * kPi);
                solid(s, s.place.accent, 2.0);
            }
        }
    }
    sign(s, 512.0, 70.0, 200.0, 48.0, s.place.sign);
    table(s, 300.0, 560.0, 424.0, 740.0, s.place.wood);
    plant(s, 120.0, 740.0, 200.0);
    plant(s, 900.0, 740.0, 220.0);
    // A watering can.
    rect(s, 760.0, 600.0, 80.0, 70.0, {0.5, 0.6, 0.55}, 8.0);
}

void warehouse(Stage& s) {
    wall(s, WallPattern::Planks);
    floor(s, FloorPattern::Planks);
    sign(s, 200.0, 70.0, 200.0, 50.0, s.place.sign);
    nightWindow(s, 720.0, 60.0, 220.0, 150.0, false);
    // Crates stacked high, barrels, rope and a net on the wall.
    crate(s, 20.0, 300.0, 180.0, 150.0);
    crate(s, 20.0, 450.0, 180.0, 150.0);
    crate(s, 200.0, 400.0, 160.0, 200.0);
    crate(s, 60.0, 160.0, 130.0, 140.0);
    barrel(s, 480.0, 600.0, 130.0, 200.0);
    barrel(s, 620.0, 620.0, 130.0, 200.0);
    crate(s, 760.0, 360.0, 240.0, 250.0);
    for (int strand = 0; strand < 12; ++strand) {
        cairo_move_to(s.cr, 380.0 + strand * 24.0, 90.0);
        // The strands are 24 apart at the top and 28 at the bottom, so the net widens slightly as
        // it hangs.
        cairo_line_to(s.cr, 340.0 + strand * 28.0, 330.0);
        cairo_move_to(s.cr, 340.0, 90.0 + strand * 20.0);
        cairo_line_to(s.cr, 680.0, 90.0 + strand * 20.0);
    }
    inkStroke(s, 2.0, 0.7);
    for (int coil = 0; coil < 5; ++coil) {
        // Turns are piled upwards, 14 pixels higher and 6 narrower each time. The ink stroke keeps
        // the path for the lighter rope on top of it.
        ellipsePath(s.cr, 880.0, 700.0 - coil * 14.0, 80.0 - coil * 6.0, 22.0);
        setColour(s.cr, s.place.light.ink);
        cairo_set_line_width(s.cr, 12.0);
        cairo_stroke_preserve(s.cr);
        setColour(s.cr, s.c({0.75, 0.65, 0.45}));
        cairo_set_line_width(s.cr, 8.0);
        cairo_stroke(s.cr);
    }
    hangingLamp(s, 300.0, 120.0);
}

void antiqueShop(Stage& s) {
    wall(s, WallPattern::Damask);
    floor(s, FloorPattern::Planks);
    sign(s, 512.0, 60.0, 240.0, 50.0, s.place.sign);
    for (int c = 0; c < 5; ++c) {
        // The remainder of c by 2 hangs every other clock 30 pixels lower.
        wallClock(s, 120.0 + c * 190.0, 140.0 + (c % 2) * 30.0, s.u(30.0, 48.0));
    }
    jarShelf(s, 40.0, 270.0, 420.0);
    jarShelf(s, 560.0, 270.0, 420.0);
    cabinet(s, 40.0, 360.0, 300.0, s.floorY - 360.0, 3, s.place.wood);
    bookshelf(s, 380.0, 330.0, 260.0, s.floorY - 320.0, 3, 0.7);
    cabinet(s, 680.0, 360.0, 300.0, s.floorY - 360.0, 3, shade(s.place.wood, 0.1));
    // A grandfather clock and a gramophone.
    rect(s, 900.0, 220.0, 90.0, s.floorY - 220.0, shade(s.place.wood, -0.1), 6.0);
    cairo_arc(s.cr, 945.0, 270.0, 30.0, 0.0, 2.0 * kPi);
    solid(s, colours::kPaper, 2.0);
    table(s, 200.0, 580.0, 250.0, 740.0, s.place.wood);
    cairo_move_to(s.cr, 700.0, 600.0);
    cairo_curve_to(s.cr, 720.0, 540.0, 780.0, 500.0, 840.0, 480.0);
    cairo_line_to(s.cr, 860.0, 560.0);
    cairo_close_path(s.cr);
    solid(s, colours::kGold);
    rect(s, 660.0, 600.0, 140.0, 80.0, s.place.wood, 4.0);
    s.surfaces.push_back({660.0, 800.0, 600.0});
}

void backstage(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Bricks);
    floor(s, FloorPattern::Planks);
    // The dressing mirror ringed with bulbs.
    rect(s, 560.0, 120.0, 300.0, 220.0, s.place.wood);
    cairo_rectangle(cr, 590.0, 150.0, 240.0, 160.0);
    flat(s, {0.65, 0.75, 0.8});
    for (double bx = 575.0; bx < 860.0; bx += 35.0) {
        for (const double by : {132.0, 328.0}) {
            // The glow is painted before its own bulb, or it would wash out the bulb's outline.
            lampGlow(s, bx, by, 24.0, {1.0, 0.95, 0.7}, 0.6);
            cairo_arc(cr, bx, by, 8.0, 0.0, 2.0 * kPi);
            solid(s, {1.0, 0.96, 0.8}, 1.5);
        }
    }
    table(s, 540.0, 360.0, 340.0, s.floorY + 80.0, s.place.wood);
    sign(s, 200.0, 70.0, 240.0, 50.0, s.place.sign);
    // A rail of costumes.
    cairo_move_to(cr, 40.0, 140.0);
    cairo_line_to(cr, 470.0, 140.0);
    inkStroke(s, 8.0);
    for (double x = 60.0; x < 460.0; x += 46.0) {
        const Colour cloth = s.vary(s.u(0.0, 1.0) < 0.5 ? s.place.accent : s.place.accent2, 0.1);
        // A garment flares to 68 pixels at the hem while the next one hangs 46 further on, so they
        // overlap as on a crowded rail.
        closedPath(cr, {{x, 150.0}, {x + 40.0, 150.0}, {x + 54.0, 420.0}, {x - 14.0, 420.0}});
        solid(s, cloth, 2.5);
    }
    s.floorY = std::max(s.floorY, 480.0);
    crate(s, 60.0, 560.0, 170.0, 130.0);
    crate(s, 880.0, 520.0, 130.0, 200.0);
    // A painted flat of a castle leaning on the wall.
    closedPath(cr, {{300.0, 480.0}, {300.0, 330.0}, {340.0, 330.0}, {340.0, 300.0}, {380.0, 300.0}, {380.0, 330.0},
              {450.0, 330.0}, {460.0, 480.0}});
    solid(s, {0.6, 0.6, 0.55});
    lampGlow(s, 700.0, 240.0, 260.0, {1.0, 0.8, 0.8}, 0.25);
}

void bakery(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Tiles);
    floor(s, FloorPattern::Checker);
    sign(s, 512.0, 60.0, 240.0, 54.0, s.place.sign);
    // Bread racks.
    for (const double x : {30.0, 740.0}) {
        rect(s, x, 110.0, 254.0, s.floorY - 100.0, s.place.wood);
        for (double y = 200.0; y < s.floorY - 30.0; y += 90.0) {
            for (double bx = x + 24.0; bx < x + 230.0; bx += s.u(40.0, 60.0)) {
                // Loaves come before their board, and their spacing is random, so their number
                // differs from row to row.
                ellipsePath(cr, bx + 16.0, y - 16.0, s.u(18.0, 26.0), s.u(12.0, 18.0));
                solid(s, s.vary({0.80, 0.55, 0.28}, 0.05), 2.0);
            }
            rect(s, x + 8.0, y, 238.0, 8.0, shade(s.place.wood, 0.1), 2.0);
            s.surfaces.push_back({x + 10.0, x + 244.0, y});
        }
    }
    // The oven.
    rect(s, 330.0, 130.0, 364.0, 300.0, {0.6, 0.35, 0.28}, 30.0);
    // From pi to 2 pi Cairo runs over the top of the circle, as y points down. The two lines below
    // turn the half circle into an arched opening.
    cairo_arc(cr, 512.0, 300.0, 90.0, kPi, 2.0 * kPi);
    cairo_line_to(cr, 602.0, 360.0);
    cairo_line_to(cr, 422.0, 360.0);
    cairo_close_path(cr);
    solid(s, {0.15, 0.08, 0.05});
    lampGlow(s, 512.0, 320.0, 120.0, {1.0, 0.6, 0.2}, 0.6);
    // The counter.
    rect(s, 120.0, 470.0, 784.0, 30.0, colours::kPaper, 4.0);
    rect(s, 130.0, 500.0, 764.0, 130.0, s.place.accent2, 4.0);
    s.surfaces.push_back({130.0, 894.0, 470.0});
    for (const double x : {60.0, 900.0}) {
        contactShadow(s, x + 40.0, 740.0, 60.0, 10.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 740.0);
        cairo_curve_to(cr, x - 10.0, 660.0, x + 10.0, 630.0, x + 40.0, 630.0);
        cairo_curve_to(cr, x + 70.0, 630.0, x + 90.0, 660.0, x + 80.0, 740.0);
        cairo_close_path(cr);
        solid(s, {0.9, 0.86, 0.76});
    }
}

void tailorShop(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Stripes);
    floor(s, FloorPattern::Planks);
    sign(s, 512.0, 60.0, 220.0, 50.0, s.place.sign);
    // Shelves of cloth bolts.
    rect(s, 20.0, 100.0, 380.0, s.floorY - 90.0, s.place.wood);
    for (double y = 190.0; y < s.floorY - 20.0; y += 90.0) {
        for (double x = 36.0; x < 380.0; x += 52.0) {
            // Seven bolts to a shelf, each 48 wide on a step of 52, hang from 70 pixels above the
            // board down to it.
            rect(s, x, y - 70.0, 48.0, 70.0, s.vary(mix(s.place.accent, s.place.accent2, s.u(0.0, 1.0)), 0.12), 10.0);
        }
        rect(s, 24.0, y, 372.0, 8.0, shade(s.place.wood, 0.1), 2.0);
        s.surfaces.push_back({30.0, 390.0, y});
    }
    // Two dress forms.
    for (const double x : {520.0, 700.0}) {
        contactShadow(s, x, 560.0, 50.0, 10.0);
        rect(s, x - 5.0, 380.0, 10.0, 180.0, s.place.wood, 2.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 50.0, 200.0);
        cairo_curve_to(cr, x - 70.0, 260.0, x - 30.0, 300.0, x - 50.0, 390.0);
        cairo_line_to(cr, x + 50.0, 390.0);
        cairo_curve_to(cr, x + 30.0, 300.0, x + 70.0, 260.0, x + 50.0, 200.0);
        cairo_close_path(cr);
        // The position tells the two forms apart: the one at 520 wears the accent colour, the one
        // at 700 is pale.
        solid(s, x < 600.0 ? s.place.accent : mix(colours::kPaper, s.place.wall, 0.3));
    }
    // A tall mirror and the cutting table.
    rect(s, 840.0, 120.0, 150.0, 380.0, colours::kGold, 70.0);
    roundedRectPath(cr, 856.0, 136.0, 118.0, 348.0, 60.0);
    flat(s, {0.7, 0.78, 0.82});
    table(s, 420.0, 560.0, 440.0, 740.0, s.place.wood);
    // A tape measure lying across it.
    cairo_move_to(cr, 440.0, 552.0);
    // The tape stays close to the table's top at 560, so it looks laid on and not hung.
    cairo_curve_to(cr, 520.0, 530.0, 640.0, 570.0, 840.0, 548.0);
    setColour(cr, s.c({0.95, 0.85, 0.4}));
    cairo_set_line_width(cr, 6.0);
    cairo_stroke(cr);
}

void studio(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Plaster);
    floor(s, FloorPattern::Planks);
    // A big skylight window.
    rect(s, 300.0, 0.0, 424.0, 180.0, s.place.wood, 2.0);
    cairo_rectangle(cr, 316.0, 0.0, 392.0, 164.0);
    flat(s, {0.7, 0.82, 0.95});
    lampGlow(s, 512.0, 200.0, 360.0, {1.0, 1.0, 1.0}, 0.25);
    // Easels with canvases, paint on the floor, canvases leaning on the walls.
    for (const double x : {180.0, 760.0}) {
        cairo_move_to(cr, x, 240.0);
        cairo_line_to(cr, x - 70.0, 640.0);
        cairo_move_to(cr, x, 240.0);
        cairo_line_to(cr, x + 70.0, 640.0);
        cairo_move_to(cr, x, 240.0);
        cairo_line_to(cr, x, 660.0);
        setColour(cr, s.c(s.place.wood));
        cairo_set_line_width(cr, 10.0);
        cairo_stroke(cr);
        rect(s, x - 110.0, 260.0, 220.0, 170.0, colours::kPaper, 2.0);
        for (int stroke = 0; stroke < 10; ++stroke) {
            cairo_move_to(cr, x - 100.0 + s.u(0.0, 200.0), 270.0 + s.u(0.0, 150.0));
            // Every dab has its own hue and width and so needs its own stroke; saturation and
            // brightness stay fixed to keep the painting even.
            cairo_rel_line_to(cr, s.u(-60.0, 60.0), s.u(-30.0, 30.0));
            setColour(cr, s.c(fromHsv(s.u(0.0, 360.0), 0.6, 0.85)));
            cairo_set_line_width(cr, s.u(6.0, 16.0));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        rect(s, x - 120.0, 430.0, 240.0, 12.0, s.place.wood, 2.0);
        s.surfaces.push_back({x - 110.0, x + 110.0, 430.0});
    }
    for (double x = 400.0; x < 640.0; x += 70.0) {
        // Canvases 110 wide are set 70 apart, so each covers 40 pixels of the one before.
        rect(s, x, 300.0 + s.u(0.0, 60.0), 110.0, 200.0, s.vary(mix(colours::kPaper, s.place.accent, 0.3), 0.08), 2.0);
    }
    table(s, 360.0, 560.0, 300.0, 740.0, s.place.wood);
    for (int pot = 0; pot < 6; ++pot) {
        const double x = s.u(40.0, 980.0);
        const double y = s.u(620.0, 740.0);
        rect(s, x, y, 40.0, 44.0, {0.7, 0.7, 0.72}, 4.0);
        ellipsePath(cr, x + 20.0, y + 2.0, 20.0, 6.0);
        flat(s, fromHsv(s.u(0.0, 360.0), 0.7, 0.8));
    }
}

void laboratory(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Tiles);
    floor(s, FloorPattern::Tiles);
    sign(s, 512.0, 60.0, 280.0, 50.0, s.place.sign);
    jarShelf(s, 40.0, 200.0, 440.0);
    jarShelf(s, 544.0, 200.0, 440.0);
    jarShelf(s, 40.0, 320.0, 440.0);
    jarShelf(s, 544.0, 320.0, 440.0);
    // The long bench with its flasks, tubes and a burner.
    rect(s, 40.0, 440.0, 944.0, 24.0, {0.25, 0.25, 0.28}, 3.0);
    // The front goes 40 pixels past the floor line: 464 + 76 = 540 for a floor at 500, so the
    // bench stands clear of the wall.
    rect(s, 60.0, 464.0, 904.0, s.floorY - 464.0 + 40.0, s.place.wood, 3.0);
    s.surfaces.push_back({50.0, 974.0, 440.0});
    for (double x = 120.0; x < 960.0; x += 180.0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 8.0, 360.0);
        cairo_line_to(cr, x + 8.0, 360.0);
        cairo_line_to(cr, x + 8.0, 390.0);
        cairo_line_to(cr, x + 36.0, 440.0);
        cairo_line_to(cr, x - 36.0, 440.0);
        cairo_line_to(cr, x - 8.0, 390.0);
        cairo_close_path(cr);
        solid(s, {0.75, 0.9, 0.92}, 2.5);
        // The liquid follows the flask's slanting sides, which are about 30 pixels from the middle
        // at y = 430 and 20 at y = 412.
        closedPath(cr, {{x - 30.0, 430.0}, {x + 30.0, 430.0}, {x + 20.0, 412.0}, {x - 20.0, 412.0}});
        // The hue depends on the position and not on a draw: 114 for the first flask at 120, up to
        // 258 for the last at 840.
        flat(s, fromHsv(90.0 + x * 0.2, 0.6, 0.8));
    }
    cairo_move_to(cr, 300.0, 360.0);
    // The tube joins the mouths of the flasks at 300 and 480, both at y = 360.
    cairo_curve_to(cr, 340.0, 300.0, 420.0, 300.0, 480.0, 360.0);
    setColour(cr, s.c({0.75, 0.9, 0.92}));
    cairo_set_line_width(cr, 6.0);
    cairo_stroke(cr);
    rect(s, 140.0, 600.0, 120.0, 130.0, {0.4, 0.45, 0.5}, 6.0);
    rect(s, 760.0, 610.0, 200.0, 110.0, {0.4, 0.45, 0.5}, 6.0);
    s.surfaces.push_back({760.0, 960.0, 610.0});
}

void wineCellar(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Stone);
    floor(s, FloorPattern::Cobbles);
    // Vaulted arches.
    for (const double x : {0.0, 512.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0.0);
        cairo_line_to(cr, x + 512.0, 0.0);
        cairo_line_to(cr, x + 512.0, 200.0);
        // What is filled is the ceiling above the arch. The curve rises from 200 at the sides to
        // 95 in the middle.
        cairo_curve_to(cr, x + 512.0, 60.0, x, 60.0, x, 200.0);
        cairo_close_path(cr);
        solid(s, shade(s.place.wall, -0.3));
    }
    // Racks of bottles.
    for (const double x : {40.0, 700.0}) {
        rect(s, x, 180.0, 284.0, s.floorY - 170.0, s.place.wood);
        for (double y = 210.0; y < s.floorY - 20.0; y += 40.0) {
            for (double bx = x + 24.0; bx < x + 270.0; bx += 34.0) {
                // Bottles are seen end on: 7 rows of 8 in a rack, each glass circle with a smaller
                // one in the accent colour for its cap.
                cairo_arc(cr, bx, y, 14.0, 0.0, 2.0 * kPi);
                solid(s, s.vary({0.15, 0.3, 0.18}, 0.05), 2.0);
                cairo_arc(cr, bx, y, 5.0, 0.0, 2.0 * kPi);
                flat(s, s.place.accent);
            }
        }
    }
    barrel(s, 420.0, 560.0, 170.0, 220.0);
    barrel(s, 600.0, 560.0, 170.0, 220.0);
    // Rests on the two barrels before it, whose tops are at 560 - 220 = 340.
    barrel(s, 512.0, 340.0, 150.0, 120.0);
    table(s, 380.0, 600.0, 260.0, 750.0, s.place.wood);
    for (const double x : {340.0, 690.0}) {
        rect(s, x - 8.0, 300.0, 16.0, 40.0, colours::kPaper, 3.0);
        lampGlow(s, x, 290.0, 130.0, {1.0, 0.7, 0.3}, 0.55);
    }
}

void printRoom(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Bricks);
    floor(s, FloorPattern::Concrete);
    sign(s, 512.0, 60.0, 280.0, 56.0, s.place.sign);
    // The press: a big iron machine with rollers.
    rect(s, 320.0, 160.0, 384.0, s.floorY - 140.0, {0.25, 0.27, 0.3}, 10.0);
    for (const double y : {220.0, 300.0, 380.0}) {
        rect(s, 300.0, y, 424.0, 40.0, {0.55, 0.55, 0.58}, 20.0);
    }
    cairo_arc(cr, 740.0, 290.0, 70.0, 0.0, 2.0 * kPi);
    // The inner circle runs the opposite way, so under Cairo's default winding rule the two cancel
    // in the middle and the wheel becomes a ring.
    cairo_arc_negative(cr, 740.0, 290.0, 50.0, 2.0 * kPi, 0.0);
    solid(s, {0.3, 0.3, 0.32});
    // Newspaper hung to dry and piles of it.
    cairo_move_to(cr, 0.0, 110.0);
    cairo_line_to(cr, 300.0, 110.0);
    cairo_move_to(cr, 724.0, 110.0);
    cairo_line_to(cr, 1024.0, 110.0);
    inkStroke(s, 2.0);
    for (double x = 20.0; x < 1024.0; x += 90.0) {
        // Skips the sheets that would hang in front of the press, at 380, 470, 560 and 650.
        if (x > 290.0 && x < 720.0) {
            continue;
        }
        rect(s, x, 110.0, 70.0, 100.0, colours::kPaper, 1.0);
        for (double ly = 130.0; ly < 200.0; ly += 10.0) {
            cairo_move_to(cr, x + 8.0, ly);
            cairo_line_to(cr, x + 62.0, ly);
        }
        inkStroke(s, 1.5, 0.5);
    }
    for (const double x : {40.0, 180.0, 820.0}) {
        for (int sheaf = 0; sheaf < 6; ++sheaf) {
            rect(s, x + s.u(-6.0, 6.0), 620.0 - sheaf * 26.0, 140.0, 26.0, s.vary(colours::kPaper, 0.03), 2.0);
        }
        // Six sheaves of 26 pixels are piled up from 620, so the top of the uppermost is at 620 -
        // 5 * 26 = 490.
        s.surfaces.push_back({x, x + 140.0, 620.0 - 5 * 26.0});
    }
    // A desk with a typewriter.
    table(s, 760.0, 400.0, 220.0, 560.0, s.place.wood);
    rect(s, 800.0, 350.0, 140.0, 50.0, {0.2, 0.2, 0.22}, 8.0);
    papers(s, 14, 620.0, 760.0);
    hangingLamp(s, 512.0, 120.0);
}

void ballroom(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Damask);
    floor(s, FloorPattern::Checker);
    // The fireplace in the middle, portraits either side.
    rect(s, 350.0, 240.0, 324.0, s.floorY - 240.0, {0.8, 0.75, 0.7});
    rect(s, 330.0, 226.0, 364.0, 24.0, {0.85, 0.8, 0.75}, 4.0);
    s.surfaces.push_back({340.0, 684.0, 226.0});
    cairo_new_path(cr);
    cairo_move_to(cr, 410.0, s.floorY);
    cairo_line_to(cr, 410.0, 360.0);
    cairo_curve_to(cr, 410.0, 300.0, 614.0, 300.0, 614.0, 360.0);
    cairo_line_to(cr, 614.0, s.floorY);
    cairo_close_path(cr);
    solid(s, {0.12, 0.06, 0.05});
    // The firelight goes on the dark opening first; the flames are painted over it at full
    // strength.
    lampGlow(s, 512.0, s.floorY - 40.0, 160.0, {1.0, 0.55, 0.2}, 0.7);
    for (int flame = 0; flame < 5; ++flame) {
        const double x = 450.0 + flame * 28.0;
        cairo_move_to(cr, x - 14.0, s.floorY - 10.0);
        cairo_curve_to(cr, x - 10.0, s.floorY - 60.0, x + 4.0, s.floorY - 70.0, x, s.floorY - 100.0);
        cairo_curve_to(cr, x + 20.0, s.floorY - 60.0, x + 16.0, s.floorY - 40.0, x + 14.0, s.floorY - 10.0);
        cairo_close_path(cr);
        flat(s, {1.0, 0.7, 0.2});
    }
    pictureFrame(s, 80.0, 80.0, 180.0, 240.0);
    pictureFrame(s, 764.0, 80.0, 180.0, 240.0);
    pictureFrame(s, 420.0, 50.0, 184.0, 150.0);
    cabinet(s, 40.0, 380.0, 260.0, s.floorY - 380.0, 2, s.place.wood);
    cabinet(s, 724.0, 380.0, 260.0, s.floorY - 380.0, 2, s.place.wood);
    rug(s, 512.0, 680.0, 420.0, 70.0, s.place.accent2);
    chair(s, 200.0, 740.0, {0.5, 0.12, 0.15});
    chair(s, 744.0, 740.0, {0.5, 0.12, 0.15});
    // Walls, floor and furniture are already painted, so this moves nothing of them. It lowers the
    // band in which clutter() strews items over the floor, from 480 to 500 at its upper limit.
    s.floorY = std::max(s.floorY, 520.0);
}

using Furnisher = void (*)(Stage&);

// Without a default case, compilers that warn about switches can point out a kind that was added
// to the enum but not here.
Furnisher furnisherOf(PlaceKind kind) {
    switch (kind) {
    case PlaceKind::Office: return office;
    case PlaceKind::Kitchen: return kitchen;
    case PlaceKind::Library: return library;
    case PlaceKind::Garage: return garage;
    case PlaceKind::Alley: return alley;
    case PlaceKind::Museum: return museum;
    case PlaceKind::Train: return train;
    case PlaceKind::HotelLobby: return hotelLobby;
    case PlaceKind::JazzClub: return jazzClub;
    case PlaceKind::Attic: return attic;
    case PlaceKind::Greenhouse: return greenhouse;
    case PlaceKind::Warehouse: return warehouse;
    case PlaceKind::AntiqueShop: return antiqueShop;
    case PlaceKind::Backstage: return backstage;
    case PlaceKind::Bakery: return bakery;
    case PlaceKind::TailorShop: return tailorShop;
    case PlaceKind::Studio: return studio;
    case PlaceKind::Laboratory: return laboratory;
    case PlaceKind::WineCellar: return wineCellar;
    case PlaceKind::PrintRoom: return printRoom;
    case PlaceKind::Ballroom: return ballroom;
    }
    // Reached only by a value that is none of the listed kinds; it also spares the function a path
    // without a return.
    return office;
}

// Odds and ends from the catalogue, none of them one of the case's own objects, left on the
// scene's shelves and tables and strewn over its floor: what the objects hide among.
void clutter(Stage& s, int count) {
    // With ten different hidden items, 34 of the 44 remain. The pool must not become empty, since
    // the pick below needs at least one entry.
    std::vector<int> pool;
    for (int item = 0; item < kCatalogueSize; ++item) {
        if (std::find(s.hidden.begin(), s.hidden.end(), item) == s.hidden.end()) {
            pool.push_back(item);
        }
    }
    for (int n = 0; n < count; ++n) {
        const int item = pool[static_cast<std::size_t>(s.prng.between(0, static_cast<int>(pool.size()) - 1))];
        double cx = 0.0;
        double cy = 0.0;
        double angle = 0.0;
        const double size = s.u(34.0, 62.0);
        // Six in ten go to a recorded surface and the rest to the floor. The emptiness test comes
        // first because the pick below would otherwise have no valid index.
        if (!s.surfaces.empty() && s.u(0.0, 1.0) < 0.6) {
            const Surface& on = s.surfaces[static_cast<std::size_t>(
                s.prng.between(0, static_cast<int>(s.surfaces.size()) - 1))];
            // Half the size is kept free at either end. The max() keeps the range valid on
            // surfaces narrower than the item: a rope post from 74 to 86 and a size of 40 would
            // give 94 to 66, and becomes 94 to 94.
            cx = s.u(on.x0 + size / 2.0, std::max(on.x0 + size / 2.0, on.x1 - size / 2.0));
            // The centre is 42% of the size above the surface, not half, so an item sinks a little
            // into it and does not seem to float.
            cy = on.y - size * 0.42;
            angle = s.u(-0.35, 0.35);
        } else {
            cx = s.u(10.0, kWidth - 10.0);
            // Floor items start 20 pixels above the floor line, but not higher than 200, and may
            // lie at any angle, unlike those on shelves, which tilt by 20 degrees at most.
            cy = s.u(std::max(200.0, s.floorY - 20.0), kHeight - 10.0);
            angle = s.u(-kPi, kPi);
        }
        // A skipped item still uses up its turn and its draws, so count is the number of attempts
        // and fewer may be painted.
        if (cy < 190.0) {
            continue;  // under the score panel, where nobody would see it
        }
        const int box = static_cast<int>(size);
        // The surroundings are measured before the item or its shadow is painted; afterwards the
        // sample would contain them.
        const Colour around = s.canvas.meanColour(static_cast<int>(cx) - box / 2, static_cast<int>(cy) - box / 2, box, box);
        const ItemDrawing drawing(item, s.place.light, withAlpha(around, 1.0), 0.22);
        contactShadow(s, cx + 4.0, cy + size * 0.4, size * 0.5, size * 0.12, 0.35);
        drawing.paintAt(s.cr, cx, cy, size, angle);
    }
}

// The place's light: a warm pool where its lamp shines and the corners falling into shadow.
void lighting(Stage& s) {
    // Meant to run after everything else, as it lies over the whole canvas and thereby ties
    // furniture and clutter together.
    cairo_t* cr = s.cr;
    const Colour glow = s.place.light.light;
    paintSoftSpot(cr, s.place.lampX, s.place.lampY, 420.0, withAlpha(glow, 0.16));
    const Colour ink = s.place.light.ink;
    // Within 300 pixels of (512, 420) nothing darkens; from there the ink grows to 42% at 760. The
    // top left corner is about 662 away, which makes roughly 33% there.
    Gradient vignette = Gradient::radial(512.0, 420.0, 300.0, 512.0, 420.0, 760.0);
    vignette.stop(0.0, withAlpha(ink, 0.0)).stop(1.0, withAlpha(ink, 0.42));
    cairo_set_source(cr, vignette.get());
    cairo_paint(cr);
}

}  // namespace

void paintOfficeBackdrop(Canvas& canvas) {
    // The local name hides the furnisher of the same name for the rest of this function. The Stage
    // keeps a reference to it.
    static const Place office{PlaceKind::Office, "CASEBOOK", {0.36, 0.30, 0.26}, {0.31, 0.25, 0.22},
                              {0.30, 0.20, 0.14}, {0.40, 0.25, 0.15}, {0.25, 0.42, 0.32}, {0.55, 0.20, 0.18},
                              {{1.0, 0.90, 0.75}, {0.10, 0.07, 0.08}, 0.22, {0.10, 0.07, 0.06}}, 706.0, 300.0};
    Stage s{canvas, canvas.cr(), office, Prng(0x0FF1CEu), 560.0, {}, {}};
    // Catalogue numbers start at 0, so -1 matches no item; left as they were, the zeros would have
    // named the first one.
    s.hidden.fill(-1);
    wall(s, WallPattern::Panels);
    floor(s, FloorPattern::Planks);
    nightWindow(s, 500.0, 60.0, 420.0, 300.0, true);
    bookshelf(s, 30.0, 200.0, 200.0, s.floorY - 190.0, 4, 0.8);
    // A coat stand with the detective's hat and coat.
    cairo_move_to(s.cr, 300.0, 660.0);
    cairo_line_to(s.cr, 300.0, 240.0);
    setColour(s.cr, s.c(office.wood));
    cairo_set_line_width(s.cr, 12.0);
    cairo_stroke(s.cr);
    closedPath(s.cr, {{268.0, 270.0}, {332.0, 270.0}, {350.0, 520.0}, {250.0, 520.0}});
    solid(s, {0.62, 0.52, 0.36});
    ellipsePath(s.cr, 300.0, 250.0, 54.0, 12.0);
    solid(s, {0.25, 0.22, 0.22});
    roundedRectPath(s.cr, 270.0, 212.0, 60.0, 40.0, 12.0);
    solid(s, {0.25, 0.22, 0.22});
    // The desk in front, with a lamp, a typewriter and a case file.
    table(s, 420.0, 600.0, 580.0, 780.0, office.wood);
    // The typewriter stands on the desk: 540 + 60 = 600, the tabletop. The desk's legs end at 780,
    // below the picture, which puts it right in front of the viewer.
    rect(s, 560.0, 540.0, 150.0, 60.0, {0.18, 0.18, 0.2}, 10.0);
    for (double kx = 574.0; kx < 700.0; kx += 16.0) {
        cairo_new_sub_path(s.cr);
        cairo_arc(s.cr, kx, 570.0, 5.0, 0.0, 2.0 * kPi);
    }
    flat(s, {0.85, 0.82, 0.75});
    rect(s, 580.0, 500.0, 110.0, 44.0, colours::kPaper, 2.0);
    // Moving and turning the context lets the folder be drawn as an upright rectangle round its
    // own origin; the restore is needed so that the lamp after it is not tilted as well.
    cairo_save(s.cr);
    cairo_translate(s.cr, 820.0, 575.0);
    cairo_rotate(s.cr, -0.1);
    rect(s, -70.0, -28.0, 140.0, 50.0, colours::kManila, 4.0);
    cairo_restore(s.cr);
    // The floor lamp serves as a desk lamp here, with its foot at the tabletop's 600 and a height
    // of 190.
    floorLamp(s, 930.0, 600.0, 190.0);
    lighting(s);
    // A second warm spot on the place's lamp position, painted after the vignette so that the
    // shadow does not dull it.
    paintSoftSpot(s.cr, 706.0, 300.0, 330.0, withAlpha({1.0, 0.85, 0.55}, 0.18));
}

// The order of the steps matters: the furnisher fills the list of surfaces that clutter() needs,
// and the lighting has to lie over both. The case's own ten items are only kept out of the clutter
// here, not painted.
void paintCrimeScene(Canvas& canvas, int caseNumber) {
    const Place& place = placeOf(caseNumber);
    // The seed depends on the case number alone and differs from the one in itemsOfCase(), so the
    // scene's draws do not follow the shuffle's.
    Stage stage{canvas, canvas.cr(), place, Prng(0x5CE0E000u + static_cast<std::uint64_t>(caseNumber) * 7919u), 500.0,
                itemsOfCase(caseNumber), {}};
    // An opaque ground wipes what the canvas held and leaves no transparent pixel where a
    // furnisher paints nothing.
    setColour(canvas.cr(), colours::kBlack);
    cairo_paint(canvas.cr());
    furnisherOf(place.kind)(stage);
    // The floor's front edge, across the full width at y = 748. It is added after the furnisher's
    // own surfaces, so the list has at least this entry.
    stage.surfaces.push_back({0.0, kWidth, kHeight - 20.0});
    // Must precede lighting(), so that the scattered items get the same glow and shadow as the
    // room.
    clutter(stage, 95);
    lighting(stage);
}

}  // namespace assetgen
