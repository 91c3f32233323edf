/*
 * Paints the two large back surfaces of a scene, the wall from the top down to floorY and the
 * floor from there to the bottom edge, through the one cairo context held by the Stage. Each
 * function lays a vertical gradient first, then the chosen pattern over it, then a band or line
 * that finishes the edge where the two surfaces meet. Wall patterns work in whole rows and can
 * spill below floorY, so the floor has to be painted after the wall to cover the spill. Colours
 * start from the Place in the Stage. Neither function saves the context, so source colours and
 * line widths set here outlast the call.
 */
#include "assets/src/SceneParts.h"

#include <cmath>
#include <vector>

#include "assets/src/Paint.h"

namespace assetgen::scene {

void wall(Stage& s, WallPattern pattern) {
    cairo_t* cr = s.cr;
    const Place& p = s.place;
    cairo_rectangle(cr, 0.0, 0.0, kWidth, s.floorY);
    Gradient gradient = Gradient::linear(0.0, 0.0, 0.0, s.floorY);
    gradient.stop(0.0, withAlpha(s.c(shade(p.wall, -0.12)), 1.0));
    gradient.stop(1.0, withAlpha(s.c(shade(p.wall, 0.04)), 1.0));
    cairo_set_source(cr, gradient.get());
    cairo_fill(cr);
    const Colour detail = s.c(p.wallDetail);
    // This colour stays the cairo source for the cases that set none of their own: Stripes,
    // Damask, Tiles, the brick joints, Panels and the plank lines. A source set between here and
    // the switch would recolour all of those.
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
                // Alternate rows shift by half the 80 unit pitch, which staggers the motifs. At y
                // = 20 the row number is 0 and x starts at 0; at y = 80 it is 1 and x starts at
                // 40. The loop runs 40 past the right edge so that a motif cut by the edge is
                // still drawn.
                for (double x = (static_cast<int>(y / 60.0) % 2) * 40.0; x < kWidth + 40.0; x += 80.0) {
                    cairo_new_sub_path(cr);
                    cairo_move_to(cr, x, y - 20.0);
                    // The two curves mirror each other and form a pointed lens 40 tall. The
                    // control points lie 14 out, but a cubic curve reaches only three quarters of
                    // that, so the lens is 21 wide.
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
                // Odd courses start half a brick (32 of 64) further right, so the upright joints
                // do not line up from one course to the next.
                const double offset = static_cast<int>(y / 28.0) % 2 == 0 ? 0.0 : 32.0;
                for (double x = offset; x < kWidth; x += 64.0) {
                    cairo_move_to(cr, x, y);
                    cairo_line_to(cr, x, y + 28.0);
                }
            }
            cairo_stroke(cr);
            for (int brick = 0; brick < 90; ++brick) {
                // Rounding down snaps the tinted brick to the joints drawn above. A value of 3.7
                // gives course 3 and y = 84, and as 3 is odd the offset is again 32. The offset
                // rule, 28 and 64 must stay equal to those in the joint loop, or the tints would
                // straddle the mortar.
                const double y = std::floor(s.u(0.0, s.floorY / 28.0)) * 28.0;
                const double offset = static_cast<int>(y / 28.0) % 2 == 0 ? 0.0 : 32.0;
                const double x = std::floor(s.u(0.0, 16.0)) * 64.0 + offset;
                // The 2 unit inset on each side of a 64 by 28 cell leaves the joint lines visible.
                // A brick chosen twice is painted twice, and its second tint covers the first at
                // 0.8.
                cairo_rectangle(cr, x + 2.0, y + 2.0, 60.0, 24.0);
                setColour(cr, withAlpha(s.c(shade(p.wall, s.u(-0.25, 0.15))), 0.8));
                cairo_fill(cr);
            }
            break;
        case WallPattern::Panels:
            for (double x = 12.0; x < kWidth; x += 128.0) {
                // The upper panel ends at floorY - 140 and the lower one runs from floorY - 120 to
                // floorY - 20, just above the skirting's top at floorY - 18. The upper height is
                // floorY - 170, so floorY has to be greater than 170.
                roundedRectPath(cr, x, 30.0, 104.0, s.floorY - 170.0, 6.0);
                roundedRectPath(cr, x, s.floorY - 120.0, 104.0, 100.0, 6.0);
            }
            cairo_set_line_width(cr, 5.0);
            cairo_stroke(cr);
            break;
        case WallPattern::Stone:
            for (double y = 0.0; y < s.floorY; y += 46.0) {
                double x = s.u(-40.0, 0.0);
                while (x < kWidth) {
                    // The width also moves x on, so it must stay above zero for the loop to end.
                    // Stones are inset by 2 on each side and are 42 tall in courses of 46, which
                    // leaves joints 4 wide where the gradient shows through.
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
                cairo_arc(cr, x, y, s.u(20.0, 70.0), 0.0, 2.0 * kPi);
                // Each disc is filled by itself, so overlaps build up: one layer covers 0.25 and
                // two cover about 0.44. The fill also empties the path; otherwise cairo_arc would
                // draw a line from the previous disc to the next.
                setColour(cr, withAlpha(detail, 0.25));
                cairo_fill(cr);
            }
            break;
        case WallPattern::Glass:
            cairo_set_line_width(cr, 7.0);
            // Replaces the detail colour set before the switch, so the glazing bars match the
            // skirting.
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
                // The width differs for each streak, and cairo applies one width to a whole
                // stroke, so the streaks cannot share a path.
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
                cairo_save(cr);
                cairo_translate(cr, s.u(0.0, kWidth), s.u(0.0, s.floorY));
                cairo_scale(cr, 4.0, 9.0);
                cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
                // cairo fixes path points in device space as they are added, so the ellipse, 8
                // wide and 18 tall, keeps its shape after the restore. The colour has to be set
                // after this call, because the restore also brings back the old source.
                cairo_restore(cr);
                setColour(cr, withAlpha(s.c(shade(p.wallDetail, -0.3)), 0.7));
                cairo_fill(cr);
            }
            break;
    }
    // The skirting along the floor.
    cairo_rectangle(cr, 0.0, s.floorY - 18.0, kWidth, 18.0);
    // Painted last so that it covers the lower 18 units of the pattern.
    solid(s, p.wood, 2.0);
}

void floor(Stage& s, FloorPattern pattern) {
    cairo_t* cr = s.cr;
    const Place& p = s.place;
    const double horizon = s.floorY;
    // The lines of the floor fan out from a point at x = 512, 420 above the horizon, which gives
    // the perspective. A line's distance from the centre grows with its depth below that point:
    // 210 below the horizon the factor is 630 / 420 = 1.5, so a line crossing the horizon at x =
    // 612 has reached 662.
    const double vanishY = horizon - 420.0;
    cairo_rectangle(cr, 0.0, horizon, kWidth, kHeight - horizon);
    Gradient gradient = Gradient::linear(0.0, horizon, 0.0, kHeight);
    gradient.stop(0.0, withAlpha(s.c(shade(p.floor, -0.2)), 1.0));
    gradient.stop(1.0, withAlpha(s.c(shade(p.floor, 0.08)), 1.0));
    cairo_set_source(cr, gradient.get());
    cairo_fill(cr);
    // Where a line from the vanishing point through x on the horizon meets the bottom edge.
    const auto atBottom = [&](double x) { return 512.0 + (x - 512.0) * (kHeight - vanishY) / (horizon - vanishY); };
    const auto rows = [&](double first) {
        std::vector<double> ys;
        // Gaps between rows grow by 1.35 toward the viewer. With first = 14 the rows lie 0, 14,
        // 32.9 and about 58.4 below the horizon. The value of first must be positive, or y would
        // never reach kHeight.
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
            const double spacing = pattern == FloorPattern::Planks  ? 56.0
                                   : pattern == FloorPattern::Tiles ? 70.0
                                                                    : 160.0;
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
                for (int seam = 0; seam < 60; ++seam) {
                    const double y = s.u(horizon + 4.0, kHeight);
                    const double x = s.u(0.0, kWidth);
                    cairo_move_to(cr, x, y);
                    // A seam gets longer as it nears the viewer: 100 below the horizon it is 6 + 5
                    // = 11 long.
                    cairo_line_to(cr, x, y + 6.0 + (y - horizon) * 0.05);
                }
                setColour(cr, line);
                cairo_stroke(cr);
            } else if (pattern == FloorPattern::Concrete) {
                for (int stain = 0; stain < 14; ++stain) {
                    contactShadow(s, s.u(0.0, kWidth), s.u(horizon + 20.0, kHeight), s.u(30.0, 90.0), s.u(8.0, 20.0),
                                  0.18);
                }
            }
            break;
        }
        case FloorPattern::Checker: {
            const std::vector<double> ys = rows(14.0);
            for (std::size_t row = 0; row + 1 < ys.size() + 1; ++row) {
                const double y0 = ys[row];
                // The last row has no successor in the list, so it stretches to the bottom edge.
                const double y1 = row + 1 < ys.size() ? ys[row + 1] : kHeight;
                const auto at = [&](double x, double y) {
                    return 512.0 + (x - 512.0) * (y - vanishY) / (horizon - vanishY);
                };
                int column = 0;
                for (double x = -1200.0; x < kWidth + 1200.0; x += 70.0, ++column) {
                    // Skipping odd sums of row and column shifts the filled squares by one in each
                    // row. All of them go into one path and are filled once, so the 0.75 alpha
                    // stays even.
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
            setColour(cr, withAlpha(s.c(p.wallDetail), 0.75));
            cairo_fill(cr);
            break;
        }
        case FloorPattern::Cobbles:
            // The comma steps matter in this order: y moves on by the current height before the
            // height grows, giving centres at 6, 18 and 31.44 below the horizon. Running 20 past
            // the bottom keeps the last row from ending short of the edge.
            for (double y = horizon + 6.0, h = 12.0; y < kHeight + 20.0; y += h, h *= 1.12) {
                for (double x = s.u(-30.0, 0.0); x < kWidth + 30.0;) {
                    const double w = h * s.u(1.4, 2.2);
                    cairo_save(cr);
                    cairo_translate(cr, x + w / 2.0, y);
                    // The radii are a little less than half the cell, which leaves gaps between
                    // stones. In the first row a width factor of 1.4 gives w = 16.8 and a radius
                    // of 6.4. A radius of zero would make the matrix singular and put the cairo
                    // context into an error state.
                    cairo_scale(cr, w / 2.0 - 2.0, h / 2.0 - 1.5);
                    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
                    cairo_restore(cr);
                    solid(s, s.vary(p.floor, 0.06), 1.5);
                    x += w;
                }
            }
            break;
        case FloorPattern::Carpet:
            setColour(cr, withAlpha(s.c(p.accent2), 0.35));
            cairo_set_line_width(cr, 6.0);
            for (const double y : rows(30.0)) {
                cairo_move_to(cr, 0.0, y + 10.0);
                cairo_line_to(cr, kWidth, y + 10.0);
            }
            cairo_stroke(cr);
            break;
    }
    // The line along the horizon comes after the pattern, so it hides the upper ends of the floor
    // lines.
    cairo_move_to(cr, 0.0, horizon);
    cairo_line_to(cr, kWidth, horizon);
    inkStroke(s, 3.0);
}

}  // namespace assetgen::scene
