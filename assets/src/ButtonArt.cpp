/*
 * Draws the game's button pictures and saves each as a PNG in the pack: six labelled plaques, the
 * pause button, the two states of the sound toggle and a clear hint picture. Each writer makes its
 * own Canvas at the pack's density, paints in points and saves, so the writers share no state and
 * their order does not matter. Within a picture the order does matter, since later layers cover
 * earlier ones: shadow, brass, enamel, then the label or symbol. plaque and roundFace paint the
 * common base, and the writer adds what goes on top.
 */
#include <array>
#include <string_view>

#include "assets/src/Canvas.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

// Width and height are in points, not pixels: at density 2 a 160 by 80 button is saved as 320 by
// 160.
struct LabelledButton {
    std::string_view file;
    int width;
    int height;
    std::string_view label;
    Colour colour;
};

// A new row is all a new button needs, but the array's size has to grow with it.
constexpr std::array<LabelledButton, 6> kLabelledButtons{{
    {"Hb_Replay.png", 160, 80, "REPLAY", {0.80, 0.45, 0.15}},
    {"Hb_MEnu.png", 160, 80, "MENU", {0.22, 0.40, 0.70}},
    {"Hb_Play.png", 200, 90, "PLAY", {0.20, 0.55, 0.28}},
    {"Hb_Home.png", 120, 80, "HOME", {0.48, 0.28, 0.62}},
    {"Hb_Share.png", 150, 70, "SHARE", {0.15, 0.52, 0.55}},
    {"Hb_RateUs.png", 170, 70, "RATE US", {0.75, 0.55, 0.12}},
}};

// An enamel plaque in a brass rim with a soft shadow under it and a gloss along its top.
void plaque(cairo_t* cr, double w, double h, Colour colour) {
    // The corner radius follows the height and shrinks for the inner layers, so the corners stay
    // nested. At height 80 it is about 26.7 for the rim and 21.7 for the enamel. The height must
    // stay above 24 for the gloss's radius, r - 8, to be positive.
    const double r = h / 3.0;
    // The shadow goes first and reaches 2 points further right and 5 further down than the rim,
    // and only that part stays visible.
    roundedRectPath(cr, 5.0, 7.0, w - 8.0, h - 9.0, r);
    setColour(cr, withAlpha(colours::kBlack, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, 3.0, 3.0, w - 8.0, h - 10.0, r);
    fillGradientOutlined(cr, shade(colours::kGold, 0.2), shade(colours::kGold, -0.35), 3.0, h - 7.0, colours::kInk,
                         3.0);
    // Inset 6 points from the rim's edge on all four sides, which is the width of the brass.
    roundedRectPath(cr, 9.0, 9.0, w - 20.0, h - 22.0, r - 5.0);
    fillGradientOutlined(cr, shade(colour, 0.2), shade(colour, -0.3), 9.0, h - 13.0, shade(colour, -0.6), 2.0);
    roundedRectPath(cr, 14.0, 12.0, w - 30.0, (h - 22.0) * 0.38, r - 8.0);
    setColour(cr, withAlpha(colours::kWhite, 0.18));
    cairo_fill(cr);
}

void writeLabelledButton(const PackFolder& pack, const LabelledButton& button) {
    Canvas canvas(button.width, button.height, pack.density());
    cairo_t* cr = canvas.cr();
    const double w = button.width;
    const double h = button.height;
    plaque(cr, w, h, button.colour);
    TextStyle label;
    label.size = h * 0.40;
    label.fill = colours::kPaper;
    label.outline = colours::kInk;
    label.outlineWidth = 4.0;
    // The horizontal centre is that of the rim and enamel, which sit a point left of the canvas's
    // middle to leave room for the shadow.
    fittedText(cr, button.label, w / 2.0 - 1.0, h / 2.0 - 3.0, w - 34.0, label);
    canvas.save(pack.file(button.file));
}

// A round button face in a brass rim, shared by pause and the sound toggle.
void roundFace(cairo_t* cr, double size, Colour colour) {
    // At size 64 the centre is 32, the brass has radius 29 and the enamel 23. The shadow, moved
    // down 2.5, ends at 63.5, just inside the canvas.
    const double c = size / 2.0;
    cairo_arc(cr, c + 1.5, c + 2.5, c - 3.0, 0.0, 2.0 * kPi);
    setColour(cr, withAlpha(colours::kBlack, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, c, c, c - 3.0, 0.0, 2.0 * kPi);
    fillGradientOutlined(cr, shade(colours::kGold, 0.2), shade(colours::kGold, -0.35), 0.0, size, colours::kInk, 3.0);
    cairo_arc(cr, c, c, c - 9.0, 0.0, 2.0 * kPi);
    fillGradientOutlined(cr, shade(colour, 0.25), shade(colour, -0.3), 0.0, size, shade(colour, -0.6), 2.0);
}

void writePause(const PackFolder& pack) {
    Canvas canvas(64, 64, pack.density());
    cairo_t* cr = canvas.cr();
    roundFace(cr, 64.0, {0.22, 0.40, 0.70});
    // The bars span 21 to 29 and 35 to 43, so they lie evenly about the face's centre at 32.
    roundedRectPath(cr, 21.0, 19.0, 8.0, 26.0, 2.0);
    roundedRectPath(cr, 35.0, 19.0, 8.0, 26.0, 2.0);
    fillOutlined(cr, colours::kPaper, colours::kInk, 1.5);
    canvas.save(pack.file("Hb_Pause.png"));
}

// Only lays the path; the caller paints it. The points are for the 96-point face and mirror each
// other about its middle, y 48.
void speakerPath(cairo_t* cr) {
    cairo_move_to(cr, 24.0, 39.0);
    cairo_line_to(cr, 36.0, 39.0);
    cairo_line_to(cr, 52.0, 25.0);
    cairo_line_to(cr, 52.0, 71.0);
    cairo_line_to(cr, 36.0, 57.0);
    cairo_line_to(cr, 24.0, 57.0);
    cairo_close_path(cr);
}

// On: green with sound waves. Off: grey with a red cross where the waves were.
void writeSoundToggle(const PackFolder& pack, bool on) {
    Canvas canvas(96, 96, pack.density());
    cairo_t* cr = canvas.cr();
    roundFace(cr, 96.0, on ? Colour{0.20, 0.55, 0.28} : Colour{0.45, 0.45, 0.48});
    speakerPath(cr);
    fillOutlined(cr, colours::kPaper, colours::kInk, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        setColour(cr, colours::kPaper);
        cairo_set_line_width(cr, 5.0);
        // Each wave is a quarter circle facing right. Stroking between them clears the path;
        // otherwise cairo would join the end of the first arc to the start of the second with a
        // line.
        cairo_arc(cr, 54.0, 48.0, 11.0, -kPi / 4.0, kPi / 4.0);
        cairo_stroke(cr);
        cairo_arc(cr, 54.0, 48.0, 21.0, -kPi / 4.0, kPi / 4.0);
        cairo_stroke(cr);
    } else {
        // The whole cross is drawn in wide ink, then again in narrower red, leaving 2.5 points of
        // ink on each side. Outlining one bar at a time would put the second bar's ink across the
        // first bar's red.
        for (const auto& [width, colour] : {std::pair{11.0, colours::kInk}, {6.0, colours::kAlarmRed}}) {
            setColour(cr, colour);
            cairo_set_line_width(cr, width);
            cairo_move_to(cr, 60.0, 37.0);
            cairo_line_to(cr, 77.0, 59.0);
            cairo_move_to(cr, 77.0, 37.0);
            cairo_line_to(cr, 60.0, 59.0);
            cairo_stroke(cr);
        }
    }
    canvas.save(pack.file(on ? "Hb_SoundOn.png" : "Hb_SoundOff.png"));
}

// Only its size is ever used, as the touch area of the hint button over the panel's magnifier,
// so it is left clear.
void writeHintDummy(const PackFolder& pack) {
    // A new canvas starts fully transparent, so saving it untouched gives the clear picture.
    Canvas canvas(64, 64, pack.density());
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
