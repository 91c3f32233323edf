/*
 * Paints three kinds of picture and saves each as a PNG in the pack: a folder and a clue card for
 * each case, and a map block for each district. writeCaseArt drives it all, counting cases and
 * districts from 1. The folder and district writers each make their own canvas, paint it from back
 * to front with fixed coordinates in points, and save it last. No canvas or random state passes
 * from one picture to the next, so the order of the calls does not matter.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Paint.h"
#include "assets/src/PaperArt.h"
#include "assets/src/Places.h"
#include "assets/src/Prng.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

// A manila case folder: a tab in the case's colour, the case number stamped on the front and
// the place written on a label.
void writeCaseFolder(const PackFolder& pack, int caseNumber) {
    Canvas canvas(180, 180, pack.density());
    cairo_t* cr = canvas.cr();
    const Place& place = placeOf(caseNumber);
    // Three fifths case colour and two fifths the place's accent, so the tab still tells cases
    // apart while matching its place.
    const Colour tab = mix(caseColour(caseNumber), place.accent, 0.4);
    paintSoftShadow(cr, 8.0, 30.0, 162.0, 136.0, 10.0);
    roundedRectPath(cr, 12.0, 12.0, 70.0, 40.0, 9.0);
    fillOutlined(cr, tab, colours::kInk, 3.0);
    // A sheet peeking out of the folder.
    cairo_save(cr);
    cairo_translate(cr, 100.0, 40.0);
    cairo_rotate(cr, 0.06);
    cairo_rectangle(cr, -70.0, -14.0, 140.0, 60.0);
    // The path survives the restore, since cairo keeps it outside the saved state. The sheet
    // therefore stays tilted about (100, 40), while its fill and outline are painted with the
    // untilted matrix.
    cairo_restore(cr);
    fillOutlined(cr, colours::kPaper, colours::kInk, 2.5);
    // The front must come after the tab and the sheet, because it hides their lower parts. The tab
    // spans y 12 to 52 and the front starts at 32, so 20 points of tab stay in view. The gradient
    // below runs over the same height, 32 to 32 + 138 = 170.
    roundedRectPath(cr, 6.0, 32.0, 166.0, 138.0, 10.0);
    fillGradientOutlined(cr, shade(colours::kManila, 0.15), shade(colours::kManila, -0.12), 32.0, 170.0, colours::kInk,
                         3.5);
    TextStyle heading;
    heading.size = 18.0;
    heading.fill = shade(colours::kManila, -0.65);
    centredText(cr, "CASE", 90.0, 52.0, heading);
    TextStyle number;
    number.size = 70.0;
    number.fill = colours::kPaper;
    number.outline = colours::kInk;
    number.outlineWidth = 5.0;
    centredText(cr, std::to_string(caseNumber), 90.0, 100.0, number);
    roundedRectPath(cr, 22.0, 134.0, 136.0, 26.0, 4.0);
    fillOutlined(cr, colours::kPaper, shade(colours::kManila, -0.5), 2.0);
    TextStyle label;
    label.size = 15.0;
    label.fill = colours::kInk;
    label.bold = false;
    fittedText(cr, place.sign, 90.0, 147.0, 126.0, label);
    canvas.save(pack.file(numbered("Level", caseNumber, ".png")));
}

// Indexed by district - 1. Too many names would not compile, but too few would leave empty ones at
// the end, so a change of kDistrictCount needs a change here.
constexpr std::array<std::string_view, kDistrictCount> kDistrictNames{
    {"DOCKS", "OLD TOWN", "UPTOWN", "THEATRES", "MARKET", "PARK", "STATION"}};

// A district of the city map: a block of streets and roofs with its name on a ribbon. The map
// shows it dimmed until it is opened, and a padlock painted on the map under it shows through.
void writeDistrict(const PackFolder& pack, int district) {
    Canvas canvas(150, 110, pack.density());
    cairo_t* cr = canvas.cr();
    // Steps of 51 degrees spread seven districts almost evenly round the colour wheel: district 1
    // gets 71, and district 7 gets 377, which wraps to 17. An eighth would land on 68, nearly the
    // hue of the first.
    const Colour ground = fromHsv(district * 51.0 + 20.0, 0.40, 0.86);
    // Corners, streets and roofs all draw from this one sequence, so an extra draw anywhere
    // changes every shape after it.
    Prng prng(static_cast<std::uint64_t>(district) * 104729u);
    constexpr int kCorners = 10;
    std::array<std::pair<double, double>, kCorners> corners{};
    for (int i = 0; i < kCorners; ++i) {
        const double angle = 2.0 * kPi * i / kCorners;
        // Pulls each corner in by up to 14 percent from an ellipse about (75, 55). At full reach
        // the block spans x 4 to 146 and stays within y 4 to 106, which leaves room for its
        // outline inside the 150 x 110 picture.
        const double reach = prng.uniform(0.86, 1.0);
        corners[static_cast<std::size_t>(i)] = {75.0 + 71.0 * reach * std::cos(angle),
                                                55.0 + 51.0 * reach * std::sin(angle)};
    }
    // Used twice, once to paint the ground and once to clip to it, from the same stored corners so
    // that both edges agree. After cairo_new_path there is no current point, so the first
    // cairo_line_to merely starts the shape.
    const auto outline = [&] {
        cairo_new_path(cr);
        for (const auto& [x, y] : corners) {
            cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    };
    outline();
    fillGradientOutlined(cr, shade(ground, 0.1), shade(ground, -0.12), 0.0, 110.0, colours::kInk, 3.5);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    // Streets and little roofs.
    setColour(cr, withAlpha(colours::kPaper, 0.9));
    cairo_set_line_width(cr, 6.0);
    // The first street starts between x = 20 and 40 and the rest follow 38 apart, giving three or
    // four. They share one path with the two cross streets and are stroked together, so the
    // see-through paper colour does not double up at crossings.
    for (double x = 20.0 + prng.uniform(0.0, 20.0); x < 150.0; x += 38.0) {
        cairo_move_to(cr, x, 0.0);
        cairo_line_to(cr, x + prng.uniform(-12.0, 12.0), 110.0);
    }
    cairo_move_to(cr, 0.0, 40.0 + prng.uniform(0.0, 30.0));
    cairo_line_to(cr, 150.0, 40.0 + prng.uniform(0.0, 30.0));
    cairo_stroke(cr);
    for (int roof = 0; roof < 14; ++roof) {
        const double x = prng.uniform(8.0, 130.0);
        const double y = prng.uniform(8.0, 90.0);
        cairo_rectangle(cr, x, y, prng.uniform(10.0, 18.0), prng.uniform(8.0, 14.0));
        fillOutlined(cr, fromHsv(prng.uniform(0.0, 40.0), 0.5, prng.uniform(0.55, 0.8)), colours::kInk, 1.5);
    }
    // Lifts the clip before the ribbon is painted, as its ends reach past the block's edge and
    // would be cut off.
    cairo_restore(cr);
    roundedRectPath(cr, 14.0, 70.0, 122.0, 28.0, 6.0);
    fillOutlined(cr, colours::kPaper, colours::kInk, 2.5);
    TextStyle name;
    name.size = 18.0;
    name.fill = colours::kInk;
    fittedText(cr, kDistrictNames[static_cast<std::size_t>(district - 1)], 75.0, 84.0, 110.0, name);
    canvas.save(pack.file(numbered("LevelMap", district, ".png")));
}

// A clue card: a pinned index card with the witness's words and sketch.
void writeClueCard(const PackFolder& pack, int caseNumber) {
    paintClueCard(caseNumber, {}, pack.density())->save(pack.file(numbered("LevelOverHint", caseNumber, ".png")));
}

}  // namespace

void writeCaseArt(const PackFolder& pack) {
    for (int caseNumber = 1; caseNumber <= kCaseCount; ++caseNumber) {
        writeCaseFolder(pack, caseNumber);
        writeClueCard(pack, caseNumber);
    }
    for (int district = 1; district <= kDistrictCount; ++district) {
        writeDistrict(pack, district);
    }
}

}  // namespace assetgen
