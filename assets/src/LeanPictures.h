#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/src/PngFile.h"

namespace assetgen {

// How the lean pass encodes. The defaults are the pack's, chosen by measurement on the 2x
// pictures (README, "The 2x pack"): lettering, outlines and the map's fine lines stay crisp at
// these qualities, and a case's pictures come to about a megabyte.
struct LeanSettings {
    float opaqueQuality = 85.0f;  // lossy colour, 0..100, of pictures with no alpha
    float alphaQuality = 85.0f;   // lossy colour of pictures with alpha, whose alpha is lossless
    int method = 4;               // libwebp's lossy effort, 0..6
    int losslessLevel = 2;        // libwebp's lossless effort, 0..9, where lossless is tried
    // Every picture lossless, its pixels exact: for pictures shown at about a pixel a pixel, where
    // lossy WebP's colour at half the resolution (4:2:0) smears thin coloured lines.
    bool losslessOnly = false;
};

enum class LeanFormat {
    Png,         // kept: no WebP was smaller
    Lossy,       // lossy WebP of an opaque picture, no alpha
    LossyAlpha,  // lossy colour with its alpha lossless (VP8X, ALPH, VP8)
    Lossless     // lossless WebP (VP8L), alpha and all
};

const char* leanFormatName(LeanFormat format);

// A picture of the folder, as the pass left it.
struct LeanPicture {
    std::string stem;  // the name without ".png" or ".webp"
    LeanFormat kept = LeanFormat::Png;
    std::uintmax_t pngBytes = 0;   // the PNG the pass found
    std::uintmax_t keptBytes = 0;  // the file it left
};

struct LeanReport {
    std::vector<LeanPicture> pictures;  // in name order

    std::uintmax_t pngBytes() const;
    std::uintmax_t keptBytes() const;
    // One line: how many of each format, and the bytes before and after.
    std::string summary() const;
};

// The smallest WebP of the picture among the encodings its kind takes: an opaque picture lossy
// without alpha; one with alpha lossy with lossless alpha, and lossless; every picture lossless
// alone with `losslessOnly`. Deterministic: libwebp
// runs on this thread alone, so the same pixels give the same bytes on every run.
struct LeanEncoding {
    LeanFormat format = LeanFormat::Png;
    std::string bytes;  // the WebP file; empty when libwebp refused the picture
};
LeanEncoding encodeLean(const RgbaPicture& picture, const LeanSettings& settings);

// Makes the folder's PNGs lean: each FOLDER/<stem>.png becomes FOLDER/<stem>.webp when its WebP
// is smaller, the PNG deleted, or stays PNG, any <stem>.webp left from an earlier run deleted;
// so each picture is in the folder once, in one format. Files are encoded a few at a time, each
// on its own thread. Throws when a PNG cannot be read or a file cannot be written.
LeanReport makeLean(const std::filesystem::path& folder, const LeanSettings& settings = {});

}  // namespace assetgen
