/*
 * Creates one folder on disk and puts files into it, either from bytes in memory or by copying an
 * existing file. Both ways take the target path from file() and replace a file of the same name,
 * and disk errors come out as exceptions.
 */
#include "assets/src/PackFolder.h"

#include <cassert>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace assetgen {

PackFolder::PackFolder(std::filesystem::path root, int density) : root_(std::move(root)), density_(density) {
    assert(density >= 1 && "PackFolder::PackFolder: a density is a whole number of pixels a point");
    std::filesystem::create_directories(root_);
}

PackFolder PackFolder::twice() const {
    // Without this, a second call would create 2x/2x, still marked density 2.
    assert(density_ == 1 && "PackFolder::twice: only the pack itself has a 2x folder");
    return PackFolder(root_ / kTwiceFolder, 2);
}

void PackFolder::writeFile(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path path = file(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a failed last write; a failed
    // open ends there too.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void PackFolder::copyIn(const std::filesystem::path& source, std::string_view name) const {
    if (!std::filesystem::is_regular_file(source)) {
        throw std::runtime_error("missing source file " + source.string());
    }
    std::filesystem::copy_file(source, file(name), std::filesystem::copy_options::overwrite_existing);
}

std::string numbered(std::string_view prefix, int number, std::string_view suffix) {
    std::string name(prefix);
    name += std::to_string(number);
    name += suffix;
    return name;
}

}  // namespace assetgen
