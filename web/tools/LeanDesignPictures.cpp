#include "web/tools/LeanDesignPictures.h"

#include <exception>
#include <string_view>

#include "assets/src/Parallel.h"
#include "assets/src/PngFile.h"
#include "web/tools/SharpPictures.h"

namespace web::tools {

assetgen::LeanSettings designSizeLeanSettings() {
    assetgen::LeanSettings settings;
    settings.losslessOnly = true;
    return settings;
}

std::optional<LeanDesignPictures> makeLeanDesignPictures(const std::filesystem::path& assets,
                                                         const std::vector<std::string>& pictures,
                                                         const assetgen::LeanSettings& settings, std::string& error) {
    const std::string_view png = kPictureExtension;
    std::vector<std::string> stems;
    for (const std::string& picture : pictures) {
        if (picture.size() > png.size() && picture.ends_with(png)) {
            stems.push_back(picture.substr(0, picture.size() - png.size()));
        }
    }
    // Each job writes only its own slot; the maps are filled afterwards in name order.
    struct Result {
        std::uintmax_t pngBytes = 0;
        std::string webp;  // empty when the PNG is kept
    };
    std::vector<Result> results(stems.size());
    try {
        assetgen::forEachInParallel(static_cast<int>(stems.size()), [&](int index) {
            const std::filesystem::path file = assets / (stems[static_cast<std::size_t>(index)] + std::string(png));
            Result& result = results[static_cast<std::size_t>(index)];
            result.pngBytes = std::filesystem::file_size(file);
            assetgen::LeanEncoding lean = assetgen::encodeLean(assetgen::readRgbaPng(file), settings);
            if (!lean.bytes.empty() && lean.bytes.size() < result.pngBytes) {
                result.webp = std::move(lean.bytes);
            }
        });
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
    LeanDesignPictures lean;
    for (std::size_t i = 0; i < stems.size(); ++i) {
        const std::string picture = stems[i] + std::string(png);
        lean.pngBytes += results[i].pngBytes;
        if (results[i].webp.empty()) {
            lean.files.emplace(picture, picture);
            lean.keptBytes += results[i].pngBytes;
            continue;
        }
        const std::string packaged = stems[i] + ".webp";
        lean.files.emplace(picture, packaged);
        lean.keptBytes += results[i].webp.size();
        lean.made.emplace(packaged, std::move(results[i].webp));
    }
    return lean;
}

}  // namespace web::tools
