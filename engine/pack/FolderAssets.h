#pragma once

#include <filesystem>

#include "engine/AssetFiles.h"

namespace engine::pack {

// The asset pack as a folder of files, looked up by plain file name.
class FolderAssets final : public AssetFiles {
public:
    explicit FolderAssets(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::string> read(const std::string& file) const override;
    std::optional<std::string> readPrefix(const std::string& file, std::size_t count) const override;
    bool has(const std::string& file) const override;
    std::filesystem::path pathOf(const std::string& file) const { return folder_ / file; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace engine::pack
