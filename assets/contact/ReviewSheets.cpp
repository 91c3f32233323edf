// casebook_review_sheets: the pictures a playtest looks at most, laid out for the eye from a
// built asset pack.
//
//   casebook_review_sheets PACK_FOLDER OUT_FOLDER [CASE...]
//
// Writes into OUT_FOLDER:
//   clue-cards.png       the 21 clue cards, at half size
//   lineups.png          the two suspects of each case side by side, at half size, each over a
//                        checkerboard that shows where its picture ends
//   search-case<N>.png   the search scene of each CASE at full size as the game lays it: the
//                        crime scene, its ten hidden objects centred on their places, the
//                        score panel and the pause button over them
// With no CASE, the search scenes of the cases whose objects lie nearest the score panel.

#include <cairo.h>

#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "assets/contact/Checkerboard.h"
#include "assets/src/Canvas.h"
#include "assets/src/Lettering.h"
#include "assets/src/Paint.h"
#include "scenes/search/SearchLayout.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCases = app::kCaseCount;
// Design points count y upwards from the bottom of a 768-high window while cairo counts downwards
// from the top, so a design y is subtracted from this height: 700 lands at 68.
constexpr double kDesignHeight = 768.0;

// Owns one picture read from the pack.
class PackImage {
public:
    // Cairo hands back a surface in an error state, not a null pointer, when the PNG is missing or
    // unreadable, hence the status check. The surface is released before the throw because a
    // constructor that throws never gets its destructor run.
    PackImage(const fs::path& pack, const std::string& name)
        : surface_(cairo_image_surface_create_from_png((pack / name).c_str())) {
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface_);
            throw std::runtime_error("cannot read " + (pack / name).string());
        }
    }
    ~PackImage() { cairo_surface_destroy(surface_); }
    // Two copies would each destroy the same surface, so copying is off.
    PackImage(const PackImage&) = delete;
    PackImage& operator=(const PackImage&) = delete;

    cairo_surface_t* surface() const { return surface_; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }

private:
    cairo_surface_t* surface_;
};

// Translating before scaling keeps x and y in page units: at scale 0.5 a picture put at (330, 240)
// still starts there. The save and restore pair keeps the scale from reaching the caption or
// picture drawn next.
void paintImage(cairo_t* cr, const PackImage& image, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image.surface(), 0.0, 0.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void caption(cairo_t* cr, const std::string& text, double cx, double cy) {
    assetgen::TextStyle style;
    style.size = 16.0;
    style.fill = {0.92, 0.90, 0.84};
    style.bold = false;
    assetgen::centredText(cr, text, cx, cy, style);
}

// A failed save throws, so the line is printed only for a file that was written.
void saveAndTell(assetgen::Canvas& page, const fs::path& file) {
    page.save(file);
    std::cout << "wrote " << file.string() << '\n';
}

void clueCards(const fs::path& pack, const fs::path& out) {
    constexpr int kColumns = 4;
    constexpr double kScale = 0.5;
    constexpr double kCellW = 320.0;
    constexpr double kCellH = 230.0;
    // Rounds up so that a part-filled last row gets its space: 21 cases in 4 columns give 24 / 4 =
    // 6 rows and a page of 1300 x 1400.
    const int rows = (kCases + kColumns - 1) / kColumns;
    assetgen::Canvas page(static_cast<int>(kColumns * kCellW + 20.0), static_cast<int>(rows * kCellH + 20.0));
    cairo_t* cr = page.cr();
    cairo_set_source_rgb(cr, 0.16, 0.15, 0.17);
    cairo_paint(cr);
    for (int c = 1; c <= kCases; ++c) {
        const PackImage card(pack, "LevelOverHint" + std::to_string(c) + ".png");
        // Cases count from 1 and cells from 0. Case 6 is cell 5, so column 1 and row 1, at x = 330
        // and y = 240.
        const double x = 10.0 + ((c - 1) % kColumns) * kCellW;
        const double y = 10.0 + ((c - 1) / kColumns) * kCellH;
        paintImage(cr, card, x + 10.0, y, kScale);
        caption(cr, "case " + std::to_string(c), x + 10.0 + card.width() * kScale / 2.0,
                y + card.height() * kScale + 14.0);
    }
    saveAndTell(page, out / "clue-cards.png");
}

void lineups(const fs::path& pack, const fs::path& out) {
    constexpr int kColumns = 7;
    constexpr double kScale = 0.5;
    constexpr double kCellW = 310.0;
    constexpr double kCellH = 270.0;
    const int rows = (kCases + kColumns - 1) / kColumns;
    assetgen::Canvas page(static_cast<int>(kColumns * kCellW + 20.0), static_cast<int>(rows * kCellH + 20.0));
    cairo_t* cr = page.cr();
    cairo_set_source_rgb(cr, 0.16, 0.15, 0.17);
    cairo_paint(cr);
    for (int c = 1; c <= kCases; ++c) {
        const double x = 10.0 + ((c - 1) % kColumns) * kCellW;
        const double y = 10.0 + ((c - 1) / kColumns) * kCellH;
        // Moves along as the pair is drawn, so the right portrait starts 10 units after the left
        // one whatever the width of either.
        double left = x + 8.0;
        for (const char* side : {"CrimeCharLeft", "CrimeCharRight"}) {
            const PackImage portrait(pack, side + std::to_string(c) + ".png");
            const double w = portrait.width() * kScale;
            const double h = portrait.height() * kScale;
            assetgen::checkerboard(cr, left, y, w, h);
            paintImage(cr, portrait, left, y, kScale);
            left += w + 10.0;
        }
        // A fixed spot in the cell, not measured from the portraits. It is centred under the pair
        // when each is 140 wide as drawn: 140 + 10 + 140 = 290, half of which is 145.
        caption(cr, "case " + std::to_string(c), x + 8.0 + 145.0, y + 230.0 + 16.0);
    }
    saveAndTell(page, out / "lineups.png");
}

// A picture centred on a design point of the 1024 x 768 window (y up), as the game lays it.
void paintCentredOn(cairo_t* cr, const PackImage& image, double designX, double designY) {
    // The half size comes off after the flip, since paintImage wants the top left corner. A 100 x
    // 60 picture centred on design point (512, 700) starts at x = 462 and y = 768 - 700 - 30 = 38.
    paintImage(cr, image, designX - image.width() / 2.0, kDesignHeight - designY - image.height() / 2.0, 1.0);
}

void searchScene(const fs::path& pack, const fs::path& out, int caseNumber) {
    const PackImage scene(pack, "Hb_Background" + std::to_string(caseNumber) + ".png");
    // The page takes the background's size, while paintCentredOn flips against 768, so the objects
    // match the scene when the background is 768 high.
    assetgen::Canvas page(scene.width(), scene.height());
    cairo_t* cr = page.cr();
    paintImage(cr, scene, 0.0, 0.0, 1.0);
    for (int n = 1; n <= scenes::search::kObjectsPerCase; ++n) {
        const PackImage object(pack,
                               "HbObject_Item" + std::to_string(caseNumber) + "_Number" + std::to_string(n) + ".png");
        const scenes::search::DesignPoint at = scenes::search::objectPosition(caseNumber, n);
        paintCentredOn(cr, object, at.x, at.y);
    }
    const PackImage panel(pack, "Hb_ScorePanel.png");
    // Painted after the objects, so the sheet shows which of them the panel covers.
    paintCentredOn(cr, panel, scene.width() / 2.0, scenes::search::kScorePanelCentreY);
    // The panel's own pictures must follow the panel or it would hide them.
    for (int n = 1; n <= scenes::search::kObjectsPerCase; ++n) {
        const PackImage entry(pack,
                              "HbPanel_Item" + std::to_string(caseNumber) + "_Number" + std::to_string(n) + ".png");
        const scenes::search::DesignPoint at = scenes::search::panelPosition(n);
        paintCentredOn(cr, entry, at.x, at.y);
    }
    const PackImage pause(pack, "Hb_Pause.png");
    paintCentredOn(cr, pause, scenes::search::kPauseButtonPosition.x, scenes::search::kPauseButtonPosition.y);
    saveAndTell(page, out / ("search-case" + std::to_string(caseNumber) + ".png"));
}

// Takes the list by value so that an empty one can be filled in here. The two sheets of all cases
// are made on each run, and an output folder that already exists is no error.
int run(const fs::path& pack, const fs::path& out, std::vector<int> cases) {
    fs::create_directories(out);
    // Loaded before any sheet because the captions need lettering. inUse refers to lettering and
    // is declared after it, so it is destroyed first.
    const assetgen::Lettering lettering(pack / "Marker Felt.ttf");
    const assetgen::LetteringInUse inUse(lettering);
    clueCards(pack, out);
    lineups(pack, out);
    if (cases.empty()) {
        cases = {11, 12, 13, 14, 15, 16, 18, 21};
    }
    for (const int c : cases) {
        searchScene(pack, out, c);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: casebook_review_sheets PACK_FOLDER OUT_FOLDER [CASE...]\n";
        return 2;
    }
    try {
        std::vector<int> cases;
        for (int i = 3; i < argc; ++i) {
            const std::string_view word(argv[i]);
            int c = 0;
            // from_chars takes no leading blank or plus sign and stops at the first character that
            // is not a digit. "12x" therefore leaves end short of the word's end, an empty word
            // reports an error, and so does a number too big for int; each is refused below.
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), c);
            if (error != std::errc{} || end != word.data() + word.size() || c < 1 || c > kCases) {
                // Thrown while the arguments are still being read, so one bad case number stops
                // the program before it has written a file. The exit code is then 1; too few
                // arguments give 2.
                throw std::invalid_argument("no case " + std::string(argv[i]) + " (cases are 1.." +
                                            std::to_string(kCases) + ")");
            }
            cases.push_back(c);
        }
        return run(argv[1], argv[2], cases);
    } catch (const std::exception& error) {
        std::cerr << "casebook_review_sheets: " << error.what() << '\n';
        return 1;
    }
}
