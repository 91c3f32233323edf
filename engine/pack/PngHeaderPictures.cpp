/*
 * Reads a picture's size from the first 24 bytes of its PNG file. pictureSize() fetches those
 * bytes and remembers the outcome, and pngSize() checks and decodes them.
 */
#include "engine/pack/PngHeaderPictures.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine::pack {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, chunk length, "IHDR", width, height.
constexpr std::size_t kHeaderBytes = 24;

std::uint32_t bigEndian(const unsigned char* p) {
    // Highest byte first: 00 00 01 00 is 256.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

}  // namespace

std::optional<Size> pngSize(const unsigned char* bytes, std::size_t count) {
    // The count is tested first, so the comparisons and the reads up to byte 23 stay inside the
    // buffer.
    if (count < kHeaderBytes || std::memcmp(bytes, kSignature.data(), kSignature.size()) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian(bytes + 16);
    const std::uint32_t height = bigEndian(bytes + 20);
    // PNG limits both sides to 1 through 2^31 - 1.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Size> PngHeaderPictures::pictureSize(const std::string& file) {
    if (const auto found = known_.find(file); found != known_.end()) {
        return found->second;
    }
    std::array<unsigned char, kHeaderBytes> header{};
    std::ifstream in(folder_ / file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A missing file or one shorter than the header leaves the stream failed, and that empty
    // answer is kept as well.
    const std::optional<Size> size = in ? pngSize(header.data(), static_cast<std::size_t>(in.gcount())) : std::nullopt;
    known_.emplace(file, size);
    return size;
}

}  // namespace engine::pack
