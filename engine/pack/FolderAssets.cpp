/*
 * Reads whole files of a folder into strings.
 */
#include "engine/pack/FolderAssets.h"

#include <fstream>
#include <iterator>

namespace engine::pack {

std::optional<std::string> FolderAssets::read(const std::string& file) const {
    // Binary mode keeps line ends as stored; a file that cannot be opened gives nothing.
    std::ifstream in(pathOf(file), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine::pack
