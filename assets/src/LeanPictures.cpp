/*
 * Turns a folder's PNGs into WebP files where that saves bytes. makeLean lists the PNGs, then runs
 * one job per picture, which reads the pixels, hands them to encodeLean and compares sizes to
 * decide which file stays. encodeLean picks the libwebp configuration from the settings and the
 * alpha channel. An empty byte string means that libwebp refused the picture; it is passed up as a
 * value, not thrown, and makeLean then keeps the PNG.
 */
#include "assets/src/LeanPictures.h"

#include <webp/encode.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "assets/src/Parallel.h"

namespace assetgen {

namespace {

// Owns the buffer libwebp grows while encoding, so each way out of encode releases it. A copy
// would free the same memory twice, hence no copying.
struct MemoryWriter {
    WebPMemoryWriter writer;
    MemoryWriter() { WebPMemoryWriterInit(&writer); }
    ~MemoryWriter() { WebPMemoryWriterClear(&writer); }
    MemoryWriter(const MemoryWriter&) = delete;
    MemoryWriter& operator=(const MemoryWriter&) = delete;
};

struct Picture {
    WebPPicture picture;
    Picture() { WebPPictureInit(&picture); }
    ~Picture() { WebPPictureFree(&picture); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
};

// Alpha is the fourth byte of each pixel, so the scan reads bytes 3, 7, 11 and so on, and stops at
// the first that is not 255.
bool everyAlphaIs255(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

// One encoding of the picture, or nothing when libwebp refuses it. The picture is imported
// afresh each time: a lossy encode turns the imported pixels into YUV in place.
std::string encode(const RgbaPicture& source, const WebPConfig& config) {
    Picture picture;
    picture.picture.width = source.width;
    picture.picture.height = source.height;
    // Imported as ARGB, so that the lossy encoder's sharp RGB to YUV conversion sees the pixels.
    picture.picture.use_argb = 1;
    MemoryWriter writer;
    // libwebp appends its output through custom_ptr, so the writer has to outlive the WebPEncode
    // call.
    picture.picture.writer = WebPMemoryWrite;
    picture.picture.custom_ptr = &writer.writer;
    if (!WebPPictureImportRGBA(&picture.picture, source.rgba.data(), source.width * 4) ||
        !WebPEncode(&config, &picture.picture)) {
        return {};
    }
    return {reinterpret_cast<const char*>(writer.writer.mem), writer.writer.size};
}

WebPConfig lossyConfig(float quality, int method) {
    WebPConfig config;
    if (!WebPConfigInit(&config)) {
        throw std::runtime_error("libwebp's encoder is not the version its header names");
    }
    config.quality = quality;
    config.method = method;
    // Sharp conversion keeps the colour of thin coloured lines and lettering, which plain
    // averaging of the chroma smears into the paper around them.
    config.use_sharp_yuv = 1;
    config.alpha_compression = 1;  // lossless alpha: edges of cut-outs stay exact
    config.alpha_quality = 100;
    config.alpha_filtering = 1;
    config.thread_level = 0;
    config.exact = 0;  // colour under fully transparent pixels is never seen (premultiplied)
    return config;
}

// The preset changes fields that WebPConfigInit sets, so it comes second; it fails for a level
// outside 0..9.
WebPConfig losslessConfig(int level) {
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, level)) {
        throw std::runtime_error("libwebp's encoder takes no lossless level " + std::to_string(level));
    }
    config.thread_level = 0;
    config.exact = 0;
    return config;
}

// A failed open leaves the stream in a failed state, so the one test after the write catches that
// too.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// A file that is not there counts as removed: std::filesystem::remove sets no error for it, so
// makeLean may call this for a WebP that never existed.
void removeFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) {
        throw std::runtime_error("cannot delete " + file.string() + ": " + error.message());
    }
}

}  // namespace

const char* leanFormatName(LeanFormat format) {
    switch (format) {
        case LeanFormat::Png: return "PNG";
        case LeanFormat::Lossy: return "lossy WebP";
        case LeanFormat::LossyAlpha: return "lossy WebP with lossless alpha";
        case LeanFormat::Lossless: return "lossless WebP";
    }
    return "?";
}

std::uintmax_t LeanReport::pngBytes() const {
    std::uintmax_t total = 0;
    for (const LeanPicture& picture : pictures) {
        total += picture.pngBytes;
    }
    return total;
}

std::uintmax_t LeanReport::keptBytes() const {
    std::uintmax_t total = 0;
    for (const LeanPicture& picture : pictures) {
        total += picture.keptBytes;
    }
    return total;
}

std::string LeanReport::summary() const {
    // Indexed by the value of LeanFormat, so the array needs as many slots as the enum has values.
    int counts[4] = {};
    for (const LeanPicture& picture : pictures) {
        ++counts[static_cast<int>(picture.kept)];
    }
    std::ostringstream line;
    line << pictures.size() << " pictures, " << pngBytes() << " bytes of PNG made " << keptBytes() << " bytes:";
    const char* separator = " ";
    for (const LeanFormat format : {LeanFormat::Lossy, LeanFormat::LossyAlpha, LeanFormat::Lossless, LeanFormat::Png}) {
        line << separator << counts[static_cast<int>(format)] << ' ' << leanFormatName(format);
        separator = ", ";
    }
    return line.str();
}

LeanEncoding encodeLean(const RgbaPicture& picture, const LeanSettings& settings) {
    // libwebp reads height rows of width * 4 bytes without knowing the vector's length, so the
    // sizes must agree first: 2 x 3 pixels need 24 bytes. Widening before multiplying keeps a
    // large picture from overflowing int.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u) {
        throw std::invalid_argument("encodeLean: a picture of no pixels, or of a size its bytes are not");
    }
    if (settings.losslessOnly) {
        return {LeanFormat::Lossless, encode(picture, losslessConfig(settings.losslessLevel))};
    }
    if (everyAlphaIs255(picture.rgba)) {
        // libwebp writes no alpha for a picture whose every alpha is 255.
        return {LeanFormat::Lossy, encode(picture, lossyConfig(settings.opaqueQuality, settings.method))};
    }
    LeanEncoding best{LeanFormat::LossyAlpha, encode(picture, lossyConfig(settings.alphaQuality, settings.method))};
    std::string lossless = encode(picture, losslessConfig(settings.losslessLevel));
    // An empty result has size 0 and would win on size alone, so it is ruled out first. On a tie
    // the lossy one stays; if both were refused, the bytes are empty and the format means nothing.
    if (!lossless.empty() && (best.bytes.empty() || lossless.size() < best.bytes.size())) {
        best = {LeanFormat::Lossless, std::move(lossless)};
    }
    return best;
}

LeanReport makeLean(const std::filesystem::path& folder, const LeanSettings& settings) {
    LeanReport report;
    // The list is complete before a job writes or deletes anything, so the iteration does not run
    // over a changing folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            report.pictures.push_back({entry.path().stem().string()});
        }
    }
    std::sort(report.pictures.begin(), report.pictures.end(),
              [](const LeanPicture& a, const LeanPicture& b) { return a.stem < b.stem; });
    // Each job writes to its own element only and the vector keeps its length, so the jobs need no
    // lock for the report.
    forEachInParallel(static_cast<int>(report.pictures.size()), [&](int index) {
        LeanPicture& picture = report.pictures[static_cast<std::size_t>(index)];
        const std::filesystem::path png = folder / (picture.stem + ".png");
        const std::filesystem::path webp = folder / (picture.stem + ".webp");
        picture.pngBytes = std::filesystem::file_size(png);
        const LeanEncoding lean = encodeLean(readRgbaPng(png), settings);
        // An equal size keeps the PNG: 5000 bytes against 5000 stays PNG, 4999 becomes WebP.
        if (lean.bytes.empty() || lean.bytes.size() >= picture.pngBytes) {
            removeFile(webp);
            picture.kept = LeanFormat::Png;
            picture.keptBytes = picture.pngBytes;
            return;
        }
        // The WebP is written before the PNG goes, so a failed write throws with the source
        // picture still in place.
        writeFile(webp, lean.bytes);
        removeFile(png);
        picture.kept = lean.format;
        picture.keptBytes = lean.bytes.size();
    });
    return report;
}

}  // namespace assetgen
