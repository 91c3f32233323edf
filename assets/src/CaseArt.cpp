#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Lineup.h"
#include "assets/src/Paint.h"
#include "assets/src/PersonArt.h"
#include "assets/src/Places.h"
#include "assets/src/Prng.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

void softShadow(cairo_t* cr, double x, double y, double w, double h, double radius) {
    for (int layer = 0; layer < 4; ++layer) {
        const double grow = layer * 2.0;
        roundedRectPath(cr, x - grow + 4.0, y - grow + 6.0, w + 2.0 * grow, h + 2.0 * grow, radius + grow);
        setColour(cr, withAlpha(colours::kBlack, 0.09));
        cairo_fill(cr);
    }
}

// A manila case folder: a tab in the case's colour, the case number stamped on the front and
// the place written on a label.
void writeCaseFolder(const PackFolder& pack, int caseNumber) {
    Canvas canvas(180, 180);
    cairo_t* cr = canvas.cr();
    const Place& place = placeOf(caseNumber);
    const Colour tab = mix(caseColour(caseNumber), place.accent, 0.4);
    softShadow(cr, 8.0, 30.0, 162.0, 136.0, 10.0);
    roundedRectPath(cr, 12.0, 12.0, 70.0, 40.0, 9.0);
    fillOutlined(cr, tab, colours::kInk, 3.0);
    // A sheet peeking out of the folder.
    cairo_save(cr);
    cairo_translate(cr, 100.0, 40.0);
    cairo_rotate(cr, 0.06);
    cairo_rectangle(cr, -70.0, -14.0, 140.0, 60.0);
    cairo_restore(cr);
    fillOutlined(cr, colours::kPaper, colours::kInk, 2.5);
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

constexpr std::array<std::string_view, kDistrictCount> kDistrictNames{
    {"DOCKS", "OLD TOWN", "UPTOWN", "THEATRES", "MARKET", "PARK", "STATION"}};

// A district of the city map: a block of streets and roofs with its name on a ribbon. The map
// shows it dimmed until it is opened, and a padlock painted on the map under it shows through.
void writeDistrict(const PackFolder& pack, int district) {
    Canvas canvas(150, 110);
    cairo_t* cr = canvas.cr();
    const Colour ground = fromHsv(district * 51.0 + 20.0, 0.40, 0.86);
    Prng prng(static_cast<std::uint64_t>(district) * 104729u);
    constexpr int kCorners = 10;
    std::array<std::pair<double, double>, kCorners> corners{};
    for (int i = 0; i < kCorners; ++i) {
        const double angle = 2.0 * kPi * i / kCorners;
        const double reach = prng.uniform(0.86, 1.0);
        corners[static_cast<std::size_t>(i)] = {75.0 + 71.0 * reach * std::cos(angle),
                                                55.0 + 51.0 * reach * std::sin(angle)};
    }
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
    cairo_restore(cr);
    roundedRectPath(cr, 14.0, 70.0, 122.0, 28.0, 6.0);
    fillOutlined(cr, colours::kPaper, colours::kInk, 2.5);
    TextStyle name;
    name.size = 18.0;
    name.fill = colours::kInk;
    fittedText(cr, kDistrictNames[static_cast<std::size_t>(district - 1)], 75.0, 84.0, 110.0, name);
    canvas.save(pack.file(numbered("LevelMap", district, ".png")));
}

std::vector<std::string> wrapWords(cairo_t* cr, std::string_view text, const TextStyle& style, double maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string word(text.substr(at, end - at));
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(cr, candidate, style) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        at = end + 1;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// The witness's sketch of the trait: a plain figure in faded pencil, with only the pixels the
// trait changes left in colour.
void paintTraitSketch(cairo_t* cr, Trait trait, double x, double y, double scale) {
    SuspectLook plain;
    plain.skin = 1;
    plain.coatColour = 7;
    plain.hairStyle = HairStyle::Short;
    plain.hairColour = HairColour::Brown;
    SuspectLook marked = plain;
    showTrait(marked, trait, true);
    Canvas without(static_cast<int>(kPersonWidth), static_cast<int>(kPersonHeight));
    Canvas with(static_cast<int>(kPersonWidth), static_cast<int>(kPersonHeight));
    drawPerson(without.cr(), plain);
    drawPerson(with.cr(), marked);
    std::uint32_t* out = with.pixels();
    const std::uint32_t* base = without.pixels();
    const int stride = with.stridePixels();
    for (int row = 0; row < with.height(); ++row) {
        for (int column = 0; column < with.width(); ++column) {
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(row) * stride + column;
            if (out[i] != base[i]) {
                continue;
            }
            // Sepia pencil: the grey of the pixel, tinted brown and half see-through.
            const std::uint32_t word = out[i];
            const std::uint32_t a = word >> 24;
            const std::uint32_t grey =
                (((word >> 16) & 0xFFu) * 30u + ((word >> 8) & 0xFFu) * 59u + (word & 0xFFu) * 11u) / 100u;
            const std::uint32_t light = (grey + a) / 2u;  // premultiplied, towards the alpha's white
            const std::uint32_t na = a * 55u / 100u;
            const auto scaled = [&](std::uint32_t c) { return std::min(na, c * 55u / 100u); };
            out[i] = na << 24 | scaled(light) << 16 | scaled(light * 92u / 100u) << 8 | scaled(light * 80u / 100u);
        }
    }
    with.markDirty();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, with.surface(), 0.0, 0.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A clue card: a pinned index card with the witness's words and sketch.
void writeClueCard(const PackFolder& pack, int caseNumber) {
    Canvas canvas(600, 400);
    cairo_t* cr = canvas.cr();
    softShadow(cr, 10.0, 10.0, 576.0, 374.0, 16.0);
    roundedRectPath(cr, 10.0, 10.0, 576.0, 374.0, 16.0);
    fillGradientOutlined(cr, colours::kPaper, shade(colours::kPaper, -0.08), 10.0, 384.0, colours::kInk, 4.0);
    cairo_save(cr);
    roundedRectPath(cr, 10.0, 10.0, 576.0, 374.0, 16.0);
    cairo_clip(cr);
    setColour(cr, withAlpha({0.35, 0.55, 0.85}, 0.35));
    cairo_set_line_width(cr, 2.0);
    for (double y = 110.0; y < 380.0; y += 36.0) {
        cairo_move_to(cr, 10.0, y);
        cairo_line_to(cr, 590.0, y);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, 10.0, 80.0);
    cairo_line_to(cr, 590.0, 80.0);
    setColour(cr, withAlpha(colours::kAlarmRed, 0.7));
    cairo_stroke(cr);
    cairo_restore(cr);

    TextStyle heading;
    heading.size = 30.0;
    heading.fill = colours::kInk;
    centredText(cr, "CASE " + std::to_string(caseNumber) + " - WITNESS SAYS", 210.0, 48.0, heading);

    TextStyle body;
    body.size = 40.0;
    body.fill = {0.12, 0.16, 0.40};
    const std::vector<std::string> lines = wrapWords(cr, clueSentence(caseNumber), body, 330.0);
    const double lineGap = 54.0;
    const double firstY = 215.0 - lineGap * (static_cast<double>(lines.size()) - 1.0) / 2.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        fittedText(cr, lines[i], 210.0, firstY + lineGap * static_cast<double>(i), 350.0, body);
    }

    // The sketch, clipped to its snapshot.
    cairo_save(cr);
    cairo_translate(cr, 480.0, 212.0);
    cairo_rotate(cr, 0.05);
    roundedRectPath(cr, -92.0, -150.0, 184.0, 294.0, 4.0);
    fillOutlined(cr, colours::kWhite, colours::kInk, 3.0);
    roundedRectPath(cr, -82.0, -140.0, 164.0, 250.0, 2.0);
    fillOutlined(cr, {0.93, 0.90, 0.82}, shade(colours::kPaper, -0.4), 1.5);
    cairo_rectangle(cr, -82.0, -140.0, 164.0, 250.0);
    cairo_clip(cr);
    paintTraitSketch(cr, clueOf(caseNumber).trait, -80.0, -142.0, 0.57);
    cairo_restore(cr);
    cairo_arc(cr, 484.0, 66.0, 11.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, colours::kAlarmRed, colours::kInk, 2.5);

    // The stamp.
    cairo_save(cr);
    cairo_translate(cr, 120.0, 336.0);
    cairo_rotate(cr, -0.12);
    roundedRectPath(cr, -70.0, -24.0, 140.0, 48.0, 6.0);
    setColour(cr, withAlpha(colours::kAlarmRed, 0.85));
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    TextStyle stamp;
    stamp.size = 34.0;
    stamp.fill = withAlpha(colours::kAlarmRed, 0.85);
    centredText(cr, "CLUE", 0.0, 0.0, stamp);
    cairo_restore(cr);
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
