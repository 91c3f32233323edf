#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Paint.h"
#include "assets/src/Prng.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr double kPi = std::numbers::pi;

// A faint name in the bottom-left corner, so a screenshot tells which backdrop it shows.
void cornerCaption(cairo_t* cr, std::string_view caption) {
    TextStyle style;
    style.size = 22.0;
    style.fill = withAlpha(colours::kWhite, 0.55);
    centredText(cr, caption, 20.0 + textWidth(cr, caption, style) / 2.0, kScreenHeight - 24.0, style);
}

void writeSplash(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    paintVerticalGradient(cr, kScreenHeight, {0.10, 0.12, 0.25}, {0.02, 0.02, 0.06});
    paintSoftSpot(cr, 512.0, 360.0, 420.0, withAlpha({0.95, 0.85, 0.55}, 0.35));

    // A magnifying glass leaning behind the name.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 690.0, 470.0);
    cairo_line_to(cr, 800.0, 600.0);
    setColour(cr, {0.40, 0.25, 0.12});
    cairo_set_line_width(cr, 34.0);
    cairo_stroke(cr);
    cairo_arc(cr, 620.0, 390.0, 110.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, withAlpha({0.75, 0.88, 1.0}, 0.25), {0.75, 0.75, 0.78}, 18.0);

    TextStyle title;
    title.size = 140.0;
    title.fill = colours::kGold;
    title.outline = colours::kInk;
    title.outlineWidth = 10.0;
    centredText(cr, "Casebook", 512.0, 360.0, title);

    TextStyle subtitle;
    subtitle.size = 34.0;
    subtitle.fill = colours::kPaper;
    subtitle.bold = false;
    centredText(cr, "a detective game", 512.0, 480.0, subtitle);
    canvas.save(pack.file("SplashScreen.png"));
}

// The detective's office: wooden wall planks.
void writeMainBackdrop(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    const Colour wood{0.45, 0.28, 0.16};
    for (int plank = 0; plank < 16; ++plank) {
        cairo_rectangle(cr, plank * 64.0, 0.0, 64.0, kScreenHeight);
        fillOutlined(cr, shade(wood, plank % 2 == 0 ? 0.06 : -0.08), shade(wood, -0.45), 3.0);
    }
    paintSoftSpot(cr, 512.0, 300.0, 520.0, withAlpha({1.0, 0.9, 0.7}, 0.30));
    cornerCaption(cr, "main menu");
    canvas.save(pack.file("MainBG.png"));
}

// A cork board with pins, behind the grid of case folders.
void writeLevelBackdrop(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    paintVerticalGradient(cr, kScreenHeight, {0.70, 0.52, 0.32}, {0.55, 0.38, 0.22});
    Prng prng(7001);
    for (int pin = 0; pin < 40; ++pin) {
        cairo_arc(cr, prng.uniform(10.0, 1014.0), prng.uniform(10.0, 758.0), 6.0, 0.0, 2.0 * kPi);
        fillOutlined(cr, fromHsv(prng.uniform(0.0, 360.0), 0.7, 0.9), colours::kInk, 1.5);
    }
    cornerCaption(cr, "cases");
    canvas.save(pack.file("LevelBG.png"));
}

// A town plan: blocks between streets and a river.
void writeMapBackdrop(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    setColour(cr, {0.86, 0.88, 0.82});
    cairo_paint(cr);
    setColour(cr, {0.97, 0.97, 0.95});
    cairo_set_line_width(cr, 14.0);
    for (int x = 64; x < kScreenWidth; x += 128) {
        cairo_move_to(cr, x, 0.0);
        cairo_line_to(cr, x, kScreenHeight);
    }
    for (int y = 64; y < kScreenHeight; y += 128) {
        cairo_move_to(cr, 0.0, y);
        cairo_line_to(cr, kScreenWidth, y);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, -20.0, 520.0);
    cairo_curve_to(cr, 300.0, 380.0, 600.0, 760.0, 1044.0, 560.0);
    setColour(cr, {0.45, 0.65, 0.85});
    cairo_set_line_width(cr, 46.0);
    cairo_stroke(cr);
    cornerCaption(cr, "town map");
    canvas.save(pack.file("Level_MapBg.png"));
}

// A line-up wall with height marks.
void writeLineUpBackdrop(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.cr();
    paintVerticalGradient(cr, kScreenHeight, {0.35, 0.30, 0.45}, {0.18, 0.15, 0.25});
    TextStyle mark;
    mark.size = 18.0;
    mark.fill = withAlpha(colours::kWhite, 0.7);
    for (int step = 0; step < 12; ++step) {
        const double y = 700.0 - step * 56.0;
        cairo_move_to(cr, 0.0, y);
        cairo_line_to(cr, kScreenWidth, y);
        setColour(cr, withAlpha(colours::kWhite, step % 2 == 0 ? 0.45 : 0.2));
        cairo_set_line_width(cr, step % 2 == 0 ? 3.0 : 1.5);
        cairo_stroke(cr);
        if (step % 2 == 0) {
            centredText(cr, std::to_string(step * 25 + 100), 40.0, y - 14.0, mark);
        }
    }
    cornerCaption(cr, "line-up");
    canvas.save(pack.file("CharSelectBG.png"));
}

// Dims whatever is behind a popup.
void writeDimmer(const PackFolder& pack) {
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_set_source_rgba(canvas.cr(), 0.0, 0.0, 0.0, 0.6);
    cairo_paint(canvas.cr());
    canvas.save(pack.file("Ms_BlackBg.png"));
}

// The bar along the top of a crime scene. The scene places it with its top near the window's top
// edge and puts its hint button over the bulb, which sits 86 px from the left and 98.5 px below
// the panel's top.
void writeScorePanel(const PackFolder& pack) {
    constexpr int kWidth = 1024;
    constexpr int kHeight = 190;
    constexpr double kBulbX = 86.0;
    constexpr double kBulbY = 98.5;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    roundedRectPath(cr, 4.0, -30.0, kWidth - 8.0, kHeight + 30.0 - 4.0, 28.0);
    fillGradientOutlined(cr, {0.30, 0.22, 0.16}, {0.18, 0.12, 0.08}, 0.0, kHeight, colours::kManila, 6.0);

    // Slots the scene writes the score, the clock and the find list into.
    roundedRectPath(cr, 190.0, 40.0, 660.0, 116.0, 16.0);
    fillOutlined(cr, withAlpha(colours::kPaper, 0.15), withAlpha(colours::kPaper, 0.5), 3.0);
    roundedRectPath(cr, 880.0, 60.0, 120.0, 76.0, 14.0);
    fillOutlined(cr, withAlpha(colours::kBlack, 0.35), withAlpha(colours::kPaper, 0.5), 3.0);

    // The hint bulb.
    paintSoftSpot(cr, kBulbX, kBulbY, 70.0, withAlpha(colours::kGold, 0.6));
    roundedRectPath(cr, kBulbX - 14.0, kBulbY + 30.0, 28.0, 22.0, 5.0);
    fillOutlined(cr, {0.6, 0.6, 0.62}, colours::kInk, 3.0);
    cairo_arc(cr, kBulbX, kBulbY, 38.0, 0.0, 2.0 * kPi);
    fillOutlined(cr, {1.0, 0.90, 0.35}, colours::kInk, 4.0);
    TextStyle mark;
    mark.size = 46.0;
    mark.fill = colours::kInk;
    centredText(cr, "?", kBulbX, kBulbY, mark);
    canvas.save(pack.file("Hb_ScorePanel.png"));
}

}  // namespace

void writeScreenArt(const PackFolder& pack) {
    writeSplash(pack);
    writeMainBackdrop(pack);
    writeLevelBackdrop(pack);
    writeMapBackdrop(pack);
    writeLineUpBackdrop(pack);
    writeDimmer(pack);
    writeScorePanel(pack);
}

}  // namespace assetgen
