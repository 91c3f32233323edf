#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace assetgen {

// The folder the pack is written into. Every writer names its files relative to it.
class PackFolder {
public:
    // Creates the folder (and its parents) when it is missing.
    explicit PackFolder(std::filesystem::path root);

    std::filesystem::path file(std::string_view name) const { return root_ / name; }

    // Writes the bytes as they are; throws std::runtime_error when the file cannot be written.
    void writeFile(std::string_view name, std::string_view bytes) const;

    // Copies a file from outside the pack in under a new name.
    void copyIn(const std::filesystem::path& source, std::string_view name) const;

private:
    std::filesystem::path root_;
};

// "Level" + 3 + ".png" -> "Level3.png": the numbered names have no leading zeros.
std::string numbered(std::string_view prefix, int number, std::string_view suffix);

}  // namespace assetgen
