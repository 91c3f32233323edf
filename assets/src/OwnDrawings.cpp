/*
 * Draws everyday objects as small cairo vector pictures and finds them by name. drawOwn looks a
 * name up in this table and then in the workshop and household ones, and calls the matching
 * function with a Pen on the caller's context. A drawing works in a box of about 100 x 100 units
 * and stacks its parts from back to front, so the order of its calls decides what hides what. Many
 * turn the whole box first and then use upright coordinates. drawOwn saves and restores the cairo
 * state around the call, so a drawing may leave its turn and line settings behind.
 */
#include "assets/src/OwnDrawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <utility>

#include "assets/src/OwnDrawingKit.h"
#include "assets/src/Paint.h"

namespace assetgen {

namespace {

using namespace own;

// Drawn lying flat with the bow on the left; the 45 degree turn then sends the bow to the upper
// left and the teeth to the lower right.
void key(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 45.0);
    // The shaft and its teeth, then the bow over them.
    closedPath(cr, {{40, 44},
                    {100, 44},
                    {100, 56},
                    {94, 56},
                    {94, 70},
                    {86, 70},
                    {86, 56},
                    {80, 56},
                    {80, 66},
                    {72, 66},
                    {72, 56},
                    {40, 56}});
    p.body(kBrass);
    // The bow reaches x 44 and so covers the shaft's blunt end at 40. Its hole stops at x 32,
    // short of the shaft, so the background shows through it.
    ringBody(p, 24, 50, 20, 8, kBrass);
    p.glint(17, 40, 6, 3);
}

void magnifier(const Pen& p) {
    cairo_t* cr = p.cr;
    // The handle starts about 31 units from the lens centre, inside the 34-unit disc painted next,
    // which hides the rounded end.
    cairo_move_to(cr, 60, 60);
    cairo_line_to(cr, 94, 94);
    p.rod(kDarkWood, 13);
    circle(cr, 38, 38, 34);
    p.body(kBrass);
    // Glass of radius 26 on a brass disc of radius 34 leaves an 8-unit rim.
    circle(cr, 38, 38, 26);
    p.body(kGlass, 2.5);
    p.glint(28, 26, 10, 6);
}

void lipstick(const Pen& p) {
    cairo_t* cr = p.cr;
    // The turn changes only the coordinate system and adds nothing to the path. Calls after it are
    // written as if the lipstick stood upright.
    turn(cr, 35.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 40);
    cairo_line_to(cr, 38, 14);
    cairo_line_to(cr, 62, 2);
    cairo_line_to(cr, 62, 40);
    cairo_close_path(cr);
    p.body(kRed);
    // Each lower part starts 2 units above the end of the one before (38 against 40, then 56
    // against 58), so no gap opens between them.
    roundedRectPath(cr, 33, 38, 34, 20, 3);
    p.body(kBrass);
    roundedRectPath(cr, 30, 56, 40, 44, 5);
    p.body(kBlack);
    p.glint(40, 70, 3, 12);
}

void pistol(const Pen& p) {
    cairo_t* cr = p.cr;
    // The grip, then the barrel and frame, then the cylinder.
    closedPath(cr, {{18, 42}, {46, 42}, {40, 60}, {44, 98}, {12, 98}, {6, 66}});
    p.body(kDarkWood);
    // An open curve for the trigger guard: stroked in ink only, since filling it would close it
    // into a solid patch.
    cairo_move_to(cr, 38, 66);
    cairo_curve_to(cr, 46, 80, 58, 72, 56, 56);
    p.inkLine(4.0);
    roundedRectPath(cr, 8, 26, 92, 20, 4);
    p.body(kSteel);
    // The cylinder is painted over the barrel and stands out from it, 6 units above (20 against
    // 26) and 8 below (54 against 46).
    roundedRectPath(cr, 34, 20, 30, 34, 8);
    p.body(kSteel);
    closedPath(cr, {{90, 16}, {96, 16}, {96, 26}, {90, 26}});
    p.body(kSteel, 2.5);
    p.glint(50, 30, 20, 3);
}

void letter(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -12.0);
    roundedRectPath(cr, 2, 18, 96, 64, 4);
    p.body(kCream);
    cairo_move_to(cr, 4, 21);
    cairo_line_to(cr, 50, 56);
    cairo_line_to(cr, 96, 21);
    p.inkLine(3.0);
    // The seal is centred on (50, 56), where the two fold lines meet, and so covers their point.
    circle(cr, 50, 56, 10);
    p.body(kRed, 2.5);
    ellipsePath(cr, 78, 32, 9, 7);
    p.flat(rgb(90, 120, 170));
}

void pocketWatch(const Pen& p) {
    cairo_t* cr = p.cr;
    // The loop goes first: its lower edge at y 22 disappears under the stem, whose own foot at y
    // 30 disappears under the case, which starts at y 25.
    ringBody(p, 50, 12, 10, 5, kBrass, 3.0);
    roundedRectPath(cr, 43, 18, 14, 12, 3);
    p.body(kBrass, 3.0);
    circle(cr, 50, 62, 37);
    p.body(kBrass);
    circle(cr, 50, 62, 28);
    p.body(kCream, 2.5);
    for (int hour = 0; hour < 12; ++hour) {
        // Sine for x and minus cosine for y make hour 0 point up and the hours run clockwise: hour
        // 3 gives a tick from (72, 62) to (76, 62).
        const double a = hour * kPi / 6.0;
        cairo_move_to(cr, 50 + 22 * std::sin(a), 62 - 22 * std::cos(a));
        cairo_line_to(cr, 50 + 26 * std::sin(a), 62 - 26 * std::cos(a));
    }
    // All twelve ticks are gathered into one path and stroked together.
    p.inkLine(2.0);
    cairo_move_to(cr, 50, 62);
    cairo_line_to(cr, 50, 42);
    cairo_move_to(cr, 50, 62);
    cairo_line_to(cr, 64, 68);
    p.inkLine(3.5);
}

void wineBottle(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 40.0);
    cairo_new_path(cr);
    // The outline runs down the right side and back up the left as its mirror image about x = 50,
    // so a change on one side needs its twin: 58 pairs with 42, and 70 with 30.
    cairo_move_to(cr, 42, 2);
    cairo_line_to(cr, 58, 2);
    cairo_line_to(cr, 58, 30);
    cairo_curve_to(cr, 58, 38, 70, 40, 70, 52);
    cairo_line_to(cr, 70, 98);
    cairo_line_to(cr, 30, 98);
    cairo_line_to(cr, 30, 52);
    cairo_curve_to(cr, 30, 40, 42, 38, 42, 30);
    cairo_close_path(cr);
    p.body(rgb(40, 90, 60));
    // The label spans x 30 to 70, the full width of the straight part of the bottle.
    roundedRectPath(cr, 30, 58, 40, 26, 2);
    p.body(kCream, 2.5);
    roundedRectPath(cr, 40, 2, 20, 14, 2);
    p.body(kRed, 2.5);
    p.glint(38, 62, 2.5, 14);
}

void teacup(const Pen& p) {
    cairo_t* cr = p.cr;
    for (int wisp = 0; wisp < 2; ++wisp) {
        const double x = 38.0 + wisp * 20.0;
        cairo_move_to(cr, x, 42);
        cairo_curve_to(cr, x - 10, 30, x + 10, 20, x, 4);
    }
    // The steam is stroked directly because rod() would add an ink edge; at 0.8 alpha some of the
    // background shows through.
    setColour(cr, withAlpha(p.c({1, 1, 1}), 0.8));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    ellipsePath(cr, 50, 88, 48, 10);
    p.body(kCream);
    // The handle is a full ring; the cup painted after it hides the left side and leaves an ear.
    ringBody(p, 82, 62, 11, 5, kCream, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 46);
    cairo_line_to(cr, 82, 46);
    cairo_curve_to(cr, 82, 72, 70, 86, 50, 86);
    cairo_curve_to(cr, 30, 86, 18, 72, 18, 46);
    cairo_close_path(cr);
    p.body(kCream);
    // The band has straight ends, so it must stay inside the curved wall. At its lower edge, y 62,
    // the wall is still near x 80, beyond the band's end at 78.
    cairo_rectangle(cr, 22, 56, 56, 6);
    p.flat(rgb(70, 110, 170));
}

void smokingPipe(const Pen& p) {
    cairo_t* cr = p.cr;
    // The stem begins at (40, 62), inside the bowl's outline, so the bowl painted later covers the
    // join.
    cairo_move_to(cr, 40, 62);
    cairo_curve_to(cr, 60, 56, 80, 30, 96, 6);
    p.rod(kBlack, 9);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 30);
    cairo_line_to(cr, 44, 30);
    cairo_line_to(cr, 46, 72);
    cairo_curve_to(cr, 46, 96, 6, 98, 6, 72);
    cairo_close_path(cr);
    p.body(kLeather);
    // A dark ellipse across the flat top edge turns it into the opening of the bowl.
    ellipsePath(cr, 24, 31, 19, 5);
    p.body(kBlack, 2.5);
    p.glint(14, 56, 3, 10);
}

void fedora(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -14.0);
    ellipsePath(cr, 50, 72, 50, 16);
    p.body(rgb(90, 80, 70));
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 72);
    cairo_curve_to(cr, 20, 40, 24, 16, 40, 18);
    // The pinch in the crown: with both control points at y 26 the curve sinks from 18 to 24 at
    // its middle.
    cairo_curve_to(cr, 46, 26, 54, 26, 60, 18);
    cairo_curve_to(cr, 76, 16, 80, 40, 78, 72);
    cairo_close_path(cr);
    p.body(rgb(90, 80, 70));
    cairo_new_path(cr);
    // The band's ends at x 21 and 79 reach the crown's sides or just past them, so no strip of
    // felt shows at the edges.
    cairo_move_to(cr, 21, 56);
    cairo_curve_to(cr, 40, 62, 60, 62, 79, 56);
    cairo_line_to(cr, 79, 68);
    cairo_curve_to(cr, 60, 74, 40, 74, 21, 68);
    cairo_close_path(cr);
    p.body(kBlack, 2.5);
}

void umbrella(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 45.0);
    cairo_move_to(cr, 50, 70);
    cairo_line_to(cr, 50, 112);
    cairo_arc_negative(cr, 40, 112, 10, 0.0, kPi);
    p.rod(kDarkWood, 6);
    cairo_new_path(cr);
    // Coordinates outside the box are meant for the turn: the tip lies 62 units from the centre,
    // and 45 degrees spreads that as about 44 along each axis, which puts it near (94, 6).
    cairo_move_to(cr, 50, -12);
    cairo_curve_to(cr, 60, 20, 66, 50, 64, 74);
    cairo_line_to(cr, 36, 74);
    cairo_curve_to(cr, 34, 50, 40, 20, 50, -12);
    cairo_close_path(cr);
    // The canopy comes after the shaft and hides its upper end, as it reaches y 74 and the shaft
    // starts at 70.
    p.body(rgb(50, 50, 90));
    cairo_move_to(cr, 50, -8);
    cairo_line_to(cr, 50, 72);
    p.inkLine(2.0);
    roundedRectPath(cr, 42, 44, 16, 6, 3);
    p.body(rgb(180, 60, 60), 2.0);
}

void spectacles(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -38.0);
    // Both arms and the bridge are separate sub-paths stroked by one rod() call.
    cairo_move_to(cr, 2, 44);
    cairo_line_to(cr, 16, 46);
    cairo_move_to(cr, 84, 46);
    cairo_line_to(cr, 98, 44);
    cairo_move_to(cr, 42, 48);
    cairo_curve_to(cr, 46, 42, 54, 42, 58, 48);
    p.rod(kBlack, 4);
    // Both lenses go into one body() call, so a single gradient runs across the pair, from the
    // light left lens to the darker right one.
    circle(cr, 28, 52, 16);
    circle(cr, 72, 52, 16);
    p.body(kGlass);
    p.glint(23, 46, 5, 3);
    p.glint(67, 46, 5, 3);
    // The circles are traced again to lay the black frame, 5 wide, over the thinner ink outline.
    circle(cr, 28, 52, 16);
    circle(cr, 72, 52, 16);
    setColour(cr, p.c(kBlack));
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
}

void ring(const Pen& p) {
    cairo_t* cr = p.cr;
    ellipsePath(cr, 50, 64, 36, 32);
    // The hole is centred 2 units lower than the outer ellipse, so the band is 12 thick at the top
    // (32 to 44), under the stone, and 8 at the bottom (88 to 96).
    ellipsePath(cr, 50, 66, 26, 22);
    p.bodyWithHoles(kBrass);
    closedPath(cr, {{32, 18}, {42, 4}, {58, 4}, {68, 18}, {50, 38}});
    p.body(rgb(110, 200, 230));
    cairo_move_to(cr, 32, 18);
    cairo_line_to(cr, 68, 18);
    cairo_move_to(cr, 42, 4);
    cairo_line_to(cr, 50, 18);
    cairo_line_to(cr, 58, 4);
    p.inkLine(2.0);
    p.glint(44, 11, 3, 2);
}

void candle(const Pen& p) {
    cairo_t* cr = p.cr;
    ellipsePath(cr, 50, 88, 46, 11);
    p.body(kBrass);
    // The finger loop is an open curve; its lower end starts on the dish.
    cairo_move_to(cr, 86, 86);
    cairo_curve_to(cr, 100, 84, 100, 70, 90, 70);
    p.rod(kBrass, 5);
    roundedRectPath(cr, 36, 28, 28, 58, 4);
    p.body(kCream);
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 0);
    cairo_curve_to(cr, 62, 14, 60, 26, 50, 26);
    cairo_curve_to(cr, 40, 26, 38, 14, 50, 0);
    cairo_close_path(cr);
    p.body(rgb(255, 190, 60), 2.5);
    // The wick comes last so that it crosses the wax's top edge at y 28, joining the flame's foot
    // at 26 to the candle.
    cairo_move_to(cr, 50, 26);
    cairo_line_to(cr, 50, 30);
    p.inkLine(2.5);
}

void book(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 10.0);
    // The pages are painted first, shifted right and down; the cover then leaves only a strip of
    // them showing along those two sides.
    closedPath(cr, {{14, 22}, {86, 10}, {94, 78}, {22, 92}});
    p.body(kCream);
    closedPath(cr, {{6, 18}, {80, 6}, {86, 76}, {14, 90}});
    p.body(rgb(40, 90, 130));
    cairo_move_to(cr, 20, 16);
    cairo_line_to(cr, 28, 86);
    p.inkLine(2.5);
    closedPath(cr, {{36, 34}, {70, 28}, {72, 44}, {38, 50}});
    p.body(kBrass, 2.0);
}

void playingCard(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 22.0);
    roundedRectPath(cr, 18, 4, 64, 92, 8);
    p.body(kCream);
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 70);
    cairo_curve_to(cr, 30, 56, 30, 40, 38, 36);
    cairo_curve_to(cr, 44, 33, 48, 36, 50, 42);
    cairo_curve_to(cr, 52, 36, 56, 33, 62, 36);
    cairo_curve_to(cr, 70, 40, 70, 56, 50, 70);
    cairo_close_path(cr);
    p.body(kRed, 2.5);
    // The corner pips mirror each other through the card's centre: 29 + 71 and 16 + 84 both make
    // 100.
    circle(cr, 29, 16, 4);
    circle(cr, 71, 84, 4);
    p.flat(kRed);
}

void dice(const Pen& p) {
    cairo_t* cr = p.cr;
    // Pip positions are fractions of the face's side s, measured from its corner (x, y). With x =
    // -30 and s = 60, 0.25 lands at -15, and the radius is 6.
    const auto pips = [&](double x, double y, double s, std::initializer_list<std::pair<double, double>> at) {
        for (const auto& [u, v] : at) {
            circle(cr, x + u * s, y + v * s, s * 0.1);
        }
        p.flat(kBlack);
    };
    cairo_save(cr);
    // Moving the origin to the die's centre makes the tilt turn it in place, so the face runs from
    // -30 to 30 both ways.
    cairo_translate(cr, 66, 34);
    cairo_rotate(cr, 0.3);
    roundedRectPath(cr, -30, -30, 60, 60, 9);
    p.body(kCream);
    pips(-30, -30, 60, {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}});
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 32, 68);
    cairo_rotate(cr, -0.2);
    roundedRectPath(cr, -30, -30, 60, 60, 9);
    p.body(kRed);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 32, 68);
    cairo_rotate(cr, -0.2);
    // The red die needs cream pips, while the helper fills in black, so its pips are traced here
    // with the same mapping and the same radius of 6. Only the first pair spells out the type that
    // the other positions take.
    for (const auto& [u, v] : {std::pair{0.28, 0.28}, {0.72, 0.28}, {0.28, 0.72}, {0.72, 0.72}}) {
        circle(cr, -30 + u * 60, -30 + v * 60, 6);
    }
    setColour(cr, p.c(kCream));
    cairo_fill(cr);
    cairo_restore(cr);
}

void coins(const Pen& p) {
    cairo_t* cr = p.cr;
    for (int coin = 0; coin < 4; ++coin) {
        // The stack is built from the bottom up, at y 88, 76, 64 and 52. Each coin is 20 high but
        // only 12 above the last, so it overlaps the back of the one below.
        const double y = 88.0 - coin * 12.0;
        ellipsePath(cr, 34, y, 30, 10);
        p.body(kBrass, 3.0);
    }
    circle(cr, 70, 50, 28);
    p.body(kBrass);
    circle(cr, 70, 50, 20);
    p.outline(2.0);
    cairo_move_to(cr, 64, 40);
    cairo_line_to(cr, 76, 40);
    cairo_move_to(cr, 70, 38);
    cairo_line_to(cr, 70, 62);
    p.inkLine(3.0);
    p.glint(60, 38, 5, 3);
}

void quill(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 70);
    cairo_curve_to(cr, 50, 40, 70, 10, 98, 2);
    cairo_curve_to(cr, 92, 30, 70, 56, 46, 70);
    cairo_close_path(cr);
    p.body(kCream);
    cairo_move_to(cr, 44, 70);
    cairo_curve_to(cr, 60, 46, 76, 24, 96, 4);
    p.inkLine(2.0);
    // The inkwell is painted over the feather's foot, which ends at y 70 inside the jar, so the
    // quill seems to stand in it.
    roundedRectPath(cr, 10, 60, 50, 38, 8);
    p.body(kBlack);
    roundedRectPath(cr, 22, 52, 26, 10, 3);
    p.body(kBlack, 3.0);
    p.glint(20, 70, 3, 8);
}

void fountainPen(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 45.0);
    closedPath(cr, {{42, 80}, {58, 80}, {50, 108}});
    p.body(kBrass, 3.0);
    // The barrel ends at y 82 and overlaps the top of the nib, which starts at 80.
    roundedRectPath(cr, 40, -6, 20, 88, 8);
    p.body(rgb(30, 60, 110));
    roundedRectPath(cr, 38, 40, 24, 8, 3);
    p.body(kBrass, 2.5);
    cairo_move_to(cr, 58, 0);
    cairo_line_to(cr, 64, 4);
    cairo_line_to(cr, 64, 34);
    p.rod(kBrass, 3.0);
    p.glint(45, 20, 2, 14);
}

void scissors(const Pen& p) {
    cairo_t* cr = p.cr;
    // Both blades are stroked in one call: ink for the pair, then silver for the pair, so no ink
    // edge cuts across the crossing.
    cairo_move_to(cr, 30, 66);
    cairo_line_to(cr, 98, 4);
    cairo_move_to(cr, 66, 70);
    cairo_line_to(cr, 4, 4);
    p.rod(kSilver, 8);
    for (const double x : {22.0, 76.0}) {
        // The blades end about 16 and 14 units from the loop centres, on the metal between the
        // 8-unit hole and the 16-unit rim, so they stay out of the holes.
        ringBody(p, x, 80, 16, 8, kRed);
    }
    circle(cr, 49, 42, 4);
    p.body(kSteel, 2.0);
}

void dagger(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 45.0);
    // The point lies 66 units above the centre, outside the box, but after the 45 degree turn it
    // falls near (97, 3).
    closedPath(cr, {{42, 40}, {50, -16}, {58, 40}});
    p.body(kSilver);
    cairo_move_to(cr, 50, -10);
    cairo_line_to(cr, 50, 38);
    p.inkLine(1.5);
    roundedRectPath(cr, 28, 38, 44, 10, 4);
    p.body(kBrass);
    roundedRectPath(cr, 43, 48, 14, 42, 5);
    p.body(kLeather);
    circle(cr, 50, 96, 8);
    p.body(kBrass);
}

void hammer(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -40.0);
    roundedRectPath(cr, 43, 24, 14, 90, 6);
    p.body(kWood);
    // The head covers the top of the handle, which starts at y 24, above the head's lower edge at
    // 28.
    closedPath(cr, {{20, 6}, {74, 6}, {80, 12}, {80, 28}, {20, 28}, {14, 18}});
    p.body(kSteel);
    p.glint(40, 12, 14, 2.5);
}

void wrench(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, 45.0);
    roundedRectPath(cr, 42, 20, 16, 66, 6);
    p.body(kSteel);
    circle(cr, 50, 14, 18);
    closedPath(cr, {{43, -8}, {57, -8}, {57, 12}, {43, 12}});
    p.bodyWithHoles(kSteel);
    // The shaft stops at y 86, exactly where the ring's hole begins (92 - 6), so the hole stays
    // open.
    ringBody(p, 50, 92, 14, 6, kSteel);
}

void camera(const Pen& p) {
    cairo_t* cr = p.cr;
    // The top housing is painted before the body, which covers its lower edge: 22 is where the one
    // ends and the other starts.
    roundedRectPath(cr, 64, 2, 24, 20, 4);
    p.body(kSilver, 3.0);
    roundedRectPath(cr, 2, 22, 96, 70, 10);
    p.body(kBlack);
    roundedRectPath(cr, 2, 40, 96, 30, 2);
    p.body(kLeather, 2.5);
    circle(cr, 46, 56, 24);
    p.body(kSilver);
    circle(cr, 46, 56, 14);
    p.body(rgb(60, 80, 110), 2.5);
    p.glint(40, 50, 5, 3);
    roundedRectPath(cr, 12, 28, 14, 8, 2);
    p.body(kSilver, 2.0);
}

void telephone(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 96);
    cairo_line_to(cr, 22, 48);
    cairo_line_to(cr, 78, 48);
    cairo_line_to(cr, 88, 96);
    cairo_close_path(cr);
    p.body(kBlack);
    circle(cr, 50, 70, 16);
    p.body(kCream, 2.5);
    for (int hole = 0; hole < 8; ++hole) {
        // The holes are 36 degrees apart, so eight of them cover 252 degrees and leave a gap of
        // 108. Starting at -0.6 radians puts that gap at the top of the dial.
        const double a = hole * kPi / 5.0 - 0.6;
        circle(cr, 50 + 10 * std::cos(a), 70 + 10 * std::sin(a), 2.5);
    }
    p.flat(kBlack);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 30);
    cairo_curve_to(cr, 4, 4, 96, 4, 96, 30);
    cairo_line_to(cr, 80, 36);
    cairo_curve_to(cr, 74, 20, 26, 20, 20, 36);
    cairo_close_path(cr);
    p.body(kBlack);
    p.glint(40, 14, 14, 2.5);
}

void apple(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 28);
    cairo_curve_to(cr, 70, 14, 98, 24, 96, 56);
    cairo_curve_to(cr, 94, 86, 70, 100, 50, 90);
    cairo_curve_to(cr, 30, 100, 6, 86, 4, 56);
    cairo_curve_to(cr, 2, 24, 30, 14, 50, 28);
    cairo_close_path(cr);
    p.body(rgb(190, 40, 40));
    // The stem is rooted at y 30, just inside the dip at (50, 28), so it has to follow the body to
    // stay visible.
    cairo_move_to(cr, 50, 30);
    cairo_curve_to(cr, 48, 18, 50, 10, 54, 4);
    p.rod(kDarkWood, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 54, 14);
    cairo_curve_to(cr, 64, 0, 80, 2, 84, 8);
    cairo_curve_to(cr, 74, 18, 62, 20, 54, 14);
    cairo_close_path(cr);
    p.body(kGreen, 2.5);
    p.glint(26, 44, 7, 10);
}

void boot(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 2);
    cairo_line_to(cr, 58, 2);
    cairo_line_to(cr, 60, 52);
    cairo_curve_to(cr, 84, 58, 98, 66, 98, 82);
    cairo_line_to(cr, 98, 90);
    cairo_line_to(cr, 12, 90);
    cairo_line_to(cr, 16, 50);
    cairo_close_path(cr);
    p.body(kLeather);
    roundedRectPath(cr, 8, 88, 92, 10, 3);
    p.body(kBlack, 3.0);
    // The cuff is wider than the leg on both sides, 16 to 62 against 20 to 58, and so reads as a
    // folded edge.
    roundedRectPath(cr, 16, 2, 46, 12, 3);
    p.body(shade(kLeather, -0.3), 3.0);
    for (int lace = 0; lace < 3; ++lace) {
        cairo_move_to(cr, 50, 24 + lace * 10);
        cairo_line_to(cr, 62, 28 + lace * 10);
    }
    p.inkLine(2.5);
}

void glove(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    // One closed outline from the wrist up around the thumb and then the four fingers from left to
    // right, dropping back to about y 40 between them.
    cairo_move_to(cr, 30, 98);
    cairo_line_to(cr, 26, 66);
    cairo_curve_to(cr, 10, 56, 2, 44, 6, 38);
    cairo_curve_to(cr, 12, 34, 20, 44, 26, 50);
    cairo_line_to(cr, 24, 14);
    cairo_curve_to(cr, 24, 6, 34, 6, 34, 14);
    cairo_line_to(cr, 38, 40);
    cairo_line_to(cr, 40, 6);
    // The control points at y -2 only pull the curve: the fingertip itself peaks at y 0, inside
    // the box.
    cairo_curve_to(cr, 40, -2, 52, -2, 52, 6);
    cairo_line_to(cr, 52, 40);
    cairo_line_to(cr, 60, 10);
    cairo_curve_to(cr, 62, 2, 72, 4, 70, 12);
    cairo_line_to(cr, 64, 44);
    cairo_line_to(cr, 78, 24);
    cairo_curve_to(cr, 82, 18, 92, 22, 88, 30);
    cairo_line_to(cr, 70, 66);
    cairo_line_to(cr, 70, 98);
    cairo_close_path(cr);
    p.body(rgb(200, 180, 80));
    roundedRectPath(cr, 26, 80, 46, 18, 4);
    p.body(rgb(170, 140, 60), 3.0);
}

void necklace(const Pen& p) {
    cairo_t* cr = p.cr;
    constexpr int kPearls = 22;
    for (int pearl = 0; pearl < kPearls; ++pearl) {
        // Pearl 0 sits at the top centre and the rest follow by equal angles. Near the bottom
        // neighbours are about 12 apart (2 * pi * 42 / 22), twice the radius of 6, so they just
        // touch.
        const double a = kPi * 0.5 + 2.0 * kPi * pearl / kPearls;
        const double x = 50 + 42 * std::cos(a);
        // sin(a) is negative in the lower half, which keeps the full 40-unit drop; the upper half
        // is flattened to 36.
        const double y = 44 - 40 * std::sin(a) * (std::sin(a) < 0 ? 1.0 : 0.9);
        // Leaving out the top pearl opens the string at the neck.
        if (pearl == 0) {
            continue;
        }
        // Each pearl is painted on its own so that it gets its own highlight; one shared path
        // would spread a single gradient over the whole string.
        circle(cr, x, y, 6.0);
        p.body(kCream, 2.2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 76);
    cairo_line_to(cr, 62, 88);
    cairo_line_to(cr, 50, 100);
    cairo_line_to(cr, 38, 88);
    cairo_close_path(cr);
    p.body(kRed, 2.5);
}

void perfume(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 62, 32);
    cairo_curve_to(cr, 76, 30, 80, 20, 84, 14);
    // The tube goes first so that the bulb covers its far end and the neck its near one.
    p.rod(kBrass, 4);
    ellipsePath(cr, 88, 14, 10, 12);
    p.body(kRed, 3.0);
    roundedRectPath(cr, 40, 20, 20, 18, 3);
    p.body(kBrass);
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 36);
    cairo_line_to(cr, 64, 36);
    cairo_curve_to(cr, 96, 46, 96, 98, 50, 98);
    cairo_curve_to(cr, 4, 98, 4, 46, 36, 36);
    cairo_close_path(cr);
    p.body(rgb(200, 120, 200));
    p.glint(30, 62, 5, 12);
}

void compass(const Pen& p) {
    cairo_t* cr = p.cr;
    circle(cr, 50, 54, 44);
    p.body(kBrass);
    circle(cr, 50, 54, 34);
    p.body(kCream, 2.5);
    // The needle's halves share the base line at y 54 and reach 30 units each way, 4 short of the
    // edge of the 34-unit dial.
    closedPath(cr, {{50, 24}, {58, 54}, {42, 54}});
    p.body(kRed, 2.0);
    closedPath(cr, {{50, 84}, {58, 54}, {42, 54}});
    p.body(kSteel, 2.0);
    circle(cr, 50, 6, 6);
    p.body(kBrass, 3.0);
}

void padlock(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 26, 50);
    cairo_line_to(cr, 26, 32);
    // Angles grow clockwise on screen, so pi to 2 pi passes over the top. The arc starts at (26,
    // 32), where the line ended, and joins without a kink.
    cairo_arc(cr, 50, 32, 24, kPi, 2.0 * kPi);
    cairo_line_to(cr, 74, 50);
    p.rod(kSilver, 9);
    // The body starts at y 44 and hides the shackle's ends, which run down to 50.
    roundedRectPath(cr, 10, 44, 80, 54, 8);
    p.body(kBrass);
    circle(cr, 50, 66, 7);
    p.flat(kBlack);
    closedPath(cr, {{46, 68}, {54, 68}, {56, 84}, {44, 84}});
    p.flat(kBlack);
    p.glint(24, 54, 8, 3);
}

void hourglass(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 12);
    cairo_line_to(cr, 78, 12);
    cairo_curve_to(cr, 78, 40, 54, 44, 54, 50);
    cairo_curve_to(cr, 54, 56, 78, 60, 78, 88);
    cairo_line_to(cr, 22, 88);
    cairo_curve_to(cr, 22, 60, 46, 56, 46, 50);
    cairo_curve_to(cr, 46, 44, 22, 40, 22, 12);
    cairo_close_path(cr);
    p.body(kGlass);
    // The sand has no outline, so it reads as lying inside the glass. The plates that follow cover
    // the glass's flat ends.
    closedPath(cr, {{30, 86}, {70, 86}, {60, 70}, {50, 64}, {40, 70}});
    p.flat(rgb(220, 190, 120));
    closedPath(cr, {{34, 24}, {66, 24}, {50, 46}});
    p.flat(rgb(220, 190, 120));
    for (const double y : {2.0, 86.0}) {
        roundedRectPath(cr, 6, y, 88, 12, 3);
        p.body(kDarkWood);
    }
    for (const double x : {12.0, 88.0}) {
        cairo_move_to(cr, x, 12);
        cairo_line_to(cr, x, 88);
    }
    // Both posts are one path, stroked last so that they lie in front of the plates.
    p.rod(kDarkWood, 5);
}

void chessKnight(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 26, 78);
    cairo_curve_to(cr, 26, 60, 40, 54, 42, 46);
    cairo_curve_to(cr, 30, 50, 20, 48, 16, 40);
    cairo_line_to(cr, 40, 14);
    cairo_line_to(cr, 44, 2);
    cairo_line_to(cr, 52, 10);
    cairo_curve_to(cr, 78, 12, 82, 50, 76, 78);
    cairo_close_path(cr);
    p.body(kBlack);
    // The eye and the base are separate shapes added to one silhouette, whose muzzle points left.
    circle(cr, 42, 24, 3.5);
    p.flat(kCream);
    roundedRectPath(cr, 10, 78, 80, 20, 6);
    p.body(kBlack);
    p.glint(66, 40, 3, 12);
}

void teapot(const Pen& p) {
    cairo_t* cr = p.cr;
    // The handle's two ends and the spout's root lie inside the body's ellipse, so painting the
    // body after them hides the joins.
    cairo_move_to(cr, 76, 50);
    cairo_curve_to(cr, 96, 50, 96, 76, 76, 78);
    p.rod(rgb(90, 140, 180), 7);
    cairo_new_path(cr);
    cairo_move_to(cr, 26, 60);
    cairo_curve_to(cr, 10, 56, 6, 40, 2, 30);
    cairo_line_to(cr, 8, 28);
    cairo_curve_to(cr, 14, 40, 20, 46, 30, 48);
    cairo_close_path(cr);
    p.body(rgb(90, 140, 180), 3.0);
    ellipsePath(cr, 52, 64, 30, 26);
    p.body(rgb(90, 140, 180));
    ellipsePath(cr, 52, 40, 18, 6);
    p.body(rgb(90, 140, 180), 3.0);
    circle(cr, 52, 30, 6);
    p.body(kBrass, 2.5);
    roundedRectPath(cr, 30, 86, 44, 10, 3);
    p.body(rgb(90, 140, 180), 3.0);
    p.glint(40, 56, 6, 10);
}

void handBell(const Pen& p) {
    cairo_t* cr = p.cr;
    roundedRectPath(cr, 42, 2, 16, 30, 6);
    p.body(kDarkWood);
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 28);
    cairo_curve_to(cr, 74, 28, 76, 50, 78, 70);
    cairo_curve_to(cr, 80, 82, 96, 84, 96, 90);
    cairo_line_to(cr, 4, 90);
    cairo_curve_to(cr, 4, 84, 20, 82, 22, 70);
    cairo_curve_to(cr, 24, 50, 26, 28, 50, 28);
    cairo_close_path(cr);
    p.body(kBrass);
    // The clapper is centred below the rim at y 90 and painted after the bell, so all of it shows.
    circle(cr, 50, 94, 6);
    p.body(kBrass, 3.0);
    p.glint(36, 52, 4, 14);
}

void necktie(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -30.0);
    closedPath(cr, {{40, 2}, {60, 2}, {56, 16}, {44, 16}});
    p.body(rgb(160, 40, 60));
    // The blade starts with the knot's lower edge, 44 to 56 at y 16, so the two parts meet without
    // a step.
    closedPath(cr, {{44, 16}, {56, 16}, {68, 84}, {50, 104}, {32, 84}});
    p.body(rgb(160, 40, 60));
    for (int stripe = 0; stripe < 4; ++stripe) {
        const double y = 30.0 + stripe * 16.0;
        cairo_move_to(cr, 38, y + 6);
        cairo_line_to(cr, 62, y - 4);
    }
    setColour(cr, p.c(kBrass));
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
}

void bowTie(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -35.0);
    cairo_new_path(cr);
    // Both wings form one path that passes through (50, 50) twice, so they share one gradient; the
    // knot painted last covers the pinch.
    cairo_move_to(cr, 50, 50);
    cairo_curve_to(cr, 30, 30, 10, 22, 2, 30);
    cairo_curve_to(cr, -2, 44, -2, 56, 2, 70);
    cairo_curve_to(cr, 10, 78, 30, 70, 50, 50);
    cairo_curve_to(cr, 70, 30, 90, 22, 98, 30);
    cairo_curve_to(cr, 102, 44, 102, 56, 98, 70);
    cairo_curve_to(cr, 90, 78, 70, 70, 50, 50);
    cairo_close_path(cr);
    p.body(rgb(70, 50, 140));
    for (const auto& [x, y] : {std::pair{18.0, 40.0}, {20.0, 58.0}, {80.0, 40.0}, {82.0, 58.0}}) {
        circle(cr, x, y, 4);
    }
    p.flat(kCream);
    roundedRectPath(cr, 42, 38, 16, 24, 5);
    p.body(rgb(70, 50, 140), 3.0);
}

void rose(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 36, 40);
    cairo_curve_to(cr, 50, 60, 70, 80, 96, 98);
    p.rod(kGreen, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 62, 70);
    cairo_curve_to(cr, 62, 54, 80, 50, 90, 56);
    cairo_curve_to(cr, 84, 68, 74, 74, 62, 70);
    cairo_close_path(cr);
    p.body(kGreen, 2.5);
    circle(cr, 30, 30, 28);
    p.body(rgb(200, 40, 70));
    cairo_arc(cr, 30, 30, 16, 0.4, 5.2);
    // Without this move cairo would draw a line from the end of the outer arc to the start of the
    // inner one. With it, the inner curl begins with a short line out from the centre.
    cairo_move_to(cr, 30, 30);
    cairo_arc(cr, 30, 30, 7, 2.0, 6.0);
    p.inkLine(2.5);
}

void handFan(const Pen& p) {
    cairo_t* cr = p.cr;
    turn(cr, -20.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 92);
    // The arc runs over the top from 201.6 to 338.4 degrees. Since the path already has a point at
    // the pivot, cairo adds the first straight side itself, and closing the path adds the other.
    cairo_arc(cr, 50, 92, 60, kPi * 1.12, kPi * 1.88);
    cairo_close_path(cr);
    p.body(rgb(200, 60, 60));
    for (int rib = 0; rib <= 8; ++rib) {
        // Nine ribs divide the 0.76 pi spread into eight equal parts, using the same start angle
        // as the leaf; rib 4 comes out at 1.5 pi, straight up. Change the leaf's angles and these
        // together.
        const double a = kPi * 1.12 + rib * kPi * 0.76 / 8.0;
        cairo_move_to(cr, 50, 92);
        cairo_line_to(cr, 50 + 58 * std::cos(a), 92 + 58 * std::sin(a));
    }
    p.inkLine(2.0);
    cairo_arc(cr, 50, 92, 36, kPi * 1.14, kPi * 1.86);
    setColour(cr, p.c(kBrass));
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    circle(cr, 50, 92, 6);
    p.body(kBrass, 2.5);
}

void vase(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 2);
    cairo_line_to(cr, 70, 2);
    cairo_curve_to(cr, 62, 14, 60, 22, 66, 30);
    cairo_curve_to(cr, 98, 52, 92, 90, 70, 98);
    cairo_line_to(cr, 30, 98);
    cairo_curve_to(cr, 8, 90, 2, 52, 34, 30);
    cairo_curve_to(cr, 40, 22, 38, 14, 30, 2);
    cairo_close_path(cr);
    p.body(rgb(60, 110, 160));
    cairo_move_to(cr, 14, 56);
    cairo_curve_to(cr, 40, 66, 60, 66, 86, 56);
    // The lower band ends at x 12 and 88, level with the belly, whose widest point is about 88
    // near y 69.
    cairo_move_to(cr, 12, 72);
    cairo_curve_to(cr, 40, 82, 60, 82, 88, 72);
    setColour(cr, p.c(kCream));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    p.glint(28, 48, 4, 10);
}

void matchbox(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, 40, 60);
    cairo_rotate(cr, -0.25);
    roundedRectPath(cr, -38, -24, 76, 48, 4);
    p.body(rgb(220, 190, 70));
    roundedRectPath(cr, -26, -14, 52, 28, 3);
    p.body(kRed, 2.5);
    closedPath(cr, {{-8, 8}, {0, -10}, {8, 8}});
    p.flat(kCream);
    // Ends the box's shift and tilt, so the match below is placed in the plain box coordinates.
    cairo_restore(cr);
    cairo_move_to(cr, 56, 70);
    cairo_line_to(cr, 90, 16);
    p.rod(kCream, 5);
    ellipsePath(cr, 92, 10, 7, 9);
    p.body(kRed, 2.5);
}

// The size must match the rows: a surplus row does not compile, but a missing one would leave an
// entry with an empty name and a null function. Names are the lookup keys and may differ from the
// functions, as "pipe" and "fan" do.
constexpr std::array<OwnDrawing, 43> kOwnDrawings{{
    {"key", key},
    {"magnifier", magnifier},
    {"lipstick", lipstick},
    {"pistol", pistol},
    {"letter", letter},
    {"pocket watch", pocketWatch},
    {"wine bottle", wineBottle},
    {"teacup", teacup},
    {"pipe", smokingPipe},
    {"fedora", fedora},
    {"umbrella", umbrella},
    {"spectacles", spectacles},
    {"ring", ring},
    {"candle", candle},
    {"book", book},
    {"playing card", playingCard},
    {"dice", dice},
    {"coins", coins},
    {"quill", quill},
    {"fountain pen", fountainPen},
    {"scissors", scissors},
    {"dagger", dagger},
    {"hammer", hammer},
    {"wrench", wrench},
    {"camera", camera},
    {"telephone", telephone},
    {"apple", apple},
    {"boot", boot},
    {"glove", glove},
    {"necklace", necklace},
    {"perfume", perfume},
    {"compass", compass},
    {"padlock", padlock},
    {"hourglass", hourglass},
    {"chess knight", chessKnight},
    {"teapot", teapot},
    {"hand bell", handBell},
    {"necktie", necktie},
    {"bow tie", bowTie},
    {"rose", rose},
    {"fan", handFan},
    {"vase", vase},
    {"matchbox", matchbox},
}};

}  // namespace

// Returns false and draws nothing when no table has the name. The comparison is exact, including
// case and spaces. The caller sets position and scale beforehand, since drawings use the context's
// current coordinates.
bool drawOwn(std::string_view name, cairo_t* cr) {
    // The tables are searched in this order and the first match wins, so a name repeated in a
    // later table would never be reached.
    for (const std::span<const OwnDrawing> drawings :
         {std::span<const OwnDrawing>(kOwnDrawings), workshopDrawings(), householdDrawings()}) {
        const auto found = std::find_if(drawings.begin(), drawings.end(),
                                        [name](const OwnDrawing& drawing) { return drawing.name == name; });
        if (found != drawings.end()) {
            // The saved state covers the transform, colours and line settings, but cairo keeps the
            // current path outside it, so a drawing should finish with its path painted or
            // cleared.
            cairo_save(cr);
            found->draw(Pen{cr});
            cairo_restore(cr);
            return true;
        }
    }
    return false;
}

}  // namespace assetgen
