#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/Pictures.h"

namespace engine::pack {

// Picture sizes read from the PNG headers of an asset folder, without decoding the pixels.
class PngHeaderPictures final : public Pictures {
public:
    explicit PngHeaderPictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<Size> pictureSize(const std::string& file) override;

private:
    std::filesystem::path folder_;
    std::map<std::string, std::optional<Size>> known_;
};

// The size in a PNG file's signature and IHDR chunk, or nothing when the bytes are not a PNG.
std::optional<Size> pngSize(const unsigned char* bytes, std::size_t count);

}  // namespace engine::pack
