// casebook_review_sheets: the pictures a playtest looks at most, laid out for the eye from a
// built asset pack.
//
//   casebook_review_sheets PACK_FOLDER OUT_FOLDER CATALOGUE_FOLDER CLIPART_FOLDER [CASE...]
//
// Writes into OUT_FOLDER:
//   clue-cards.png       the 21 clue cards, at half size
//   lineups.png          the two suspects of each case side by side, at half size, each over a
//                        checkerboard that shows where its picture ends
//   search-case<N>.png   the search scene of each CASE at full size as the game lays it: the
//                        crime scene, its ten hidden objects centred on their places, the
//                        score panel and the pause button over them; under it, the names of
//                        its ten objects and how many loose things the scene holds
//   search-case<N>-marked.png  the same with each hidden object's hit area outlined and
//                        numbered, to check a look at the first one against
//   puzzle-case<N>.png   the evidence scene of each puzzle case at full size as the puzzle
//                        starts: the line-up backdrop, the outline (and shadow) where the
//                        picture assembles, and the loose pieces where they lie
// With no CASE, the search scenes of all cases. The catalogue and the clip art are the ones the
// pack was drawn from; the names and the count come from them.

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
#include "assets/src/HidingPlan.h"
#include "assets/src/Lettering.h"
#include "assets/src/Paint.h"
#include "assets/src/SceneArt.h"
#include "scenes/evidence/PuzzleLayout.h"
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

constexpr double kNameStrip = 84.0;

// The scene's ten objects by name, and how full the scene is, in a strip under it.
void nameStrip(cairo_t* cr, const assetgen::HidingPlan& plan, int caseNumber, double top) {
    cairo_rectangle(cr, 0.0, top, 1024.0, kNameStrip);
    cairo_set_source_rgb(cr, 0.16, 0.15, 0.17);
    cairo_fill(cr);
    assetgen::Canvas scratch(1024, 768);
    const assetgen::SceneDressing dressing = assetgen::paintCrimeScene(scratch, plan, caseNumber);
    assetgen::TextStyle style;
    style.size = 14.0;
    style.fill = {0.92, 0.90, 0.84};
    style.bold = false;
    for (int n = 1; n <= scenes::search::kObjectsPerCase; ++n) {
        const assetgen::HiddenThing& thing = plan.hiddenIn(caseNumber)[static_cast<std::size_t>(n - 1)];
        const std::string label =
            std::to_string(n) + " " + thing.thing->name + " (" + std::to_string(static_cast<int>(thing.size)) + ")";
        assetgen::centredText(cr, label, 102.4 * ((n - 1) % 5) * 2.0 + 102.4, top + 16.0 + ((n - 1) / 5) * 24.0, style);
    }
    caption(cr,
            "case " + std::to_string(caseNumber) + ": " + std::to_string(dressing.things.size()) +
                " loose things besides its ten",
            512.0, top + 70.0);
}

void searchScene(const fs::path& pack, const fs::path& out, const assetgen::HidingPlan& plan, int caseNumber,
                 bool marked) {
    const PackImage scene(pack, "Hb_Background" + std::to_string(caseNumber) + ".png");
    assetgen::Canvas page(scene.width(), scene.height() + static_cast<int>(kNameStrip));
    cairo_t* cr = page.cr();
    paintImage(cr, scene, 0.0, 0.0, 1.0);
    for (int n = 1; n <= scenes::search::kObjectsPerCase; ++n) {
        const PackImage object(pack,
                               "HbObject_Item" + std::to_string(caseNumber) + "_Number" + std::to_string(n) + ".png");
        const scenes::search::DesignPoint at = scenes::search::objectPosition(caseNumber, n);
        paintCentredOn(cr, object, at.x, at.y);
    }
    const PackImage panel(pack, "Hb_ScorePanel.png");
    paintCentredOn(cr, panel, scene.width() / 2.0, scenes::search::kScorePanelCentreY);
    for (int n = 1; n <= scenes::search::kObjectsPerCase; ++n) {
        const PackImage entry(pack,
                              "HbPanel_Item" + std::to_string(caseNumber) + "_Number" + std::to_string(n) + ".png");
        const scenes::search::DesignPoint at = scenes::search::panelPosition(n);
        paintCentredOn(cr, entry, at.x, at.y);
    }
    const PackImage pause(pack, "Hb_Pause.png");
    paintCentredOn(cr, pause, scenes::search::kPauseButtonPosition.x, scenes::search::kPauseButtonPosition.y);
    if (marked) {
        for (int n = 1; n <= scenes::search::kObjectsPerCase; ++n) {
            const assetgen::HiddenThing& thing = plan.hiddenIn(caseNumber)[static_cast<std::size_t>(n - 1)];
            const scenes::search::DesignPoint at = scenes::search::objectPosition(caseNumber, n);
            const double x = at.x - thing.width / 2.0;
            const double y = kDesignHeight - at.y - thing.height / 2.0;
            cairo_rectangle(cr, x, y, thing.width, thing.height);
            cairo_set_source_rgb(cr, 1.0, 0.1, 0.6);
            cairo_set_line_width(cr, 2.0);
            cairo_stroke(cr);
            assetgen::TextStyle number;
            number.size = 16.0;
            number.fill = {1.0, 0.1, 0.6};
            assetgen::centredText(cr, std::to_string(n), x + 6.0, y - 8.0, number);
        }
    }
    nameStrip(cr, plan, caseNumber, kDesignHeight);
    saveAndTell(page, out / ("search-case" + std::to_string(caseNumber) + (marked ? "-marked" : "") + ".png"));
}

void puzzleScene(const fs::path& pack, const fs::path& out, const scenes::evidence::PuzzleCase& puzzle) {
    const std::string number = std::to_string(puzzle.caseNumber);
    const PackImage backdrop(pack, "CharSelectBG.png");
    assetgen::Canvas page(backdrop.width(), backdrop.height());
    cairo_t* cr = page.cr();
    paintImage(cr, backdrop, 0.0, 0.0, 1.0);
    const scenes::evidence::DesignPoint board = scenes::evidence::kShadowPosition;
    paintCentredOn(cr, PackImage(pack, "PuzzleOutline" + number + ".png"), board.x, board.y);
    if (puzzle.hasShadow) {
        paintCentredOn(cr, PackImage(pack, "PuzzleShadow" + number + ".png"), board.x, board.y);
    }
    for (int piece = 1; piece <= puzzle.pieces; ++piece) {
        const scenes::evidence::DesignPoint at = scenes::evidence::pieceStart(piece);
        paintCentredOn(cr, PackImage(pack, "PuzzleItem" + number + "Part" + std::to_string(piece) + ".png"), at.x,
                       at.y);
    }
    saveAndTell(page, out / ("puzzle-case" + number + ".png"));
}

int run(const fs::path& pack, const fs::path& out, const fs::path& catalogue, const fs::path& clipArt,
        std::vector<int> cases) {
    fs::create_directories(out);
    const assetgen::Lettering lettering(pack / "Marker Felt.ttf");
    const assetgen::LetteringInUse inUse(lettering);
    const assetgen::HidingPlan plan(catalogue, clipArt);
    clueCards(pack, out);
    lineups(pack, out);
    if (cases.empty()) {
        for (int c = 1; c <= kCases; ++c) {
            cases.push_back(c);
        }
    }
    for (const int c : cases) {
        searchScene(pack, out, plan, c, false);
        searchScene(pack, out, plan, c, true);
    }
    for (int c = 1; c <= kCases; ++c) {
        if (const scenes::evidence::PuzzleCase* puzzle = scenes::evidence::puzzleOf(c)) {
            puzzleScene(pack, out, *puzzle);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: casebook_review_sheets PACK_FOLDER OUT_FOLDER CATALOGUE_FOLDER CLIPART_FOLDER [CASE...]\n";
        return 2;
    }
    try {
        std::vector<int> cases;
        for (int i = 5; i < argc; ++i) {
            const std::string_view word(argv[i]);
            int c = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), c);
            if (error != std::errc{} || end != word.data() + word.size() || c < 1 || c > kCases) {
                throw std::invalid_argument("no case " + std::string(argv[i]) + " (cases are 1.." +
                                            std::to_string(kCases) + ")");
            }
            cases.push_back(c);
        }
        return run(argv[1], argv[2], argv[3], argv[4], cases);
    } catch (const std::exception& error) {
        std::cerr << "casebook_review_sheets: " << error.what() << '\n';
        return 1;
    }
}
