#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/src/LeanPictures.h"

namespace web::tools {

// The design-size set's pictures as its packages hold them: each "<stem>.png" of the pack as
// "<stem>.webp" where the lean encoding (assetgen::encodeLean) is smaller than its PNG, else as
// the PNG itself. The pack's folder keeps its PNGs, the generator's lossless reference; the
// WebPs live only in the packages.
struct LeanDesignPictures {
    // Picture ("Hb_Play.png") to the file the set holds for it ("Hb_Play.webp"), for every
    // picture given; a picture kept as PNG maps to its own name.
    std::map<std::string, std::string> files;
    // The WebPs made, by their packaged name ("Hb_Play.webp"). A PNG kept is read from the pack.
    std::map<std::string, std::string> made;
    std::uintmax_t pngBytes = 0;   // the pictures' PNGs
    std::uintmax_t keptBytes = 0;  // the files the set holds for them
};

// How the design-size set's pictures are encoded: lossless. They are shown at about a pixel a
// screen pixel, where lossy WebP's halved colour resolution blurs the thin coloured lines of the
// art (a window's blinds, a book's spine); the 2x set's, drawn at twice that, take it unseen.
assetgen::LeanSettings designSizeLeanSettings();

// Encodes the `pictures` of the pack folder `assets` ("Hb_Play.png"; other names are left out),
// a few files at a time, each on a thread of its own. Deterministic: the same PNGs and settings
// give the same bytes whichever thread takes which file. Nothing, with `error` set, when a PNG
// cannot be read.
std::optional<LeanDesignPictures> makeLeanDesignPictures(const std::filesystem::path& assets,
                                                         const std::vector<std::string>& pictures,
                                                         const assetgen::LeanSettings& settings, std::string& error);

}  // namespace web::tools
