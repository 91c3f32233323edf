// casebook_contact_sheet: lays every picture of an asset pack out on a few large pages, each
// with its file name under it, so the whole pack can be looked over at once.
//
//   casebook_contact_sheet PACK_FOLDER OUT.png [NAME_PREFIX...]
//
// Writes OUT-1.png, OUT-2.png, ... (OUT.png without its extension, then the page number). With
// prefixes, only the pictures whose names start with one of them. Pictures are shown at their
// own size up to 300 pixels on their longer side, over a checkerboard that shows transparency.

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/contact/Checkerboard.h"
#include "assets/src/Canvas.h"
#include "assets/src/Lettering.h"
#include "assets/src/Paint.h"

namespace {

namespace fs = std::filesystem;

// A cell is at most 300 + 14 = 314 wide and 300 + 26 + 14 = 340 high, so one fits on an empty
// page. The paging loop depends on that: a cell too tall for an empty page would never be placed,
// and pages would be written without end.
constexpr int kPageWidth = 2400;
constexpr int kPageHeight = 2400;
constexpr int kLongestSide = 300;
constexpr int kGap = 14;
constexpr int kNameHeight = 26;
// Leaves room for the name under a narrow picture: one 20 pixels wide would otherwise get a cell
// of only 34.
constexpr int kMinCellWidth = 110;

// "Level10" after "Level9": runs of digits compare by their value.
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) {
                ++ei;
            }
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) {
                ++ej;
            }
            // Level9 sorts before Level10 because 9 < 10, where comparing characters would put the
            // 1 first. A run too large for unsigned long makes stoul throw, which ends the run
            // through main's handler.
            const unsigned long va = std::stoul(a.substr(i, ei - i));
            const unsigned long vb = std::stoul(b.substr(j, ej - j));
            if (va != vb) {
                return va < vb;
            }
            // Runs of equal value, such as 7 and 07, count as equal whatever their length, so each
            // index skips its own run.
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // At least one name is used up here. The one with less left sorts first, and two that end
    // together compare false both ways, as std::sort requires.
    return a.size() - i < b.size() - j;
}

// Releases a picture's cairo surface.
struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

struct Picture {
    std::string name;
    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface;
    double scale = 1.0;
    int cellWidth = 0;
    int cellHeight = 0;
};

bool byName(const Picture& a, const Picture& b) { return naturalLess(a.name, b.name); }

// Whether a picture of this name is asked for: any, without prefixes.
bool wanted(const std::string& name, const std::vector<std::string>& prefixes) {
    if (prefixes.empty()) {
        return true;
    }
    for (const std::string& prefix : prefixes) {
        if (name.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// The picture read and measured for its cell; false, with a line on standard error, when the
// file cannot be read.
bool readPicture(const fs::path& file, Picture& picture) {
    picture.name = file.filename().string();
    picture.surface.reset(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(picture.surface.get()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "casebook_contact_sheet: cannot read " << file << '\n';
        return false;
    }
    const int w = cairo_image_surface_get_width(picture.surface.get());
    const int h = cairo_image_surface_get_height(picture.surface.get());
    picture.scale = std::min(1.0, static_cast<double>(kLongestSide) / std::max(w, h));
    picture.cellWidth = std::max(kMinCellWidth, static_cast<int>(w * picture.scale) + kGap);
    picture.cellHeight = static_cast<int>(h * picture.scale) + kNameHeight + kGap;
    return true;
}

// The pack's pictures that are asked for, in natural order of their names.
std::vector<Picture> readPictures(const fs::path& pack, const std::vector<std::string>& prefixes) {
    std::vector<Picture> pictures;
    for (const fs::directory_entry& entry : fs::directory_iterator(pack)) {
        if (entry.path().extension() != ".png" || !wanted(entry.path().filename().string(), prefixes)) {
            continue;
        }
        Picture picture;
        if (readPicture(entry.path(), picture)) {
            pictures.push_back(std::move(picture));
        }
    }
    std::sort(pictures.begin(), pictures.end(), byName);
    return pictures;
}

// The picture in its cell at (x, y) over a checkerboard, its name under it.
void drawCell(cairo_t* cr, const Picture& picture, int x, int y) {
    const int w = cairo_image_surface_get_width(picture.surface.get());
    const int h = cairo_image_surface_get_height(picture.surface.get());
    const double shownW = w * picture.scale;
    const double shownH = h * picture.scale;
    const double left = x + (picture.cellWidth - kGap - shownW) / 2.0;
    assetgen::checkerboard(cr, left, y, shownW, shownH);
    cairo_save(cr);
    cairo_translate(cr, left, y);
    cairo_scale(cr, picture.scale, picture.scale);
    cairo_set_source_surface(cr, picture.surface.get(), 0.0, 0.0);
    cairo_paint(cr);
    cairo_restore(cr);
    assetgen::TextStyle label;
    label.size = 13.0;
    label.fill = {0.92, 0.90, 0.84};
    label.bold = false;
    assetgen::fittedText(cr, picture.name, x + (picture.cellWidth - kGap) / 2.0, y + shownH + 13.0,
                         picture.cellWidth - 4.0, label);
}

// Lays the pictures from `next` on in rows on the page, as many as it holds; gives the first
// picture left for the next page.
std::size_t layOutPage(cairo_t* cr, const std::vector<Picture>& pictures, std::size_t next) {
    cairo_set_source_rgb(cr, 0.16, 0.15, 0.17);
    cairo_paint(cr);
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    while (next < pictures.size()) {
        const Picture& picture = pictures[next];
        if (x + picture.cellWidth > kPageWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (y + picture.cellHeight > kPageHeight) {
            break;
        }
        drawCell(cr, picture, x, y);
        rowHeight = std::max(rowHeight, picture.cellHeight);
        x += picture.cellWidth;
        ++next;
    }
    return next;
}

int run(const fs::path& pack, const fs::path& out, const std::vector<std::string>& prefixes) {
    std::vector<Picture> pictures = readPictures(pack, prefixes);
    const assetgen::Lettering lettering(pack / "Marker Felt.ttf");
    const assetgen::LetteringInUse inUse(lettering);
    const std::string stem = out.stem().string();
    int pageNumber = 0;
    for (std::size_t next = 0; next < pictures.size();) {
        assetgen::Canvas page(kPageWidth, kPageHeight);
        next = layOutPage(page.cr(), pictures, next);
        ++pageNumber;
        const fs::path file = out.parent_path() / (stem + "-" + std::to_string(pageNumber) + ".png");
        page.save(file);
        std::cout << "wrote " << file.string() << '\n';
    }
    return pictures.empty() ? 1 : 0;
}

}  // namespace

// Exits with 2 for missing arguments, 1 when an exception arrives or no picture was loaded, and 0
// once the pages are written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: casebook_contact_sheet PACK_FOLDER OUT.png [NAME_PREFIX...]\n";
        return 2;
    }
    try {
        // With exactly two arguments, argv + 3 equals argv + argc, so the prefix list is empty and
        // nothing is filtered by name.
        return run(argv[1], argv[2], std::vector<std::string>(argv + 3, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "casebook_contact_sheet: " << error.what() << '\n';
        return 1;
    }
}
