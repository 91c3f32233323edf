#include <numbers>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
// People are drawn in a 280 x 460 box and scaled to their picture.
constexpr double kPersonWidth = 280.0;
constexpr double kPersonHeight = 460.0;
constexpr double kMid = kPersonWidth / 2.0;

enum class Headwear { None, Fedora, PoliceCap };

struct PersonLook {
    Colour coat;
    Colour trousers;
    Colour skin;
    bool facesRight;
    Headwear hat;
    Colour hatColour;
};

void drawHeadwear(cairo_t* cr, Headwear hat, Colour colour) {
    const Colour outline = shade(colour, -0.7);
    switch (hat) {
    case Headwear::None: break;
    case Headwear::Fedora:
        roundedRectPath(cr, kMid - 70.0, 44.0, 140.0, 14.0, 7.0);
        fillOutlined(cr, colour, outline, 3.0);
        roundedRectPath(cr, kMid - 42.0, 8.0, 84.0, 42.0, 12.0);
        fillOutlined(cr, colour, outline, 3.0);
        break;
    case Headwear::PoliceCap:
        roundedRectPath(cr, kMid - 48.0, 12.0, 96.0, 38.0, 10.0);
        fillOutlined(cr, colour, outline, 3.0);
        roundedRectPath(cr, kMid - 56.0, 44.0, 112.0, 12.0, 6.0);
        fillOutlined(cr, colours::kInk, outline, 2.0);
        starPath(cr, kMid, 30.0, 11.0, 5.0, 5);
        fillOutlined(cr, colours::kGold, colours::kInk, 1.5);
        break;
    }
}

void drawPerson(cairo_t* cr, const PersonLook& look) {
    const Colour coatEdge = shade(look.coat, -0.6);
    // Legs, then arms, then the coat over them.
    roundedRectPath(cr, kMid - 62.0, 300.0, 52.0, 156.0, 14.0);
    roundedRectPath(cr, kMid + 10.0, 300.0, 52.0, 156.0, 14.0);
    fillOutlined(cr, look.trousers, shade(look.trousers, -0.6), 3.0);
    roundedRectPath(cr, kMid - 124.0, 150.0, 40.0, 170.0, 18.0);
    roundedRectPath(cr, kMid + 84.0, 150.0, 40.0, 170.0, 18.0);
    fillOutlined(cr, shade(look.coat, -0.15), coatEdge, 3.0);
    cairo_move_to(cr, kMid - 70.0, 136.0);
    cairo_line_to(cr, kMid + 70.0, 136.0);
    cairo_curve_to(cr, kMid + 100.0, 140.0, kMid + 96.0, 200.0, kMid + 92.0, 330.0);
    cairo_line_to(cr, kMid - 92.0, 330.0);
    cairo_curve_to(cr, kMid - 96.0, 200.0, kMid - 100.0, 140.0, kMid - 70.0, 136.0);
    cairo_close_path(cr);
    fillGradientOutlined(cr, shade(look.coat, 0.15), shade(look.coat, -0.2), 136.0, 330.0, coatEdge, 4.0);

    // The head, with a nose on the side the person looks to.
    const double noseSide = look.facesRight ? 1.0 : -1.0;
    cairo_arc(cr, kMid + noseSide * 44.0, 92.0, 12.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, look.skin, shade(look.skin, -0.6), 3.0);
    cairo_arc(cr, kMid, 86.0, 48.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, look.skin, shade(look.skin, -0.6), 3.0);
    cairo_arc(cr, kMid + noseSide * 20.0, 76.0, 6.0, 0.0, 2.0 * kPi);
    setColour(cr, colours::kInk);
    cairo_fill(cr);
    drawHeadwear(cr, look.hat, look.hatColour);
}

void writePerson(const PackFolder& pack, std::string_view file, int width, int height, const PersonLook& look,
                 std::string_view chestLabel) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, width / kPersonWidth, height / kPersonHeight);
    drawPerson(cr, look);
    TextStyle label;
    label.size = 44.0;
    label.fill = colours::kWhite;
    label.outline = colours::kInk;
    label.outlineWidth = 4.0;
    fittedText(cr, chestLabel, kMid, 230.0, 150.0, label);
    canvas.save(pack.file(file));
}

// The two suspects of a case: the left one looks right and goes bare-headed, the right one
// looks left and wears a hat, in a coat of the opposite hue.
void writeSuspects(const PackFolder& pack, int caseNumber) {
    const Colour base = caseColour(caseNumber);
    const Colour skin{0.93, 0.76, 0.60};
    const Colour otherCoat = fromHsv(caseNumber * 137.5 + 180.0, 0.6, 0.7);
    const PersonLook left{base, {0.25, 0.25, 0.30}, skin, true, Headwear::None, {}};
    const PersonLook right{otherCoat, {0.35, 0.28, 0.22}, shade(skin, -0.15), false, Headwear::Fedora,
                           shade(otherCoat, -0.35)};
    const std::string number = std::to_string(caseNumber);
    writePerson(pack, numbered("CrimeCharLeft", caseNumber, ".png"), 280, 460, left, "L" + number);
    writePerson(pack, numbered("CrimeCharRight", caseNumber, ".png"), 280, 460, right, "R" + number);
}

void writePoliceman(const PackFolder& pack) {
    const Colour trousers = shade(colours::kPoliceBlue, -0.3);
    const PersonLook officer{colours::kPoliceBlue, trousers, {0.93, 0.76, 0.60}, true, Headwear::PoliceCap, trousers};
    writePerson(pack, "LevelPoliceman.png", 240, 440, officer, "POLICE");
}

// Bars hanging from a beam along the picture's top edge.
void writeJail(const PackFolder& pack) {
    Canvas canvas(320, 440);
    cairo_t* cr = canvas.cr();
    const Colour iron{0.35, 0.37, 0.42};
    for (int bar = 0; bar < 6; ++bar) {
        roundedRectPath(cr, 22.0 + bar * 54.0, 20.0, 14.0, 412.0, 7.0);
        fillGradientOutlined(cr, shade(iron, 0.3), shade(iron, -0.2), 20.0, 432.0, colours::kInk, 2.5);
    }
    for (const double y : {0.0, 220.0, 404.0}) {
        roundedRectPath(cr, 2.0, y + 2.0, 316.0, 32.0, 6.0);
        fillGradientOutlined(cr, shade(iron, 0.2), shade(iron, -0.3), y, y + 34.0, colours::kInk, 3.0);
    }
    canvas.save(pack.file("Leveljail.png"));
}

}  // namespace

void writeCharacterArt(const PackFolder& pack) {
    for (int caseNumber = 1; caseNumber <= kCaseCount; ++caseNumber) {
        writeSuspects(pack, caseNumber);
    }
    writePoliceman(pack);
    writeJail(pack);
}

}  // namespace assetgen
