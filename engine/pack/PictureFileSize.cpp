/*
 * Finds a picture's pixel size from its opening bytes. Whatever is not recognised as WebP is tried
 * as PNG, whose own checks turn away everything else.
 */
#include "engine/pack/PictureFileSize.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/WebpHeader.h"

namespace engine::pack {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, chunk length, "IHDR", width, height.
constexpr std::size_t kPngHeaderBytes = 24;
// A caller reads the same number of bytes before the format is known, so that number must cover
// the longer of the two headers.
static_assert(kPngHeaderBytes <= kPictureHeaderBytes && engine::kWebpHeaderBytes <= kPictureHeaderBytes);

// PNG stores its numbers highest byte first: 00 00 01 00 is 256.
std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

std::optional<Size> pngSize(const unsigned char* bytes, std::size_t count) {
    // The count is tested first, which keeps the comparisons and the reads up to byte 23 inside
    // the buffer.
    if (count < kPngHeaderBytes || std::memcmp(bytes, kPngSignature.data(), kPngSignature.size()) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian(bytes + 16);
    const std::uint32_t height = bigEndian(bytes + 20);
    // PNG limits a side to 2^31 - 1 and forbids zero.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

std::optional<Size> pictureFileSize(const unsigned char* bytes, std::size_t count) {
    if (!engine::isWebp(bytes, count)) {
        return pngSize(bytes, count);
    }
    const engine::WebpHeader header = engine::readWebpHeader(bytes, count);
    // Bytes known to be WebP are not tried as PNG after a failure.
    if (header.problem != nullptr) {
        return std::nullopt;
    }
    // Both sides are at most 2^24, which a float holds exactly.
    return Size{static_cast<float>(header.width), static_cast<float>(header.height)};
}

}  // namespace engine::pack
