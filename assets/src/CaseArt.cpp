#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Paint.h"
#include "assets/src/Prng.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// A manila case folder with a tab in the case's colour and the case number on the front.
void writeCaseFolder(const PackFolder& pack, int caseNumber) {
    Canvas canvas(180, 180);
    cairo_t* cr = canvas.cr();
    const Colour tab = caseColour(caseNumber);
    roundedRectPath(cr, 10.0, 14.0, 76.0, 40.0, 10.0);
    fillOutlined(cr, tab, shade(tab, -0.6), 3.0);
    roundedRectPath(cr, 6.0, 34.0, 168.0, 138.0, 12.0);
    fillGradientOutlined(cr, shade(colours::kManila, 0.15), shade(colours::kManila, -0.1), 34.0, 172.0,
                         shade(colours::kManila, -0.6), 4.0);

    TextStyle heading;
    heading.size = 20.0;
    heading.fill = shade(colours::kManila, -0.6);
    centredText(cr, "CASE", 90.0, 62.0, heading);
    TextStyle number;
    number.size = 72.0;
    number.fill = tab;
    number.outline = colours::kInk;
    number.outlineWidth = 4.0;
    centredText(cr, std::to_string(caseNumber), 90.0, 118.0, number);
    canvas.save(pack.file(numbered("Level", caseNumber, ".png")));
}

// A town district: an irregular block with its number on a round plate.
void writeDistrict(const PackFolder& pack, int district) {
    Canvas canvas(150, 110);
    cairo_t* cr = canvas.cr();
    const Colour ground = fromHsv(district * 51.0 + 20.0, 0.45, 0.85);
    Prng prng(static_cast<std::uint64_t>(district) * 104729u);
    constexpr int kCorners = 9;
    cairo_new_sub_path(cr);
    for (int i = 0; i < kCorners; ++i) {
        const double angle = 2.0 * kPi * i / kCorners;
        const double reach = prng.uniform(0.82, 1.0);
        cairo_line_to(cr, 75.0 + 70.0 * reach * std::cos(angle), 55.0 + 50.0 * reach * std::sin(angle));
    }
    cairo_close_path(cr);
    fillOutlined(cr, ground, shade(ground, -0.6), 4.0);
    cairo_arc(cr, 75.0, 55.0, 26.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, colours::kWhite, shade(ground, -0.6), 3.0);
    TextStyle number;
    number.size = 32.0;
    number.fill = shade(ground, -0.65);
    centredText(cr, std::to_string(district), 75.0, 55.0, number);
    canvas.save(pack.file(numbered("LevelMap", district, ".png")));
}

constexpr std::array<std::string_view, 7> kClues{{
    "The window was opened from the inside.",
    "Someone wiped the fingerprints off the desk.",
    "The clock stopped at a quarter past nine.",
    "Muddy footprints lead to the back door.",
    "A torn ticket lies under the chair.",
    "The dog did not bark that night.",
    "Two cups, but only one was used.",
}};

// A clue card: pinned paper with the case number and one line of evidence.
void writeClueCard(const PackFolder& pack, int caseNumber) {
    Canvas canvas(600, 400);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 6.0, 6.0, 588.0, 388.0, 22.0);
    fillOutlined(cr, colours::kPaper, shade(colours::kPaper, -0.55), 5.0);
    roundedRectPath(cr, 6.0, 6.0, 588.0, 80.0, 22.0);
    fillOutlined(cr, caseColour(caseNumber), shade(caseColour(caseNumber), -0.6), 5.0);
    cairo_arc(cr, 40.0, 46.0, 12.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, colours::kAlarmRed, colours::kInk, 2.0);

    TextStyle heading;
    heading.size = 44.0;
    heading.fill = colours::kWhite;
    heading.outline = colours::kInk;
    heading.outlineWidth = 3.0;
    centredText(cr, "Clue - case " + std::to_string(caseNumber), 300.0, 52.0, heading);

    TextStyle body;
    body.size = 30.0;
    body.fill = colours::kInk;
    body.bold = false;
    const std::size_t clue = static_cast<std::size_t>(caseNumber - 1) % kClues.size();
    fittedText(cr, kClues[clue], 300.0, 200.0, 540.0, body);
    fittedText(cr, "Find every object to close the case.", 300.0, 300.0, 540.0, body);
    canvas.save(pack.file(numbered("LevelOverHint", caseNumber, ".png")));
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
