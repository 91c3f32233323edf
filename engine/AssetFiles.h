#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Read access to the asset pack by file name ("star.plist", "Marker Felt.ttf").
class AssetFiles {
public:
    virtual ~AssetFiles() = default;

    // The whole file, or nothing when it is missing or unreadable.
    virtual std::optional<std::string> read(const std::string& file) const = 0;
    // The file's first `count` bytes (all of it when shorter), or nothing as read() gives.
    virtual std::optional<std::string> readPrefix(const std::string& file, std::size_t count) const {
        std::optional<std::string> bytes = read(file);
        if (bytes && bytes->size() > count) {
            bytes->resize(count);
        }
        return bytes;
    }
    // Whether read() would give the file now.
    virtual bool has(const std::string& file) const { return read(file).has_value(); }
    // Whether the file is not here yet but on its way (its package still downloading, in the
    // browser): read() gives nothing for it now and will give it later, so nothing should be
    // concluded from its absence. A pack on disk has every file it will ever have.
    virtual bool arriving(const std::string& file) const {
        (void)file;
        return false;
    }
};

}  // namespace engine
