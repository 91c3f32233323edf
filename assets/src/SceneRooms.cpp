/*
 * Paints a whole scene from back to front: a furnisher chosen by the kind of place lays the walls,
 * floor and furniture, dress then puts the case's things among them, and fallOfLight tints the
 * result. The furnishers hand their results on through the stage, where surfaces lists the tops
 * that things can stand on and floorY says where the floor starts. Paint covers what is already
 * there, so the order of calls is the order of depth. The office backdrop is built from the same
 * parts around a fixed place of its own, but is not dressed.
 */
#include "assets/src/SceneArt.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "assets/src/Paint.h"
#include "assets/src/Places.h"
#include "assets/src/Prng.h"
#include "assets/src/SceneParts.h"

namespace assetgen {

namespace scene {

namespace {

// The places, one furnisher for each kind.

void office(Stage& s) {
    // The wall reaches down to s.floorY and the floor takes over from there. Both go before the
    // furniture, which they would otherwise paint out.
    wall(s, WallPattern::Stripes);
    floor(s, FloorPattern::Planks);
    nightWindow(s, 560.0, 90.0, 260.0, 230.0, true);
    sign(s, 690.0, 60.0, 220.0, 44.0, s.place.sign);
    // Starting at 120 with a height of floorY - 110, the case ends at floorY + 10, so its foot
    // stands a little way onto the floor. The cabinet does the same from 290.
    bookshelf(s, 40.0, 120.0, 220.0, s.floorY - 110.0, 5);
    pictureFrame(s, 320.0, 170.0, 150.0, 110.0);
    wallClock(s, 900.0, 170.0, 44.0);
    cabinet(s, 860.0, 290.0, 140.0, s.floorY - 280.0, 4, shade(s.place.wood, -0.05));
    // The rug goes down before the table, the lamp and the chair, so that they stand on it.
    rug(s, 520.0, 650.0, 330.0, 70.0, s.place.accent2);
    table(s, 330.0, 430.0, 420.0, 600.0, s.place.wood);
    floorLamp(s, 800.0, 620.0, 330.0);
    chair(s, 220.0, 700.0, s.place.accent);
}

void kitchen(Stage& s) {
    wall(s, WallPattern::Tiles);
    floor(s, FloorPattern::Checker);
    nightWindow(s, 400.0, 120.0, 220.0, 170.0, false);
    // The curtains cover 380 to 460 and 560 to 640, overlapping both edges of the window at 400 to
    // 620, so they must follow it.
    curtain(s, 380.0, 110.0, 80.0, 200.0, s.place.accent);
    curtain(s, 560.0, 110.0, 80.0, 200.0, s.place.accent);
    jarShelf(s, 40.0, 200.0, 300.0);
    jarShelf(s, 680.0, 180.0, 300.0);
    jarShelf(s, 680.0, 300.0, 300.0);
    // The height is floorY less the cabinet's own top, so it ends exactly on the floor line. When
    // moving it up or down, change both numbers together.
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
    bookshelf(s, 370.0, 270.0, 280.0, s.floorY - 260.0, 3);
    // A library ladder leaning on the left case.
    cairo_move_to(s.cr, 250.0, 80.0);
    // The two rails lean alike, 80 points to the right over a drop of 620, and stay 60 apart. They
    // come after the bookcases so that the ladder stands in front of them.
    cairo_line_to(s.cr, 330.0, 700.0);
    cairo_move_to(s.cr, 310.0, 80.0);
    cairo_line_to(s.cr, 390.0, 700.0);
    setColour(s.cr, s.c(shade(s.place.wood, 0.15)));
    cairo_set_line_width(s.cr, 10.0);
    cairo_stroke(s.cr);
    // A rung joins the rails at the same fraction t of their length: t = 0.5 gives (290, 390) to
    // (350, 390). Adding 0.1 repeatedly leaves the tenth value just under 1, so ten rungs are
    // drawn, the last one practically at the rails' feet.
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
    // Ten rows of twenty holes, gathered into one path and filled once by flat. Without
    // cairo_new_sub_path, cairo_arc would join each hole to the one before it with a line, and the
    // fill would take in the slivers between them.
    for (double py = 130.0; py < 320.0; py += 20.0) {
        for (double px = 320.0; px < 710.0; px += 20.0) {
            cairo_new_sub_path(s.cr);
            cairo_arc(s.cr, px, py, 2.5, 0.0, 2.0 * kPi);
        }
    }
    flat(s, shade(s.place.wood, -0.4));
    // The ledge for things is the board's lower edge, 110 + 220 = 330, drawn in by 10 points at
    // both ends.
    s.surfaces.push_back({310.0, 710.0, 330.0});
    sign(s, 510.0, 70.0, 200.0, 46.0, s.place.sign);
    pipes(s, 40.0, {0.55, 0.58, 0.6});
    cabinet(s, 40.0, 260.0, 220.0, s.floorY - 260.0, 4, s.place.accent);
    table(s, 300.0, 390.0, 420.0, s.floorY + 60.0, shade(s.place.wood, -0.1));
    barrel(s, 820.0, 560.0, 110.0, 170.0);
    barrel(s, 930.0, 590.0, 110.0, 170.0);
    // A stack of tyres.
    for (int tyre = 0; tyre < 4; ++tyre) {
        // The tyres are painted from the floor up, at 700, 666, 632 and 598. They are 52 high but
        // only 34 apart, so each upper one covers 18 points of the one below, which would look
        // wrong in the opposite order.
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
    // The moon's colour is set without s.c, so the place's light does not tint it.
    setColour(cr, {0.98, 0.95, 0.80});
    cairo_fill(cr);
    // This has to be set before the wall, the far building and the cobbles, which all take their
    // edges from it. It stays at 540 on the stage after the room is done, so dress sees the
    // alley's floor line and not the one the stage began with.
    s.floorY = 540.0;
    cairo_save(cr);
    // The clip holds the bricks to two buildings, 0 to 380 and 640 to 1024, leaving the sky in the
    // gap and above the right one, which starts at 130. The second rectangle runs past the floor
    // line, which does no harm because the wall stops at floorY. The restore must come before the
    // next part, or that too would be cut to the buildings.
    cairo_rectangle(cr, 0.0, 0.0, 380.0, s.floorY);
    cairo_rectangle(cr, 640.0, 130.0, 384.0, s.floorY);
    cairo_clip(cr);
    wall(s, WallPattern::Bricks);
    cairo_restore(cr);
    // The far building fills the gap between the two from 200 down, so sky remains visible only
    // above its roof.
    cairo_rectangle(cr, 380.0, 200.0, 260.0, s.floorY - 200.0);
    solid(s, shade(s.place.wall, -0.35));
    // Four rows, at 230, 300, 370 and 440, of four windows make one path, which flat fills in a
    // single colour. The limit of floorY - 60 keeps the 40-point windows clear of the ground.
    for (double wy = 230.0; wy < s.floorY - 60.0; wy += 70.0) {
        for (double wx = 400.0; wx < 620.0; wx += 60.0) {
            cairo_rectangle(cr, wx, wy, 30.0, 40.0);
        }
    }
    flat(s, {0.95, 0.75, 0.35});
    floor(s, FloorPattern::Cobbles);
    // A fire escape on the left building.
    for (double fy = 150.0; fy < 460.0; fy += 150.0) {
        // Landings at 150, 300 and 450, with uprights 40 points high and a handrail joining their
        // tops. The rails share one path and one stroke.
        rect(s, 60.0, fy, 260.0, 10.0, {0.2, 0.2, 0.24}, 1.0);
        for (double fx = 64.0; fx < 320.0; fx += 20.0) {
            cairo_move_to(cr, fx, fy);
            cairo_line_to(cr, fx, fy - 40.0);
        }
        cairo_move_to(cr, 60.0, fy - 40.0);
        cairo_line_to(cr, 320.0, fy - 40.0);
        inkStroke(s, 3.0);
        // Things rest on the landing at fy itself, not on its handrail.
        s.surfaces.push_back({70.0, 310.0, fy});
    }
    sign(s, 830.0, 200.0, 200.0, 56.0, s.place.sign);
    nightWindow(s, 700.0, 290.0, 120.0, 120.0, true);
    // Bins, crates and a lamp post.
    for (const double bx : {440.0, 560.0}) {
        // The shadow is laid first so that the bin covers its middle and only the rim shows around
        // the foot.
        contactShadow(s, bx + 45.0, 640.0, 70.0, 12.0);
        closedPath(cr, {{bx, 500.0}, {bx + 90.0, 500.0}, {bx + 80.0, 640.0}, {bx + 10.0, 640.0}});
        solid(s, {0.45, 0.5, 0.52});
        // The lid overhangs the bin by 8 points on both sides and its top, 488, is the height
        // recorded as the surface. The surface keeps to the bin's own 90 points.
        rect(s, bx - 8.0, 488.0, 106.0, 16.0, {0.5, 0.55, 0.58}, 4.0);
        s.surfaces.push_back({bx, bx + 90.0, 488.0});
    }
    crate(s, 40.0, 560.0, 150.0, 120.0);
    // 450 + 110 = 560, the top of the crate before it, so this one stands on it. Moving either
    // means moving both.
    crate(s, 70.0, 450.0, 110.0, 110.0);
    crate(s, 820.0, 580.0, 160.0, 130.0);
    cairo_move_to(cr, 700.0, 720.0);
    cairo_line_to(cr, 700.0, 240.0);
    setColour(cr, s.c({0.15, 0.15, 0.18}));
    cairo_set_line_width(cr, 14.0);
    cairo_stroke(cr);
    // The glow comes after the post but before the lamp's head, so it lights the post while the
    // head keeps its full colour.
    lampGlow(s, 700.0, 240.0, 200.0, {1.0, 0.7, 0.3}, 0.5);
    rect(s, 680.0, 216.0, 40.0, 40.0, s.place.accent, 6.0);
    // Puddles catching the light.
    for (int puddle = 0; puddle < 5; ++puddle) {
        ellipsePath(cr, s.u(100.0, 900.0), s.u(600.0, 740.0), s.u(40.0, 90.0), s.u(8.0, 16.0));
        // The alpha is applied after s.c, so the tinted puddle lets about two thirds of the
        // cobbles show through.
        setColour(cr, withAlpha(s.c({0.6, 0.7, 0.9}), 0.35));
        cairo_fill(cr);
    }
}

void museum(Stage& s) {
    wall(s, WallPattern::Plaster);
    floor(s, FloorPattern::Checker);
    // The last column starts at 930 and is 94 wide, so it ends exactly at the picture's right
    // edge.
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
        // The post tops count as surfaces, though only 12 points wide, so just something small
        // fits there.
        rect(s, x - 6.0, 560.0, 12.0, 110.0, colours::kGold, 3.0);
        s.surfaces.push_back({x - 6.0, x + 6.0, 560.0});
    }
    // Naming std::pair for the first entry fixes the list's type and lets the others be plain
    // braces. The ropes hang between neighbouring posts: with ends at 575 and control points at
    // 630, the middle sags to 0.25 * 575 + 0.75 * 630, about 616.
    for (const auto& [a, b] : {std::pair{80.0, 360.0}, {360.0, 660.0}, {660.0, 950.0}}) {
        cairo_move_to(s.cr, a, 575.0);
        cairo_curve_to(s.cr, a + 60.0, 630.0, b - 60.0, 630.0, b, 575.0);
    }
    // The three ropes are still one path here, so a single stroke paints them, over the posts
    // already drawn.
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
    // flat used up the window's path, so the same rectangle is laid again for the clip. The hills
    // run on to 860 while the pane ends at 854, and the clip cuts them off at the frame.
    cairo_save(cr);
    cairo_rectangle(cr, 170.0, 160.0, 684.0, 210.0);
    cairo_clip(cr);
    cairo_move_to(cr, 170.0, 370.0);
    // The hilltops follow a sine between 260 and 320, sampled every 40 points. The path starts and
    // ends at 370, the pane's lower edge, so that closing it fills the ground below them.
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
    // The curtains come after the restore because they hang outside the pane, over the frame.
    curtain(s, 150.0, 130.0, 90.0, 270.0, s.place.accent);
    curtain(s, 784.0, 130.0, 90.0, 270.0, s.place.accent);
    // The luggage rack and its cases.
    rect(s, 60.0, 60.0, 904.0, 12.0, colours::kGold, 3.0);
    // Both cases end at 60, where the rack's bar begins: 0 + 60 and 10 + 50. A case of another
    // height needs its top moved to match.
    rect(s, 180.0, 0.0, 200.0, 60.0, s.place.accent2, 8.0);
    rect(s, 620.0, 10.0, 160.0, 50.0, {0.4, 0.3, 0.25}, 8.0);
    // Seats on both sides and the little table under the window.
    for (const double x : {10.0, 774.0}) {
        rect(s, x, 260.0, 240.0, 280.0, s.place.accent, 24.0);
        // Four buttons, 50 apart. Filling them one at a time clears the path, so no line joins one
        // to the next.
        for (double bx = x + 30.0; bx < x + 230.0; bx += 50.0) {
            cairo_arc(cr, bx, 360.0, 4.0, 0.0, 2.0 * kPi);
            flat(s, shade(s.place.accent, -0.4));
        }
        // The cushion is painted over the lower part of the backrest and is 10 points wider on
        // both sides. The two cushions therefore reach the picture's edges, 0 on the left and 764
        // + 260 = 1024 on the right.
        rect(s, x - 10.0, 500.0, 260.0, 90.0, shade(s.place.accent, 0.06), 18.0);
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
        // The 24 hooks fall into three rows of eight: the remainder gives the column and the whole
        // division the row. Hook 13 is in column 5 of row 1, at 352 + 220 = 572 and 130 + 56 =
        // 186. The lowest keys reach 287, just inside the board's edge at 290, so another row
        // would need a taller board.
        const double hx = 352.0 + (hook % 8) * 44.0;
        const double hy = 130.0 + (hook / 8) * 56.0;
        rect(s, hx - 10.0, hy, 20.0, 30.0, shade(s.place.wood, -0.3), 2.0);
        cairo_arc(s.cr, hx, hy + 40.0, 5.0, 0.0, 2.0 * kPi);
        solid(s, colours::kGold, 1.5);
    }
    // The reception desk.
    rect(s, 200.0, 330.0, 624.0, 40.0, shade(s.place.wood, 0.1), 4.0);
    // The front begins where the 40-point top ends, at 370, and runs down to the floor line. It is
    // 10 points narrower on both sides, which leaves the top overhanging.
    rect(s, 210.0, 370.0, 604.0, s.floorY - 370.0, s.place.wood, 4.0);
    for (double x = 240.0; x < 800.0; x += 120.0) {
        // Five panels, from 400 to floorY - 30, keeping a plain strip along the foot of the desk.
        rect(s, x, 400.0, 90.0, s.floorY - 430.0, shade(s.place.wood, 0.08), 6.0);
    }
    // The surface is the top edge at 330, but only as wide as the desk's front.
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
    // The curtain spans the whole width and stops 60 points above the floor line. It follows the
    // wall it hides and precedes the stage and band that stand before it.
    curtain(s, 0.0, 0.0, 1024.0, s.floorY - 60.0, s.place.accent);
    floor(s, FloorPattern::Planks);
    // The stage and its piano.
    rect(s, 80.0, 380.0, 860.0, 60.0, s.place.wood, 4.0);
    s.surfaces.push_back({90.0, 930.0, 380.0});
    sign(s, 512.0, 80.0, 260.0, 60.0, s.place.sign);
    lampGlow(s, 300.0, 300.0, 220.0, {0.9, 0.5, 0.9}, 0.3);
    // The path is cleared first so that nothing left over joins the piano's outline. The outline
    // starts and ends at 380, the top of the stage it stands on.
    cairo_new_path(cr);
    cairo_move_to(cr, 120.0, 380.0);
    cairo_line_to(cr, 120.0, 230.0);
    cairo_curve_to(cr, 220.0, 180.0, 330.0, 200.0, 400.0, 250.0);
    cairo_line_to(cr, 400.0, 380.0);
    cairo_close_path(cr);
    solid(s, {0.1, 0.08, 0.1});
    rect(s, 130.0, 300.0, 260.0, 24.0, colours::kPaper, 2.0);
    // Eighteen dark keys in one path, filled together over the paper-coloured strip.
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
    // 320 + 60 = 380, so the instrument's lower body just touches the stage.
    ellipsePath(cr, 800.0, 320.0, 60.0, 60.0);
    ellipsePath(cr, 800.0, 230.0, 44.0, 50.0);
    solid(s, {0.55, 0.3, 0.15});
    // Little round tables with candles.
    for (const double x : {140.0, 420.0, 700.0, 930.0}) {
        // The outer two tables stand at 600 and the inner two at 560, so the outer ones look
        // nearer.
        const double y = x < 300.0 || x > 900.0 ? 600.0 : 560.0;
        contactShadow(s, x, y + 130.0, 80.0, 12.0);
        // The leg goes before the top and begins 10 points below its centre. The ellipse reaches
        // 22 below, so it hides the join. The leg ends at y + 130, where the shadow is centred.
        rect(s, x - 8.0, y + 10.0, 16.0, 120.0, {0.2, 0.2, 0.2}, 2.0);
        ellipsePath(cr, x, y, 90.0, 22.0);
        solid(s, s.place.accent2);
        lampGlow(s, x, y - 30.0, 60.0, {1.0, 0.8, 0.4}, 0.5);
        // Things stand 6 points behind the ellipse's centre and within 70 of its 90-point
        // half-width, so they look set on the table and not balanced on its rim.
        s.surfaces.push_back({x - 70.0, x + 70.0, y - 6.0});
    }
}

void attic(Stage& s) {
    cairo_t* cr = s.cr;
    wall(s, WallPattern::Planks);
    floor(s, FloorPattern::Planks);
    // The sloping roof beams.
    for (const auto& [x0, x1] : {std::pair{-40.0, 420.0}, {1064.0, 604.0}}) {
        // A beam is stroked twice, in ink at 44 wide and then in wood at 38, which leaves an ink
        // edge of 3 points on both sides. The line is laid again because cairo_stroke uses up the
        // path. Both ends lie outside the picture, so the blunt line ends do not show.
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
    // The pane's radius of 72 inside a disc of 90 leaves a wooden ring 18 wide. The crossbars run
    // from 440 to 584 and from 88 to 232, exactly the pane's width and height.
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
    // 350 + 120 = 470, the top of the crate before it, so the pair forms a stack.
    crate(s, 350.0, 350.0, 110.0, 120.0);
    crate(s, 720.0, 420.0, 160.0, 170.0);
    crate(s, 880.0, 520.0, 120.0, 100.0);
    ellipsePath(cr, 610.0, 320.0, 50.0, 90.0);
    solid(s, s.place.accent);
    // The stand starts at 400, inside the form, whose lowest point is 410, so no gap shows between
    // them.
    rect(s, 604.0, 400.0, 12.0, 150.0, s.place.wood, 2.0);
    rect(s, 560.0, 540.0, 100.0, 12.0, s.place.wood, 2.0);
    chair(s, 500.0, 720.0, s.place.accent2);
    papers(s, 10, 620.0, 760.0);
    // Dust in the moonbeam.
    cairo_move_to(cr, 450.0, 160.0);
    // The beam widens from 124 points at the window to 400 near the bottom. It is painted last, at
    // an alpha of 0.08, so it lies as a faint veil over the crates, the chair and the papers too.
    cairo_line_to(cr, 574.0, 160.0);
    cairo_line_to(cr, 760.0, 760.0);
    cairo_line_to(cr, 360.0, 760.0);
    cairo_close_path(cr);
    setColour(cr, {0.95, 0.95, 1.0, 0.08});
    cairo_fill(cr);
}

void greenhouse(Stage& s) {
    wall(s, WallPattern::Glass);
    floor(s, FloorPattern::Tiles);
    for (const double y : {260.0, 420.0}) {
        rect(s, 20.0, y, 984.0, 14.0, s.place.wood, 2.0);
        // The shelf is offered as a surface along its whole length, although plants are about to
        // be set on it.
        s.surfaces.push_back({30.0, 994.0, y});
        // The spacing is drawn anew after each plant, so a shelf holds from seven plants, at steps
        // of 150, to eleven, at steps near 90. The number of random draws varies with it, and any
        // change in this loop shifts the values that later draws get.
        for (double x = 60.0; x < 1000.0; x += s.u(90.0, 150.0)) {
            plant(s, x, y, s.u(60.0, 100.0));
            // About half the plants get a bloom, placed 60 to 90 points above the shelf. The
            // chance is drawn for each plant, but the position only when there is a bloom.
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
    // The crates in this corner stand on one another: 160 + 140 = 300, 300 + 150 = 450, and the
    // lowest ends at 600. Changing one height means moving those above it.
    crate(s, 20.0, 450.0, 180.0, 150.0);
    crate(s, 200.0, 400.0, 160.0, 200.0);
    crate(s, 60.0, 160.0, 130.0, 140.0);
    barrel(s, 480.0, 600.0, 130.0, 200.0);
    barrel(s, 620.0, 620.0, 130.0, 200.0);
    crate(s, 760.0, 360.0, 240.0, 250.0);
    // Twelve cords run down and twelve across. The downward ones are 24 apart at the top and 28 at
    // the bottom, so the net spreads as it hangs. They are collected into one path because the ink
    // is partly clear: stroked singly, the crossings would come out darker.
    for (int strand = 0; strand < 12; ++strand) {
        cairo_move_to(s.cr, 380.0 + strand * 24.0, 90.0);
        cairo_line_to(s.cr, 340.0 + strand * 28.0, 330.0);
        cairo_move_to(s.cr, 340.0, 90.0 + strand * 20.0);
        cairo_line_to(s.cr, 680.0, 90.0 + strand * 20.0);
    }
    inkStroke(s, 2.0, 0.7);
    for (int coil = 0; coil < 5; ++coil) {
        // The coils go from the bottom up, 14 points higher and 6 narrower each time, from a
        // half-width of 80 to 56.
        ellipsePath(s.cr, 880.0, 700.0 - coil * 14.0, 80.0 - coil * 6.0, 22.0);
        setColour(s.cr, s.place.light.ink);
        cairo_set_line_width(s.cr, 12.0);
        // The path is kept for a second, narrower stroke, so the 8-point rope sits inside 12
        // points of ink with a 2-point edge on both sides.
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
        // The clocks hang 190 apart and alternate between 140 and 170. Only their size is random.
        wallClock(s, 120.0 + c * 190.0, 140.0 + (c % 2) * 30.0, s.u(30.0, 48.0));
    }
    jarShelf(s, 40.0, 270.0, 420.0);
    jarShelf(s, 560.0, 270.0, 420.0);
    cabinet(s, 40.0, 360.0, 300.0, s.floorY - 360.0, 3, s.place.wood);
    // About three shelves in ten are left without books.
    bookshelf(s, 380.0, 330.0, 260.0, s.floorY - 320.0, 3, 0.7);
    cabinet(s, 680.0, 360.0, 300.0, s.floorY - 360.0, 3, shade(s.place.wood, 0.1));
    // A grandfather clock and a gramophone.
    rect(s, 900.0, 220.0, 90.0, s.floorY - 220.0, shade(s.place.wood, -0.1), 6.0);
    cairo_arc(s.cr, 945.0, 270.0, 30.0, 0.0, 2.0 * kPi);
    solid(s, colours::kPaper, 2.0);
    table(s, 200.0, 580.0, 250.0, 740.0, s.place.wood);
    cairo_move_to(s.cr, 700.0, 600.0);
    // The horn's narrow end is at (700, 600), on the top edge of the box drawn next, and it opens
    // out towards the right.
    cairo_curve_to(s.cr, 720.0, 540.0, 780.0, 500.0, 840.0, 480.0);
    cairo_line_to(s.cr, 860.0, 560.0);
    cairo_close_path(s.cr);
    solid(s, colours::kGold);
    rect(s, 660.0, 600.0, 140.0, 80.0, s.place.wood, 4.0);
    // This is the top of the gramophone's box. The horn takes up part of the space above it.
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
    // Nine bulbs above the glass and nine below, 35 apart. The rows at 132 and 328 lie on the
    // wooden frame, between its outer edge and the pane.
    for (double bx = 575.0; bx < 860.0; bx += 35.0) {
        for (const double by : {132.0, 328.0}) {
            // The glow goes under its bulb, which keeps a crisp outline.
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
        // One draw picks the cloth and vary then takes three more, one for each colour channel.
        // That is four draws per costume, whichever colour is picked.
        const Colour cloth = s.vary(s.u(0.0, 1.0) < 0.5 ? s.place.accent : s.place.accent2, 0.1);
        // A costume is 68 wide at the hem but they hang only 46 apart, so each one covers 22
        // points of its left neighbour's hem.
        closedPath(cr, {{x, 150.0}, {x + 40.0, 150.0}, {x + 54.0, 420.0}, {x - 14.0, 420.0}});
        solid(s, cloth, 2.5);
    }
    // The floor line is held at 480 or lower in the picture. The wall, the floor and the table
    // have already used the earlier value, and the crates below have fixed places, so this matters
    // only to what is painted after the room.
    s.floorY = std::max(s.floorY, 480.0);
    crate(s, 60.0, 560.0, 170.0, 130.0);
    crate(s, 880.0, 520.0, 130.0, 200.0);
    // A painted flat of a castle leaning on the wall.
    closedPath(cr, {{300.0, 480.0},
                    {300.0, 330.0},
                    {340.0, 330.0},
                    {340.0, 300.0},
                    {380.0, 300.0},
                    {380.0, 330.0},
                    {450.0, 330.0},
                    {460.0, 480.0}});
    solid(s, {0.6, 0.6, 0.55});
    // This last glow lies over the mirror and its table as well as the wall.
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
            // Loaves are placed 40 to 60 points apart by a fresh draw each time, so shelves differ
            // in how many they hold.
            for (double bx = x + 24.0; bx < x + 230.0; bx += s.u(40.0, 60.0)) {
                ellipsePath(cr, bx + 16.0, y - 16.0, s.u(18.0, 26.0), s.u(12.0, 18.0));
                solid(s, s.vary({0.80, 0.55, 0.28}, 0.05), 2.0);
            }
            // The board goes on after its loaves. A loaf with the largest half-height, 18, reaches
            // to y - 16 + 18 = y + 2, and the board hides that overlap so the bread sits flat.
            rect(s, x + 8.0, y, 238.0, 8.0, shade(s.place.wood, 0.1), 2.0);
            s.surfaces.push_back({x + 10.0, x + 244.0, y});
        }
    }
    // The oven.
    rect(s, 330.0, 130.0, 364.0, 300.0, {0.6, 0.35, 0.28}, 30.0);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle from
    // left to right. It ends at (602, 300), and the two lines and the closing edge add straight
    // sides down to 360.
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
        // The two curves mirror each other about x + 40, bulging slightly beyond the 80-point base
        // on both sides.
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
            // Seven bolts to a shelf, ending exactly on the shelf line at y. A draw blends the two
            // accents, and vary then shifts the result a little so that similar blends still
            // differ.
            rect(s, x, y - 70.0, 48.0, 70.0, s.vary(mix(s.place.accent, s.place.accent2, s.u(0.0, 1.0)), 0.12), 10.0);
        }
        // The board comes after the bolts and gives them a clean edge to stand on. It is recorded
        // as a surface although the bolts fill the shelf.
        rect(s, 24.0, y, 372.0, 8.0, shade(s.place.wood, 0.1), 2.0);
        s.surfaces.push_back({30.0, 390.0, y});
    }
    // Two dress forms.
    for (const double x : {520.0, 700.0}) {
        contactShadow(s, x, 560.0, 50.0, 10.0);
        rect(s, x - 5.0, 380.0, 10.0, 180.0, s.place.wood, 2.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 50.0, 200.0);
        // The outline goes down the left side, across the hem and back up the right with mirrored
        // offsets, which keeps the form even about x. A change to one curve has to be made to the
        // other.
        cairo_curve_to(cr, x - 70.0, 260.0, x - 30.0, 300.0, x - 50.0, 390.0);
        cairo_line_to(cr, x + 50.0, 390.0);
        cairo_curve_to(cr, x + 30.0, 300.0, x + 70.0, 260.0, x + 50.0, 200.0);
        cairo_close_path(cr);
        // The position tells the two forms apart: the one at 520 gets the accent, the one at 700 a
        // paper shade mixed with a little wall colour.
        solid(s, x < 600.0 ? s.place.accent : mix(colours::kPaper, s.place.wall, 0.3));
    }
    // A tall mirror and the cutting table.
    rect(s, 840.0, 120.0, 150.0, 380.0, colours::kGold, 70.0);
    // The glass is set 16 points inside the frame on all sides: 150 - 32 = 118 wide and 380 - 32 =
    // 348 high.
    roundedRectPath(cr, 856.0, 136.0, 118.0, 348.0, 60.0);
    flat(s, {0.7, 0.78, 0.82});
    table(s, 420.0, 560.0, 440.0, 740.0, s.place.wood);
    // A tape measure lying across it.
    cairo_move_to(cr, 440.0, 552.0);
    // The tape starts and ends inside the table's width of 420 to 860 and stays close to its top
    // at 560. It must come after the table.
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
    // The frame and the pane both start at the top edge of the picture, so the window seems to go
    // on above it.
    cairo_rectangle(cr, 316.0, 0.0, 392.0, 164.0);
    flat(s, {0.7, 0.82, 0.95});
    lampGlow(s, 512.0, 200.0, 360.0, {1.0, 1.0, 1.0}, 0.25);
    // Easels with canvases, paint on the floor, canvases leaning on the walls.
    for (const double x : {180.0, 760.0}) {
        // Three legs leave one point at the top, the middle one ending 20 points lower than the
        // others. The canvas is painted next and hides where they cross it.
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
        // Each dab has its own colour and width, so it needs a stroke of its own. The start point
        // is kept 10 points inside the canvas.
        for (int stroke = 0; stroke < 10; ++stroke) {
            cairo_move_to(cr, x - 100.0 + s.u(0.0, 200.0), 270.0 + s.u(0.0, 150.0));
            cairo_rel_line_to(cr, s.u(-60.0, 60.0), s.u(-30.0, 30.0));
            setColour(cr, s.c(fromHsv(s.u(0.0, 360.0), 0.6, 0.85)));
            cairo_set_line_width(cr, s.u(6.0, 16.0));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // The ledge lies at 430, the canvas's lower edge (260 + 170), and goes on after the dabs.
        // Things can be left along it.
        rect(s, x - 120.0, 430.0, 240.0, 12.0, s.place.wood, 2.0);
        s.surfaces.push_back({x - 110.0, x + 110.0, 430.0});
    }
    // Four canvases 110 wide but 70 apart, so each one covers 40 points of the one before, as if
    // leaned together.
    for (double x = 400.0; x < 640.0; x += 70.0) {
        rect(s, x, 300.0 + s.u(0.0, 60.0), 110.0, 200.0, s.vary(mix(colours::kPaper, s.place.accent, 0.3), 0.08), 2.0);
    }
    table(s, 360.0, 560.0, 300.0, 740.0, s.place.wood);
    for (int pot = 0; pot < 6; ++pot) {
        const double x = s.u(40.0, 980.0);
        const double y = s.u(620.0, 740.0);
        rect(s, x, y, 40.0, 44.0, {0.7, 0.7, 0.72}, 4.0);
        // The paint is a flattened ellipse near the pot's top edge, as wide as the pot, which
        // makes the pot look open from above.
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
    // The front begins under the 24-point bench top and ends at floorY + 40, so the bench stands
    // well forward of the wall.
    rect(s, 60.0, 464.0, 904.0, s.floorY - 464.0 + 40.0, s.place.wood, 3.0);
    s.surfaces.push_back({50.0, 974.0, 440.0});
    // Five flasks, 180 apart, with a neck 16 wide that opens to a base of 72 at 440, the bench's
    // top.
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
        // The liquid follows the glass: at 412 the flask is about 20 to either side of x and at
        // 430 about 30, matching these corners. If the flask's slope changes, these have to change
        // too.
        closedPath(cr, {{x - 30.0, 430.0}, {x + 30.0, 430.0}, {x + 20.0, 412.0}, {x - 20.0, 412.0}});
        // The hue follows the position, from 114 degrees at x = 120 to 258 at x = 840, so no
        // random draw is used.
        flat(s, fromHsv(90.0 + x * 0.2, 0.6, 0.8));
    }
    cairo_move_to(cr, 300.0, 360.0);
    // The tube joins the mouths of the second and third flasks, at 300 and 480, both at a height
    // of 360.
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
        // The filled part is the stone above the arch, between the picture's top edge and the
        // curve. The curve springs from 200 and rises to 0.25 * 200 + 0.75 * 60 = 95 in the
        // middle.
        cairo_line_to(cr, x + 512.0, 0.0);
        cairo_line_to(cr, x + 512.0, 200.0);
        cairo_curve_to(cr, x + 512.0, 60.0, x, 60.0, x, 200.0);
        cairo_close_path(cr);
        solid(s, shade(s.place.wall, -0.3));
    }
    // Racks of bottles.
    for (const double x : {40.0, 700.0}) {
        rect(s, x, 180.0, 284.0, s.floorY - 170.0, s.place.wood);
        // Rows of eight bottle ends, repeated every 40 points until 20 above the floor line. The
        // rack itself goes on to floorY + 10.
        for (double y = 210.0; y < s.floorY - 20.0; y += 40.0) {
            for (double bx = x + 24.0; bx < x + 270.0; bx += 34.0) {
                cairo_arc(cr, bx, y, 14.0, 0.0, 2.0 * kPi);
                solid(s, s.vary({0.15, 0.3, 0.18}, 0.05), 2.0);
                cairo_arc(cr, bx, y, 5.0, 0.0, 2.0 * kPi);
                flat(s, s.place.accent);
            }
        }
    }
    barrel(s, 420.0, 560.0, 170.0, 220.0);
    barrel(s, 600.0, 560.0, 170.0, 220.0);
    // The lower barrels are 220 high on a base of 560, so their tops are at 340. This one rests
    // there, centred over the gap between them.
    barrel(s, 512.0, 340.0, 150.0, 120.0);
    table(s, 380.0, 600.0, 260.0, 750.0, s.place.wood);
    for (const double x : {340.0, 690.0}) {
        rect(s, x - 8.0, 300.0, 16.0, 40.0, colours::kPaper, 3.0);
        // The glow is centred 10 points above the candle's top, where a flame would be.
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
        // A corner radius of 20 is half the roller's height, so its ends are fully round. The
        // rollers stick out 20 points beyond the press on both sides.
        rect(s, 300.0, y, 424.0, 40.0, {0.55, 0.55, 0.58}, 20.0);
    }
    cairo_arc(cr, 740.0, 290.0, 70.0, 0.0, 2.0 * kPi);
    // The inner circle runs the opposite way to the outer one, so cairo's default winding rule
    // leaves it open. The result is a wheel rim 20 points wide and not a solid disc.
    cairo_arc_negative(cr, 740.0, 290.0, 50.0, 2.0 * kPi, 0.0);
    solid(s, {0.3, 0.3, 0.32});
    // Newspaper hung to dry and piles of it.
    cairo_move_to(cr, 0.0, 110.0);
    cairo_line_to(cr, 300.0, 110.0);
    cairo_move_to(cr, 724.0, 110.0);
    cairo_line_to(cr, 1024.0, 110.0);
    inkStroke(s, 2.0);
    for (double x = 20.0; x < 1024.0; x += 90.0) {
        // The sheets that would hang at 380 to 650 are left out, because the press stands there.
        // The one at 290 is not above the limit, so it still hangs.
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
            // The six sheaves are stacked upwards, 26 points each, and pushed sideways by up to 6.
            rect(s, x + s.u(-6.0, 6.0), 620.0 - sheaf * 26.0, 140.0, 26.0, s.vary(colours::kPaper, 0.03), 2.0);
        }
        // The top of the sixth sheaf is 620 - 5 * 26 = 490. The 5 is one less than the number of
        // sheaves and must follow it if the pile changes.
        s.surfaces.push_back({x, x + 140.0, 620.0 - 5 * 26.0});
    }
    // A desk with a typewriter.
    table(s, 760.0, 400.0, 220.0, 560.0, s.place.wood);
    // 350 + 50 = 400, so the typewriter stands on the desk's top.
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
    // The mantelpiece overhangs the chimney breast by 20 points on both sides, and the surface
    // stops 10 short of its ends.
    s.surfaces.push_back({340.0, 684.0, 226.0});
    cairo_new_path(cr);
    cairo_move_to(cr, 410.0, s.floorY);
    cairo_line_to(cr, 410.0, 360.0);
    // The opening's arch starts at 360 and peaks at 0.25 * 360 + 0.75 * 300 = 315, below the
    // mantelpiece.
    cairo_curve_to(cr, 410.0, 300.0, 614.0, 300.0, 614.0, 360.0);
    cairo_line_to(cr, 614.0, s.floorY);
    cairo_close_path(cr);
    solid(s, {0.12, 0.06, 0.05});
    // The firelight is painted after the dark opening, which would otherwise cover it, and before
    // the flames, so they stay bright.
    lampGlow(s, 512.0, s.floorY - 40.0, 160.0, {1.0, 0.55, 0.2}, 0.7);
    for (int flame = 0; flame < 5; ++flame) {
        const double x = 450.0 + flame * 28.0;
        cairo_move_to(cr, x - 14.0, s.floorY - 10.0);
        // A flame rises from floorY - 10 to a tip at floorY - 100 and back. Its edges are taken
        // from floorY, so the fire moves with the floor line.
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
    // The room is already painted by now, so this changes only the floor line that dress finds: at
    // 520 or lower in the picture.
    s.floorY = std::max(s.floorY, 520.0);
}

using Furnisher = void (*)(Stage&);

// With no default case, a compiler that warns about unhandled enum values can point out a kind
// added without a furnisher. Such a value would get the office.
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
    return office;
}

}  // namespace

}  // namespace scene

// Paints the fixed office scene. The place and the random seed are constants, so the scattered
// details do not depend on any case.
void paintOfficeBackdrop(Canvas& canvas) {
    using namespace scene;
    // Inside this function the name office means this place and hides the furnisher of the same
    // name. The stage keeps only a reference to it.
    static const Place office{PlaceKind::Office,
                              "CASEBOOK",
                              {0.36, 0.30, 0.26},
                              {0.31, 0.25, 0.22},
                              {0.30, 0.20, 0.14},
                              {0.40, 0.25, 0.15},
                              {0.25, 0.42, 0.32},
                              {0.55, 0.20, 0.18},
                              {{1.0, 0.90, 0.75}, {0.10, 0.07, 0.08}, 0.22, {0.10, 0.07, 0.06}},
                              706.0,
                              300.0};
    Readings readings;
    // The floor line is fixed at 560. The parts still add to the surface list, but nothing here
    // reads it and it goes away with the stage.
    Stage s{canvas, readings, canvas.cr(), office, Prng(0x0FF1CEu), 560.0, {}};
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
    // The brim is painted before the crown, which overlaps it from 212 to 252 and so looks set on
    // top.
    ellipsePath(s.cr, 300.0, 250.0, 54.0, 12.0);
    solid(s, {0.25, 0.22, 0.22});
    roundedRectPath(s.cr, 270.0, 212.0, 60.0, 40.0, 12.0);
    solid(s, {0.25, 0.22, 0.22});
    // The desk in front, with a lamp, a typewriter and a case file.
    table(s, 420.0, 600.0, 580.0, 780.0, office.wood);
    rect(s, 560.0, 540.0, 150.0, 60.0, {0.18, 0.18, 0.2}, 10.0);
    for (double kx = 574.0; kx < 700.0; kx += 16.0) {
        // A new sub-path for each of the eight keys keeps lines from joining them when they are
        // filled together.
        cairo_new_sub_path(s.cr);
        cairo_arc(s.cr, kx, 570.0, 5.0, 0.0, 2.0 * kPi);
    }
    flat(s, {0.85, 0.82, 0.75});
    rect(s, 580.0, 500.0, 110.0, 44.0, colours::kPaper, 2.0);
    cairo_save(s.cr);
    // The origin is moved to the file so that the turn of -0.1 radians, slightly anticlockwise on
    // the page, happens about that point and not the picture's corner. The restore puts the usual
    // coordinates back for the lamp.
    cairo_translate(s.cr, 820.0, 575.0);
    cairo_rotate(s.cr, -0.1);
    rect(s, -70.0, -28.0, 140.0, 50.0, colours::kManila, 4.0);
    cairo_restore(s.cr);
    // A floor lamp serves as the desk lamp here: its foot is at 600, the desk's top, and it is
    // only 190 high.
    floorLamp(s, 930.0, 600.0, 190.0);
    // The light goes over the finished picture, and a second warm spot is then added around (706,
    // 300) on top of the darkened corners.
    fallOfLight(s.cr, s.place);
    paintSoftSpot(s.cr, 706.0, 300.0, 330.0, withAlpha({1.0, 0.85, 0.55}, 0.18));
}

// The readings are kept only for this call. A caller who wants to paint the scene again at another
// density has to use the other overload and hold on to them.
SceneDressing paintCrimeScene(Canvas& canvas, const HidingPlan& plan, int caseNumber) {
    Readings readings;
    return paintCrimeScene(canvas, plan, caseNumber, readings);
}

SceneDressing paintCrimeScene(Canvas& canvas, const HidingPlan& plan, int caseNumber, Readings& readings) {
    using namespace scene;
    // The case number settles both the place and, below, the seed, so the same case starts from
    // the same room and the same random stream.
    const Place& place = placeOf(caseNumber);
    // The check exists only in builds with assertions on.
    assert((canvas.scale() == 1 || readings.replaying()) &&
           "paintCrimeScene: a scene is read at density 1; at another it replays those readings");
    // The case number is widened before the multiplication, so it is done in unsigned 64-bit
    // arithmetic and cannot overflow an int. Case 2 adds 15838 to the base seed.
    Stage stage{
        canvas,     readings, canvas.cr(), place, Prng(0x5CE0E000u + static_cast<std::uint64_t>(caseNumber) * 7919u),
        kFloorLine, {}};
    // Whatever a furnisher leaves unpainted shows as black and not as the canvas's earlier
    // contents.
    setColour(canvas.cr(), colours::kBlack);
    cairo_paint(canvas.cr());
    furnisherOf(place.kind)(stage);
    // The front of the floor, 20 points above the bottom edge, is added for every room, so dress
    // gets at least one surface running the full width.
    stage.surfaces.push_back({0.0, kWidth, kHeight - 20.0});
    SceneDressing dressing;
    // This must follow the furnisher, which fills the surfaces and may move floorY, and come
    // before the light, so that the things laid down are tinted and shaded along with the room.
    dress(stage, plan, caseNumber, dressing);
    fallOfLight(stage.cr, place);
    return dressing;
}

}  // namespace assetgen
