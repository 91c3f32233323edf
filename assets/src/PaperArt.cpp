#include "assets/src/PaperArt.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/src/Lineup.h"
#include "assets/src/Paint.h"
#include "assets/src/PersonArt.h"

namespace assetgen {

namespace {

// The clue card's writing boxes. The sketch's snapshot (a 184 x 294 frame centred on (480, 212)
// and turned 0.05 rad) reaches left to about x = 380 and the stamp (140 x 48 round (120, 336),
// turned -0.12 rad) up to about y = 302, so both boxes stop short of them.
constexpr PaperBox kHeadingBox{28.0, 26.0, 372.0, 70.0};
constexpr PaperBox kWordsBox{28.0, 92.0, 372.0, 292.0};
// The words are fitted this far inside their box, so the emboldened letters' antialiased rims
// stay in it too.
constexpr double kWordsInset = 4.0;
constexpr double kLargestWords = 44.0;
constexpr double kSmallestWords = 14.0;
constexpr double kLineSpacing = 1.25;  // from one line's middle to the next, in text sizes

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

// The words set in lines at the largest size (whole points, from kLargestWords down) at which
// every line is as wide as the box at most and all of them together as tall.
struct SetWords {
    TextStyle style;
    std::vector<std::string> lines;
    std::vector<double> middles;  // each line's ink middle, y
};

SetWords setWords(cairo_t* cr, std::string_view text, TextStyle style, const PaperBox& box) {
    const double width = box.right - box.left - 2.0 * kWordsInset;
    const double height = box.bottom - box.top - 2.0 * kWordsInset;
    SetWords set;
    for (double size = kLargestWords; size >= kSmallestWords; size -= 1.0) {
        style.size = size;
        std::vector<std::string> lines = wrapWords(cr, text, style, width);
        double widest = 0.0;
        for (const std::string& line : lines) {
            widest = std::max(widest, textWidth(cr, line, style));
        }
        const double gap = size * kLineSpacing;
        const double first = textHeight(cr, lines.front(), style);
        const double last = textHeight(cr, lines.back(), style);
        const double tall = gap * static_cast<double>(lines.size() - 1) + (first + last) / 2.0;
        set.style = style;
        set.lines = std::move(lines);
        set.middles.clear();
        // The block's ink centred in the box: from the first line's top to the last one's foot.
        const double firstMiddle = (box.top + box.bottom) / 2.0 - tall / 2.0 + first / 2.0;
        for (std::size_t i = 0; i < set.lines.size(); ++i) {
            set.middles.push_back(firstMiddle + gap * static_cast<double>(i));
        }
        if (widest <= width && tall <= height) {
            break;
        }
    }
    return set;
}

// The witness's sketch of the trait: a plain figure in faded pencil, with only the pixels the
// trait changes left in colour. The figure is drawn at the card's own pixels a point
// (`density`), so it is as sharp as the rest of the card.
void paintTraitSketch(cairo_t* cr, Trait trait, double x, double y, double scale, int density) {
    SuspectLook plain;
    plain.skin = 1;
    plain.coatColour = 7;
    plain.hairStyle = HairStyle::Short;
    plain.hairColour = HairColour::Brown;
    SuspectLook marked = plain;
    showTrait(marked, trait, true);
    Canvas without(static_cast<int>(kPersonWidth), static_cast<int>(kPersonHeight), density);
    Canvas with(static_cast<int>(kPersonWidth), static_cast<int>(kPersonHeight), density);
    drawPerson(without.cr(), plain);
    drawPerson(with.cr(), marked);
    std::uint32_t* out = with.pixels();
    const std::uint32_t* base = without.pixels();
    const int stride = with.stridePixels();
    for (int row = 0; row < with.pixelHeight(); ++row) {
        for (int column = 0; column < with.pixelWidth(); ++column) {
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

}  // namespace

ClueCardLayout clueCardLayout() { return {kHeadingBox, kWordsBox}; }

// A pinned index card with the witness's words and sketch.
std::unique_ptr<Canvas> paintClueCard(int caseNumber, ClueCardParts parts, int scale) {
    auto canvas = std::make_unique<Canvas>(kClueCardWidth, kClueCardHeight, scale);
    cairo_t* cr = canvas->cr();
    paintSoftShadow(cr, 10.0, 10.0, 576.0, 374.0, 16.0);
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

    if (parts.writing) {
        TextStyle heading;
        heading.size = 30.0;
        heading.fill = colours::kInk;
        fittedText(cr, "CASE " + std::to_string(caseNumber) + " - WITNESS SAYS",
                   (kHeadingBox.left + kHeadingBox.right) / 2.0, (kHeadingBox.top + kHeadingBox.bottom) / 2.0,
                   kHeadingBox.right - kHeadingBox.left - 2.0 * kWordsInset, heading);

        TextStyle body;
        body.fill = {0.12, 0.16, 0.40};
        const SetWords words = setWords(cr, clueSentence(caseNumber), body, kWordsBox);
        for (std::size_t i = 0; i < words.lines.size(); ++i) {
            centredText(cr, words.lines[i], (kWordsBox.left + kWordsBox.right) / 2.0, words.middles[i], words.style);
        }
    }

    if (parts.sketch) {
        // The sketch, clipped to its snapshot, and the pin that holds it.
        cairo_save(cr);
        cairo_translate(cr, 480.0, 212.0);
        cairo_rotate(cr, 0.05);
        roundedRectPath(cr, -92.0, -150.0, 184.0, 294.0, 4.0);
        fillOutlined(cr, colours::kWhite, colours::kInk, 3.0);
        roundedRectPath(cr, -82.0, -140.0, 164.0, 250.0, 2.0);
        fillOutlined(cr, {0.93, 0.90, 0.82}, shade(colours::kPaper, -0.4), 1.5);
        cairo_rectangle(cr, -82.0, -140.0, 164.0, 250.0);
        cairo_clip(cr);
        paintTraitSketch(cr, clueOf(caseNumber).trait, -80.0, -142.0, 0.57, scale);
        cairo_restore(cr);
        cairo_arc(cr, 484.0, 66.0, 11.0, 0.0, 2.0 * kPi);
        fillOutlined(cr, colours::kAlarmRed, colours::kInk, 2.5);
    }

    if (parts.stamp) {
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
    }
    return canvas;
}

// An open case file: a manila folder with a typed sheet clipped in; the popup lays its title
// ribbon across the top and its buttons over the sheet, and the caption is written in the
// sheet's lower left corner, under the replay button.
std::unique_ptr<Canvas> paintPopupBoard(PopupBoardParts parts, int scale) {
    auto canvas = std::make_unique<Canvas>(kPopupBoardWidth, kPopupBoardHeight, scale);
    cairo_t* cr = canvas->cr();
    roundedRectPath(cr, 14.0, 18.0, 620.0, 456.0, 26.0);
    setColour(cr, withAlpha(colours::kBlack, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, 6.0, 6.0, 620.0, 456.0, 26.0);
    fillGradientOutlined(cr, shade(colours::kManila, 0.1), shade(colours::kManila, -0.18), 6.0, 462.0, colours::kInk,
                         5.0);
    // The sheet is turned by -0.015 rad about (316, 250); its lower edge runs from about y = 446
    // at the left to 438 at the right.
    if (parts.sheet) {
        cairo_save(cr);
        cairo_translate(cr, 316.0, 250.0);
        cairo_rotate(cr, -0.015);
        roundedRectPath(cr, -262.0, -196.0, 524.0, 388.0, 6.0);
        fillGradientOutlined(cr, colours::kPaper, shade(colours::kPaper, -0.07), -196.0, 192.0, colours::kInk, 3.0);
        setColour(cr, withAlpha({0.35, 0.55, 0.85}, 0.3));
        cairo_set_line_width(cr, 2.0);
        for (double y = -120.0; y < 180.0; y += 34.0) {
            cairo_move_to(cr, -240.0, y);
            cairo_line_to(cr, 240.0, y);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The paper clip.
    roundedRectPath(cr, 520.0, 20.0, 30.0, 90.0, 15.0);
    roundedRectPath(cr, 527.0, 32.0, 16.0, 64.0, 8.0);
    setColour(cr, {0.62, 0.64, 0.70});
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    if (parts.caption) {
        TextStyle small;
        small.size = 18.0;
        small.fill = withAlpha(colours::kInk, 0.6);
        centredText(cr, "CASE FILE", 110.0, 422.0, small);
    }
    cairo_arc(cr, 584.0, 430.0, 10.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, colours::kAlarmRed, colours::kInk, 2.0);
    return canvas;
}

}  // namespace assetgen
