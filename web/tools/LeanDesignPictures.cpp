/*
 * Turns a list of pack files into the pictures the design-size packages hold, choosing for each
 * one between a new WebP and the PNG it came from. The work runs in two passes: a parallel one
 * reads and encodes into a result slot per picture, then a serial one fills the maps and adds up
 * the sizes. An exception caught from the first pass ends the call with its text in `error` and no
 * partial result.
 */
#include "web/tools/LeanDesignPictures.h"

#include <exception>

#include "assets/src/Parallel.h"
#include "assets/src/PngFile.h"
#include "engine/pack/DensityAssets.h"

namespace web::tools {

assetgen::LeanSettings designSizeLeanSettings() {
    assetgen::LeanSettings settings;
    settings.losslessOnly = true;
    return settings;
}

std::optional<LeanDesignPictures> makeLeanDesignPictures(const std::filesystem::path& assets,
                                                         const std::vector<std::string>& pictures,
                                                         const assetgen::LeanSettings& settings, std::string& error) {
    std::vector<std::string> names;
    for (const std::string& picture : pictures) {
        if (engine::pack::isPictureName(picture)) {
            names.push_back(picture);
        }
    }
    // Each job writes only its own slot; the maps are filled afterwards in name order.
    struct Result {
        std::uintmax_t pngBytes = 0;
        std::string webp;  // empty when the PNG is kept
    };
    // Sized before the jobs start and never resized after, so the references the jobs take into it
    // stay valid and need no lock.
    std::vector<Result> results(names.size());
    try {
        assetgen::forEachInParallel(static_cast<int>(names.size()), [&](int index) {
            const std::filesystem::path file = assets / names[static_cast<std::size_t>(index)];
            Result& result = results[static_cast<std::size_t>(index)];
            result.pngBytes = std::filesystem::file_size(file);
            assetgen::LeanEncoding lean = assetgen::encodeLean(assetgen::readRgbaPng(file), settings);
            // The WebP must be strictly smaller: at 900 bytes against a PNG of 900, or with no
            // bytes at all, the slot's `webp` stays empty and the second pass keeps the PNG.
            if (!lean.bytes.empty() && lean.bytes.size() < result.pngBytes) {
                result.webp = std::move(lean.bytes);
            }
        });
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
    LeanDesignPictures lean;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& picture = names[i];
        lean.pngBytes += results[i].pngBytes;
        if (results[i].webp.empty()) {
            lean.files.emplace(picture, picture);
            lean.keptBytes += results[i].pngBytes;
            continue;
        }
        // The engine's first choice at the design size: "<stem>.webp".
        const std::string packaged = engine::pack::pictureFilesAt(picture, 1).front();
        lean.files.emplace(picture, packaged);
        // The size is read before the bytes are moved out below; after the move it would no longer
        // count them.
        lean.keptBytes += results[i].webp.size();
        lean.made.emplace(packaged, std::move(results[i].webp));
    }
    return lean;
}

}  // namespace web::tools
