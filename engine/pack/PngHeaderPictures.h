#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/Pictures.h"

namespace engine::pack {

// Picture sizes read from the headers of an asset folder's picture files, PNG or WebP
// (pictureFileSize), without decoding the pixels.
class PngHeaderPictures final : public Pictures {
public:
    explicit PngHeaderPictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<Size> pictureSize(const std::string& file) override;

private:
    std::filesystem::path folder_;
    std::map<std::string, std::optional<Size>> known_;
};

}  // namespace engine::pack
