#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/AssetFiles.h"
#include "engine/Pictures.h"

namespace engine::pack {

// Picture sizes read from the PNG or WebP headers of files in any asset source (packages in memory, in
// the browser). A size once read is kept; a file not there is asked again next time, since a
// package may bring it later.
class AssetPictures final : public Pictures {
public:
    explicit AssetPictures(const AssetFiles& assets) : assets_(assets) {}

    std::optional<Size> pictureSize(const std::string& file) override;

private:
    const AssetFiles& assets_;
    std::map<std::string, std::optional<Size>> known_;
};

}  // namespace engine::pack
