#pragma once

#include <optional>
#include <string>

namespace engine {

// Read access to the asset pack by file name ("star.plist", "Marker Felt.ttf").
class AssetFiles {
public:
    virtual ~AssetFiles() = default;

    // The whole file, or nothing when it is missing or unreadable.
    virtual std::optional<std::string> read(const std::string& file) const = 0;
};

}  // namespace engine
