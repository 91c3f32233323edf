/*
 * Pairs the design-size pictures with their double-size files and carries a package plan over to
 * either density. findSharpPictures yields the picture-to-file map, and planAtDensity takes a map
 * of that shape to rename the files of a plan, while packageAtDensity renames the packages.
 */
#include "web/tools/SharpPictures.h"

#include <cassert>
#include <set>
#include <string_view>

#include "engine/pack/DensityAssets.h"
#include "engine/pack/Package.h"

namespace web::tools {

SharpPictures findSharpPictures(const std::vector<std::string>& packFiles, const std::vector<std::string>& sharpFiles) {
    const std::set<std::string> sharp(sharpFiles.begin(), sharpFiles.end());
    // Length of the folder prefix, cut from each candidate because `sharpFiles` holds bare names:
    // "2x/Hb_Play.webp" is looked up as "Hb_Play.webp".
    const std::size_t folder = engine::pack::kSharpPictureFolder.size();
    SharpPictures found;
    std::set<std::string> used;
    for (const std::string& file : std::set<std::string>(packFiles.begin(), packFiles.end())) {
        if (!engine::pack::isPictureName(file)) {
            continue;
        }
        bool served = false;
        for (const std::string& candidate : engine::pack::pictureFilesAt(file, 2)) {
            if (const std::string inFolder = candidate.substr(folder); sharp.count(inFolder) != 0) {
                found.files.emplace(file, candidate);
                used.insert(inFolder);
                served = true;
                // The first candidate present wins. A later one of the same stem never enters
                // `used`, so the last loop reports it as unused.
                break;
            }
        }
        if (!served) {
            found.missing.push_back(file);
        }
    }
    for (const std::string& file : sharp) {
        if (used.count(file) == 0) {
            found.unused.push_back(file);
        }
    }
    return found;
}

std::string packageAtDensity(const std::string& package, int density) {
    assert((density == 1 || density == 2) && "packageAtDensity: the density is 1 or 2");
    constexpr std::string_view kExtension = ".pack";
    assert(package.ends_with(kExtension) && "packageAtDensity: a package's name ends in .pack");
    if (density == 1) {
        return package;
    }
    // For "case07.pack", 11 - 5 characters leave "case07", and the result is "case07-2x.pack".
    return package.substr(0, package.size() - kExtension.size()) + "-2x" + std::string(kExtension);
}

engine::pack::PackageIndex planAtDensity(const engine::pack::PackageIndex& plan,
                                         const std::map<std::string, std::string>& packaged, int density) {
    engine::pack::PackageIndex placed;
    for (const auto& [file, package] : plan) {
        const auto found = packaged.find(file);
        // At density 2, "Hb_Play.png" in "case07.pack" becomes "2x/Hb_Play.webp" in
        // "case07-2x.pack"; a file without an entry in `packaged` changes only its package.
        placed.emplace(found != packaged.end() ? found->second : file, packageAtDensity(package, density));
    }
    return placed;
}

}  // namespace web::tools
