#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "engine/Geometry.h"
#include "tests/support/TempFolder.h"

namespace tests {

// A picture to write: its file name and its size in pixels.
struct PictureFile {
    const char* name;
    engine::Size size;
};

// Writes a PNG that is only its signature and IHDR width and height: all a header reader looks
// at, so a fixture can have pictures of any size without drawing them.
inline void writeHeaderOnlyPng(const std::filesystem::path& file, engine::Size size) {
    std::array<unsigned char, 24> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                            0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    auto putBigEndian = [](unsigned char* at, std::uint32_t value) {
        at[0] = static_cast<unsigned char>(value >> 24);
        at[1] = static_cast<unsigned char>(value >> 16);
        at[2] = static_cast<unsigned char>(value >> 8);
        at[3] = static_cast<unsigned char>(value);
    };
    putBigEndian(header.data() + 16, static_cast<std::uint32_t>(size.width));
    putBigEndian(header.data() + 20, static_cast<std::uint32_t>(size.height));
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    if (!out) {
        std::abort();
    }
}

// A temporary folder of header-only pictures, removed at the end.
class PictureFolder {
public:
    explicit PictureFolder(std::initializer_list<PictureFile> pictures) {
        for (const PictureFile& picture : pictures) {
            writeHeaderOnlyPng(folder_.path() / picture.name, picture.size);
        }
    }

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
};

}  // namespace tests
