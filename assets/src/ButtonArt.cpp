#include <array>
#include <numbers>
#include <string_view>

#include "assets/src/Canvas.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

struct LabelledButton {
    std::string_view file;
    int width;
    int height;
    std::string_view label;
    Colour colour;
};

constexpr std::array<LabelledButton, 6> kLabelledButtons{{
    {"Hb_Replay.png", 160, 80, "Replay", {0.95, 0.55, 0.15}},
    {"Hb_MEnu.png", 160, 80, "Menu", {0.25, 0.50, 0.90}},
    {"Hb_Play.png", 200, 90, "Play", colours::kGoGreen},
    {"Hb_Home.png", 120, 80, "Home", {0.55, 0.35, 0.80}},
    {"Hb_Share.png", 150, 70, "Share", {0.15, 0.65, 0.65}},
    {"Hb_RateUs.png", 170, 70, "Rate us", {0.90, 0.70, 0.10}},
}};

void writeLabelledButton(const PackFolder& pack, const LabelledButton& button) {
    Canvas canvas(button.width, button.height);
    cairo_t* cr = canvas.cr();
    const double w = button.width;
    const double h = button.height;
    roundedRectPath(cr, 3.0, 3.0, w - 6.0, h - 6.0, h / 3.0);
    fillGradientOutlined(cr, shade(button.colour, 0.3), shade(button.colour, -0.2), 3.0, h - 3.0,
                         shade(button.colour, -0.6), 4.0);
    TextStyle label;
    label.size = h * 0.42;
    label.fill = colours::kWhite;
    label.outline = shade(button.colour, -0.65);
    label.outlineWidth = 3.0;
    fittedText(cr, button.label, w / 2.0, h / 2.0, w - 24.0, label);
    canvas.save(pack.file(button.file));
}

// A round button face, shared by pause and the sound toggle.
void roundFace(cairo_t* cr, double size, Colour colour) {
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 3.0, 0.0, 2.0 * kPi);
    fillGradientOutlined(cr, shade(colour, 0.3), shade(colour, -0.2), 0.0, size, shade(colour, -0.6), 4.0);
}

void writePause(const PackFolder& pack) {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    roundFace(cr, 64.0, {0.25, 0.50, 0.90});
    roundedRectPath(cr, 20.0, 18.0, 9.0, 28.0, 2.0);
    roundedRectPath(cr, 35.0, 18.0, 9.0, 28.0, 2.0);
    fillOutlined(cr, colours::kWhite, colours::kInk, 1.5);
    canvas.save(pack.file("Hb_Pause.png"));
}

void speakerPath(cairo_t* cr) {
    cairo_move_to(cr, 22.0, 38.0);
    cairo_line_to(cr, 36.0, 38.0);
    cairo_line_to(cr, 54.0, 22.0);
    cairo_line_to(cr, 54.0, 74.0);
    cairo_line_to(cr, 36.0, 58.0);
    cairo_line_to(cr, 22.0, 58.0);
    cairo_close_path(cr);
}

// On: green with sound waves. Off: grey with a red cross where the waves were.
void writeSoundToggle(const PackFolder& pack, bool on) {
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    roundFace(cr, 96.0, on ? colours::kGoGreen : Colour{0.55, 0.55, 0.58});
    speakerPath(cr);
    fillOutlined(cr, colours::kWhite, colours::kInk, 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        setColour(cr, colours::kWhite);
        cairo_set_line_width(cr, 5.0);
        cairo_arc(cr, 54.0, 48.0, 12.0, -kPi / 4.0, kPi / 4.0);
        cairo_stroke(cr);
        cairo_arc(cr, 54.0, 48.0, 22.0, -kPi / 4.0, kPi / 4.0);
        cairo_stroke(cr);
    } else {
        setColour(cr, colours::kAlarmRed);
        cairo_set_line_width(cr, 7.0);
        cairo_move_to(cr, 62.0, 36.0);
        cairo_line_to(cr, 80.0, 60.0);
        cairo_move_to(cr, 80.0, 36.0);
        cairo_line_to(cr, 62.0, 60.0);
        cairo_stroke(cr);
    }
    canvas.save(pack.file(on ? "Hb_SoundOn.png" : "Hb_SoundOff.png"));
}

// Only its size is ever used, as the touch area of the hint button.
void writeHintDummy(const PackFolder& pack) {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 2.0, 2.0, 60.0, 60.0);
    fillOutlined(cr, withAlpha({0.9, 0.2, 0.9}, 0.5), {0.9, 0.2, 0.9}, 3.0);
    TextStyle label;
    label.size = 16.0;
    centredText(cr, "hint", 32.0, 32.0, label);
    canvas.save(pack.file("hintdummy.png"));
}

}  // namespace

void writeButtonArt(const PackFolder& pack) {
    for (const LabelledButton& button : kLabelledButtons) {
        writeLabelledButton(pack, button);
    }
    writePause(pack);
    writeSoundToggle(pack, true);
    writeSoundToggle(pack, false);
    writeHintDummy(pack);
}

}  // namespace assetgen
