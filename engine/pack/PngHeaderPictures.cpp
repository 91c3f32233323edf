#include "engine/pack/PngHeaderPictures.h"

#include <array>
#include <fstream>

#include "engine/pack/PictureFileSize.h"

namespace engine::pack {

std::optional<Size> PngHeaderPictures::pictureSize(const std::string& file) {
    if (const auto found = known_.find(file); found != known_.end()) {
        return found->second;
    }
    std::array<unsigned char, kPictureHeaderBytes> header{};
    std::ifstream in(folder_ / file, std::ios::binary);
    // A file shorter than the header bytes is read as far as it goes: a PNG needs fewer of them.
    const bool opened = in.is_open();
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const std::optional<Size> size =
        opened ? pictureFileSize(header.data(), static_cast<std::size_t>(in.gcount())) : std::nullopt;
    known_.emplace(file, size);
    return size;
}

}  // namespace engine::pack
