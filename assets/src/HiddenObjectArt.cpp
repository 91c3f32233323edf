#include <numbers>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
// Objects are drawn in a 56-unit box and scaled for the panel copies. The shapes reach to within
// a couple of units of every edge, so the picture's size is the object's size.
constexpr double kBox = 56.0;
constexpr double kMid = kBox / 2.0;
constexpr int kSceneSize = 56;
constexpr int kPanelSize = 48;

void heartPath(cairo_t* cr) {
    cairo_move_to(cr, kMid, 53.0);
    cairo_curve_to(cr, 10.0, 40.0, 2.0, 30.0, 2.5, 17.0);
    cairo_curve_to(cr, 3.0, 6.0, 12.0, 2.5, 18.0, 2.5);
    cairo_curve_to(cr, 23.0, 2.5, 26.5, 5.0, kMid, 10.0);
    cairo_curve_to(cr, 29.5, 5.0, 33.0, 2.5, 38.0, 2.5);
    cairo_curve_to(cr, 44.0, 2.5, 53.0, 6.0, 53.5, 17.0);
    cairo_curve_to(cr, 54.0, 30.0, 46.0, 40.0, kMid, 53.0);
    cairo_close_path(cr);
}

void arrowPath(cairo_t* cr) {
    cairo_move_to(cr, 2.5, 17.0);
    cairo_line_to(cr, 30.0, 17.0);
    cairo_line_to(cr, 30.0, 2.5);
    cairo_line_to(cr, 53.5, kMid);
    cairo_line_to(cr, 30.0, 53.5);
    cairo_line_to(cr, 30.0, 39.0);
    cairo_line_to(cr, 2.5, 39.0);
    cairo_close_path(cr);
}

// Stretched to the square box rather than regular.
void hexagonPath(cairo_t* cr) {
    cairo_move_to(cr, 2.5, kMid);
    cairo_line_to(cr, 15.0, 2.5);
    cairo_line_to(cr, 41.0, 2.5);
    cairo_line_to(cr, 53.5, kMid);
    cairo_line_to(cr, 41.0, 53.5);
    cairo_line_to(cr, 15.0, 53.5);
    cairo_close_path(cr);
}

void crossPath(cairo_t* cr) {
    cairo_move_to(cr, 19.0, 2.5);
    cairo_line_to(cr, 37.0, 2.5);
    cairo_line_to(cr, 37.0, 19.0);
    cairo_line_to(cr, 53.5, 19.0);
    cairo_line_to(cr, 53.5, 37.0);
    cairo_line_to(cr, 37.0, 37.0);
    cairo_line_to(cr, 37.0, 53.5);
    cairo_line_to(cr, 19.0, 53.5);
    cairo_line_to(cr, 19.0, 37.0);
    cairo_line_to(cr, 2.5, 37.0);
    cairo_line_to(cr, 2.5, 19.0);
    cairo_line_to(cr, 19.0, 19.0);
    cairo_close_path(cr);
}

// One silhouette per object number, each filling the box.
void objectPath(cairo_t* cr, int number) {
    switch (number) {
    case 1: cairo_arc(cr, kMid, kMid, 25.5, 0.0, 2.0 * kPi); break;
    case 2: roundedRectPath(cr, 2.5, 2.5, 51.0, 51.0, 8.0); break;
    case 3:
        cairo_move_to(cr, kMid, 2.5);
        cairo_line_to(cr, 53.5, 53.5);
        cairo_line_to(cr, 2.5, 53.5);
        cairo_close_path(cr);
        break;
    case 4: polygonPath(cr, kMid, kMid, 25.5, 4); break;
    case 5:
        // A five-pointed star is wider than tall; this centre and size touch the box's edges.
        starPath(cr, kMid, 30.6, 27.0, 11.5, 5);
        break;
    case 6: hexagonPath(cr); break;
    case 7: crossPath(cr); break;
    case 8:
        cairo_arc(cr, kMid, kMid, 25.5, 0.0, 2.0 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, kMid, kMid, 11.0, 0.0, -2.0 * kPi);
        break;
    case 9: arrowPath(cr); break;
    default: heartPath(cr); break;
    }
}

void drawObject(cairo_t* cr, int caseNumber, int number) {
    const Colour fill = fromHsv(number * 36.0 + caseNumber * 11.0, 0.75, 0.95);
    objectPath(cr, number);
    fillGradientOutlined(cr, shade(fill, 0.25), shade(fill, -0.2), 2.0, 54.0, shade(fill, -0.7), 3.0);
    TextStyle label;
    label.size = 20.0;
    label.fill = colours::kWhite;
    label.outline = colours::kInk;
    label.outlineWidth = 3.0;
    centredText(cr, std::to_string(number), kMid, number == 3 ? 38.0 : kMid, label);
}

void writeObject(const PackFolder& pack, std::string_view prefix, int size, int caseNumber, int number) {
    Canvas canvas(size, size);
    cairo_scale(canvas.cr(), size / kBox, size / kBox);
    drawObject(canvas.cr(), caseNumber, number);
    const std::string file = numbered(prefix, caseNumber, "_Number" + std::to_string(number) + ".png");
    canvas.save(pack.file(file));
}

}  // namespace

void writeHiddenObjectArt(const PackFolder& pack) {
    for (int caseNumber = 1; caseNumber <= kCaseCount; ++caseNumber) {
        for (int number = 1; number <= kObjectsPerCase; ++number) {
            writeObject(pack, "HbObject_Item", kSceneSize, caseNumber, number);
            writeObject(pack, "HbPanel_Item", kPanelSize, caseNumber, number);
        }
    }
}

}  // namespace assetgen
