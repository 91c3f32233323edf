/*
 * Looks files up on disk at each call: the name is joined to the folder, the file opened afresh
 * and nothing kept, so a file changed on disk is seen by the next call.
 */
#include "engine/pack/FolderAssets.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine::pack {

std::optional<std::string> FolderAssets::read(const std::string& file) const {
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

std::optional<std::string> FolderAssets::readPrefix(const std::string& file, std::size_t count) const {
    std::ifstream in(pathOf(file), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    if (in.bad()) {
        return std::nullopt;
    }
    // Reaching the end early sets the stream's fail bit but not bad(), so a short file is no
    // error: 10 bytes there with 24 asked for gives 10, the zero padding cut off.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool FolderAssets::has(const std::string& file) const {
    std::error_code error;
    // With an error code given, a failed lookup answers false instead of throwing.
    return std::filesystem::is_regular_file(pathOf(file), error);
}

}  // namespace engine::pack
