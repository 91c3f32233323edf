// casebook_lean: the lean pass by hand, for choosing its settings and looking at what it gives.
//
//   casebook_lean enlarge PACK OUT      every PACK/*.png enlarged to twice its sides by cairo
//                                       (bilinear), into OUT: a stand-in 2x pack to measure on
//   casebook_lean lean FOLDER [OPAQUE_QUALITY ALPHA_QUALITY METHOD LOSSLESS_LEVEL]
//                                       makeLean on FOLDER (in place), each picture's outcome and
//                                       the totals printed
//   casebook_lean view FILE OUT.png [X Y W H]
//                                       a picture file (PNG or WebP) decoded (libpng, libwebp)
//                                       and written as PNG, whole or the crop given, for the eye

#include <cairo.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/src/LeanPictures.h"
#include "assets/src/PngFile.h"

namespace {

namespace fs = std::filesystem;

// Lets a unique_ptr give up its reference to a surface on every way out, a throw included.
struct SurfaceFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
// Frees a drawing context. In enlarge the context is declared after the surface it draws on, so it
// goes first.
struct ContextFree {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// Takes only the files directly in the pack whose extension is exactly ".png". The first failure
// throws and ends the run, leaving the pictures already written in place.
void enlarge(const fs::path& pack, const fs::path& out) {
    fs::create_directories(out);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(pack)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    // A directory is listed in no set order, so sorting makes each run go through the files alike
    // and stop at the same one if several are bad.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // Cairo hands back a surface in an error state rather than null, so failure shows only in
        // the status.
        const Surface source(cairo_image_surface_create_from_png(file.c_str()));
        if (cairo_surface_status(source.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot read " + file.string());
        }
        const int width = cairo_image_surface_get_width(source.get());
        const int height = cairo_image_surface_get_height(source.get());
        const Surface target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * width, 2 * height));
        const std::unique_ptr<cairo_t, ContextFree> cairo(cairo_create(target.get()));
        // The scale has to come before the source is set, because cairo fixes a source to the
        // coordinates in force at that moment. Set the other way round, the picture would be
        // painted at its own size in the top left quarter.
        cairo_scale(cairo.get(), 2.0, 2.0);
        cairo_set_source_surface(cairo.get(), source.get(), 0.0, 0.0);
        cairo_pattern_set_filter(cairo_get_source(cairo.get()), CAIRO_FILTER_GOOD);
        // Samples past the border repeat the edge pixels. By default they would be transparent,
        // and the outer rows and columns would fade out.
        cairo_pattern_set_extend(cairo_get_source(cairo.get()), CAIRO_EXTEND_PAD);
        cairo_paint(cairo.get());
        cairo_surface_flush(target.get());
        if (cairo_surface_write_to_png(target.get(), (out / file.filename()).c_str()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot write " + (out / file.filename()).string());
        }
    }
    std::cout << files.size() << " pictures enlarged into " << out.string() << '\n';
}

// Nothing is printed until makeLean has returned, so a throw from it leaves no partial list. Each
// line gives the stem, the format kept, the PNG's bytes and the bytes kept.
void lean(const fs::path& folder, const assetgen::LeanSettings& settings) {
    const assetgen::LeanReport report = assetgen::makeLean(folder, settings);
    for (const assetgen::LeanPicture& picture : report.pictures) {
        std::cout << picture.stem << ' ' << assetgen::leanFormatName(picture.kept) << ' ' << picture.pngBytes << ' '
                  << picture.keptBytes << '\n';
    }
    std::cout << report.summary() << '\n';
}

// The extension alone picks the decoder: exactly ".webp" goes to libwebp, and anything else is
// read as PNG.
assetgen::RgbaPicture readPicture(const fs::path& file) {
    if (file.extension() != ".webp") {
        return assetgen::readRgbaPng(file);
    }
    // A file that cannot be opened yields no bytes, which the decoder refuses, so that case ends
    // in the "cannot decode" error below.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    assetgen::RgbaPicture picture;
    std::uint8_t* rgba = WebPDecodeRGBA(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                        &picture.width, &picture.height);
    if (rgba == nullptr) {
        throw std::runtime_error("cannot decode " + file.string());
    }
    // The decoder's rows are packed with four bytes a pixel, so a 10 by 5 picture is 200 bytes.
    // They are copied because the buffer belongs to libwebp and must go back through WebPFree.
    picture.rgba.assign(rgba,
                        rgba + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u);
    WebPFree(rgba);
    return picture;
}

// Without exactly four crop numbers the whole picture is written.
void view(const fs::path& file, const fs::path& out, const std::vector<int>& crop) {
    const assetgen::RgbaPicture decoded = readPicture(file);
    const assetgen::RgbaPicture* picture = &decoded;
    int x = 0, y = 0, w = picture->width, h = picture->height;
    if (crop.size() == 4) {
        // The corner is clamped first and the size then fitted to what is left. In a picture 100
        // wide, X 90 and W 30 give x 90 and w 10. A negative X moves to 0 without shortening W.
        // The clamps need a picture of at least one pixel a side.
        x = std::clamp(crop[0], 0, picture->width - 1);
        y = std::clamp(crop[1], 0, picture->height - 1);
        w = std::clamp(crop[2], 1, picture->width - x);
        h = std::clamp(crop[3], 1, picture->height - y);
    }
    std::vector<std::uint8_t> rgba;
    for (int row = y; row < y + h; ++row) {
        // Pixels before the start, times four bytes: at width 100, row 2 and x 5 that is pixel
        // 205, byte 820.
        const auto* start = picture->rgba.data() + (static_cast<std::size_t>(row) * picture->width + x) * 4u;
        rgba.insert(rgba.end(), start, start + static_cast<std::size_t>(w) * 4u);
    }
    assetgen::writeRgbaPng(out, w, h, rgba);
}

}  // namespace

// The number of arguments is matched together with the mode word, so a wrong count falls through
// to the usage text and exit code 2. Anything thrown, by a number that does not parse or by the
// work itself, gives 1.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "enlarge") {
            enlarge(args[1], args[2]);
        } else if ((args.size() == 2 || args.size() == 6) && args[0] == "lean") {
            assetgen::LeanSettings settings;
            // The four settings come all together or not at all; without them LeanSettings keeps
            // its defaults.
            if (args.size() == 6) {
                settings.opaqueQuality = std::stof(args[2]);
                settings.alphaQuality = std::stof(args[3]);
                settings.method = std::stoi(args[4]);
                settings.losslessLevel = std::stoi(args[5]);
            }
            lean(args[1], settings);
        } else if ((args.size() == 3 || args.size() == 7) && args[0] == "view") {
            std::vector<int> crop;
            // Runs four times or not at all, which is what view tells a crop from a whole picture
            // by.
            for (std::size_t i = 3; i < args.size(); ++i) {
                crop.push_back(std::stoi(args[i]));
            }
            view(args[1], args[2], crop);
        } else {
            std::cerr << "usage: casebook_lean enlarge PACK OUT\n"
                         "       casebook_lean lean FOLDER [OPAQUE_QUALITY ALPHA_QUALITY METHOD LOSSLESS_LEVEL]\n"
                         "       casebook_lean view FILE OUT.png [X Y W H]\n";
            return 2;
        }
    } catch (const std::exception& error) {
        std::cerr << "casebook_lean: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
