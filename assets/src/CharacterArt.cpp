/*
 * Paints the people and the jail bars and saves each picture as a PNG in the pack.
 * writeCharacterArt asks suspectOf for a left and a right look for each case, then builds the
 * officer's look by hand; all of them go through writePersonPicture, which fits drawPerson's
 * drawing to the picture's size. The jail is drawn directly in points, without that scaling.
 */
#include <cmath>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Lineup.h"
#include "assets/src/Paint.h"
#include "assets/src/PersonArt.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr Colour kGold{0.90, 0.73, 0.24};

// Strokes the current path and uses it up, so a shape that also needs a fill must be filled first
// with cairo_fill_preserve. The ink colour, width and round caps stay set on the context
// afterwards.
void inkLine(cairo_t* cr, double width) {
    setColour(cr, colours::kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void writePersonPicture(const PackFolder& pack, std::string_view file, int width, int height, const SuspectLook& look) {
    Canvas canvas(width, height, pack.density());
    // Width and height scale separately, so the figure fills the picture even if that stretches
    // it. The sizes used here, 280 x 460 and 240 x 440, have different proportions.
    cairo_scale(canvas.cr(), width / kPersonWidth, height / kPersonHeight);
    drawPerson(canvas.cr(), look);
    canvas.save(pack.file(file));
}

// Bars hanging from an iron beam along the picture's top edge: the game hangs the picture by the
// middle of that edge and lets it drop over the criminal.
void writeJail(const PackFolder& pack) {
    Canvas canvas(320, 440, pack.density());
    cairo_t* cr = canvas.cr();
    const Colour iron{0.32, 0.34, 0.40};
    for (int bar = 0; bar < 7; ++bar) {
        const double x = 20.0 + bar * 46.0;
        roundedRectPath(cr, x, 20.0, 14.0, 420.0, 7.0);
        Gradient round = Gradient::linear(x, 0.0, x + 14.0, 0.0);
        round.stop(0.0, {0.25, 0.26, 0.30}).stop(0.35, {0.70, 0.72, 0.78}).stop(1.0, {0.20, 0.21, 0.25});
        cairo_set_source(cr, round.get());
        cairo_fill_preserve(cr);
        inkLine(cr, 2.5);
    }
    // The beams go over the finished bars, and the top one hides their rounded upper ends at y =
    // 20. The rivets share the bars' spacing of 46: the first sits at 16 + 11 = 27, the middle of
    // the first bar, 20 + 7.
    for (const double y : {0.0, 230.0}) {
        roundedRectPath(cr, 2.0, y + 2.0, 316.0, 34.0, 6.0);
        fillGradientOutlined(cr, shade(iron, 0.25), shade(iron, -0.3), y, y + 36.0, colours::kInk, 3.0);
        for (double x = 16.0; x < 310.0; x += 46.0) {
            cairo_arc(cr, x + 11.0, y + 19.0, 4.0, 0.0, 2.0 * kPi);
            fillOutlined(cr, shade(iron, 0.4), colours::kInk, 1.5);
        }
    }
    // A padlock on the cross bar.
    cairo_arc(cr, 160.0, 262.0, 18.0, kPi, 2.0 * kPi);
    // With y pointing down, the arc from pi to 2 pi is the upper half of the circle. Its ends stop
    // at y = 262, and the body painted next starts at 256 and covers them.
    inkLine(cr, 7.0);
    roundedRectPath(cr, 136.0, 256.0, 48.0, 44.0, 6.0);
    fillOutlined(cr, kGold, colours::kInk, 3.0);
    cairo_arc(cr, 160.0, 274.0, 5.0, 0.0, 2.0 * kPi);
    setColour(cr, colours::kInk);
    cairo_fill(cr);
    canvas.save(pack.file("Leveljail.png"));
}

}  // namespace

void writeCharacterArt(const PackFolder& pack) {
    for (int caseNumber = 1; caseNumber <= kCaseCount; ++caseNumber) {
        writePersonPicture(pack, numbered("CrimeCharLeft", caseNumber, ".png"), 280, 460,
                           suspectOf(caseNumber, Side::Left));
        writePersonPicture(pack, numbered("CrimeCharRight", caseNumber, ".png"), 280, 460,
                           suspectOf(caseNumber, Side::Right));
    }
    // Fields not set here stay as SuspectLook itself leaves them, so a change there can alter the
    // officer too.
    SuspectLook officer;
    officer.skin = 1;
    officer.hat = Hat::PoliceCap;
    officer.facialHair = FacialHair::Moustache;
    officer.hairColour = HairColour::Black;
    officer.neckwear = Neckwear::Necktie;
    writePersonPicture(pack, "LevelPoliceman.png", 240, 440, officer);
    writeJail(pack);
}

}  // namespace assetgen
