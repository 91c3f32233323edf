#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace assetgen {

// The folder the pack is written into. Every writer names its files relative to it.
//
// A folder has a density: the pixels a point its pictures are drawn at. The pack itself is the
// density 1 folder and holds every file; its twice() folder, PACK/2x, holds the same pictures
// drawn at density 2 under the same names, and nothing else.
class PackFolder {
public:
    // Creates the folder (and its parents) when it is missing.
    explicit PackFolder(std::filesystem::path root, int density = 1);

    // The folder of this pack's pictures at density 2, created when missing.
    PackFolder twice() const;

    std::filesystem::path file(std::string_view name) const { return root_ / name; }
    const std::filesystem::path& root() const { return root_; }
    // Pixels a point of the pictures written here: what their canvases are made at.
    int density() const { return density_; }

    // Writes the bytes as they are; throws std::runtime_error when the file cannot be written.
    void writeFile(std::string_view name, std::string_view bytes) const;

    // Copies a file from outside the pack in under a new name.
    void copyIn(const std::filesystem::path& source, std::string_view name) const;

private:
    std::filesystem::path root_;
    int density_;
};

// Where a pack keeps its pictures at density 2.
inline constexpr std::string_view kTwiceFolder = "2x";

// "Level" + 3 + ".png" -> "Level3.png": the numbered names have no leading zeros.
std::string numbered(std::string_view prefix, int number, std::string_view suffix);

}  // namespace assetgen
