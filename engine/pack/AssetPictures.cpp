/*
 * Reads a picture's size from its file once and answers later calls from known_.
 */
#include "engine/pack/AssetPictures.h"

#include "engine/pack/PictureFileSize.h"

namespace engine::pack {

std::optional<Size> AssetPictures::pictureSize(const std::string& file) {
    if (const auto found = known_.find(file); found != known_.end()) {
        return found->second;
    }
    const std::optional<std::string> bytes = assets_.read(file);
    if (!bytes) {
        return std::nullopt;
    }
    const std::optional<Size> size =
        pictureFileSize(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    // A file whose size could not be read is kept as an empty answer, unlike an absent one.
    known_.emplace(file, size);
    return size;
}

}  // namespace engine::pack
