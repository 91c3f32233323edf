/*
 * Maps a picture's name to the file that holds it at the current density, and passes reads on to
 * the pack under that file's name. stored() takes the density and find() does the search,
 * remembering settled answers in resolved_. A picture with no file at density 2 falls back to its
 * density 1 file. mutex_ guards the remembered answers and the density, and is not held while the
 * pack is asked.
 */
#include "engine/pack/DensityAssets.h"

#include <cassert>
#include <string_view>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/pack/Package.h"
#include "engine/pack/PictureFileSize.h"

namespace engine::pack {
namespace {

constexpr std::string_view kPictureSuffix = ".png";

}  // namespace

bool isPictureName(std::string_view name) {
    // A name that is only the suffix is no picture, and one already in the sharp folder is taken
    // literally, so the folder is not prefixed twice.
    return name.size() > kPictureSuffix.size() && name.ends_with(kPictureSuffix) &&
           !name.starts_with(kSharpPictureFolder);
}

// The order is the preference, as find() takes the first that fits: "a/b.png" at density 1 gives
// "a/b.webp", then "a/b.png".
std::vector<std::string> pictureFilesAt(const std::string& picture, int density) {
    if (!isPictureName(picture)) {
        return {};
    }
    const std::string folder(density == 2 ? kSharpPictureFolder : std::string_view());
    const std::string stem = picture.substr(0, picture.size() - kPictureSuffix.size());
    return {folder + stem + ".webp", folder + picture};
}

int pictureDensityFor(float pixelsPerPoint) { return pixelsPerPoint > kSharpPackAbove ? 2 : 1; }

DensityAssets::DensityAssets(const AssetFiles& pack, int density) : pack_(pack), density_(density) {
    assert(((void)"DensityAssets: the density is 1 or 2", density == 1 || density == 2));
}

void DensityAssets::setDensity(int density) {
    assert(((void)"DensityAssets::setDensity: the density is 1 or 2", density == 1 || density == 2));
    const std::lock_guard lock(mutex_);
    density_ = density;
}

int DensityAssets::density() const {
    const std::lock_guard lock(mutex_);
    return density_;
}

DensityAssets::Stored DensityAssets::stored(const std::string& name) const {
    if (!isPictureName(name)) {
        return {name, 1};
    }
    return find(name, density());
}

DensityAssets::Stored DensityAssets::find(const std::string& name, int density) const {
    // The density is part of the key, so answers stay valid when setDensity() changes it.
    const auto key = std::make_pair(name, density);
    bool sharperMissing = false;
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = resolved_.find(key); found != resolved_.end()) {
            return found->second;
        }
        sharperMissing = density == 2 && noSharper_.contains(name);
    }
    if (!sharperMissing) {
        // A file here is kept to; one on its way is looked for again until it has come.
        for (std::string file : pictureFilesAt(name, density)) {
            if (pack_.has(file)) {
                const Stored found{std::move(file), density};
                const std::lock_guard lock(mutex_);
                resolved_.emplace(key, found);
                return found;
            }
            // Returned without being remembered. A .webp still arriving wins over a .png already
            // in the pack, since the loop stops at the first name that is either.
            if (pack_.arriving(file)) {
                return {std::move(file), density};
            }
        }
        if (density == 1) {
            // Neither file: the name itself, for whoever reads it to report it missing. Not kept,
            // so that a file that comes later unannounced is still found.
            return {name, 1};
        }
        bool first = false;
        {
            const std::lock_guard lock(mutex_);
            // insert() reports true only for the first caller to add the name, so the message is
            // logged once even if several threads get here together.
            first = noSharper_.insert(name).second;
        }
        if (first) {
            log("Pictures: no sharper \"%s\" in the pack; its design-size picture is drawn instead",
                printable(name).c_str());
        }
    }
    // Goes one level deep, since a search at density 1 returns before this point. mutex_ must be
    // free here because find() locks it itself.
    const Stored designSize = find(name, 1);
    const std::lock_guard lock(mutex_);
    // The fallback is remembered only once the density 1 answer is settled; otherwise a file
    // missing or still arriving would be fixed as the answer for good.
    if (resolved_.contains(std::make_pair(name, 1))) {
        resolved_.emplace(key, designSize);
    }
    return designSize;
}

std::optional<std::string> DensityAssets::read(const std::string& file) const { return pack_.read(storedFile(file)); }

std::optional<std::string> DensityAssets::readPrefix(const std::string& file, std::size_t count) const {
    return pack_.readPrefix(storedFile(file), count);
}

bool DensityAssets::has(const std::string& file) const { return pack_.has(storedFile(file)); }

bool DensityAssets::arriving(const std::string& file) const { return pack_.arriving(storedFile(file)); }

std::optional<Size> DensityAssets::pictureSize(const std::string& file) {
    const Stored picture = stored(file);
    // Uses the density of the file found, not the one asked for: a fallback picture has density 1
    // and must not be halved.
    const auto key = std::make_pair(file, picture.density);
    if (const auto found = sizes_.find(key); found != sizes_.end()) {
        return found->second;
    }
    const std::optional<std::string> header = pack_.readPrefix(picture.file, kPictureHeaderBytes);
    if (!header) {
        return std::nullopt;
    }
    std::optional<Size> size = pictureFileSize(reinterpret_cast<const unsigned char*>(header->data()), header->size());
    if (size) {
        // Sizes are given in design pixels: a 200 by 100 file at density 2 counts as 100 by 50.
        const auto scale = static_cast<float>(picture.density);
        size = Size{size->width / scale, size->height / scale};
    }
    sizes_.emplace(key, size);
    return size;
}

}  // namespace engine::pack
