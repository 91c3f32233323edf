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
    // Whether the file is not here yet but on its way (its package still downloading, in the
    // browser): read() gives nothing for it now and will give it later, so nothing should be
    // concluded from its absence. A pack on disk has every file it will ever have.
    virtual bool arriving(const std::string& file) const {
        (void)file;
        return false;
    }
};

}  // namespace engine
