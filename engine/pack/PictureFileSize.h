#pragma once

#include <cstddef>
#include <optional>

#include "engine/Geometry.h"

namespace engine::pack {

// The opening bytes of a picture file that hold its size, whichever its format: a PNG's signature
// and IHDR up to its height (24 bytes), a WebP's RIFF header and first chunk (engine::kWebpHeaderBytes).
inline constexpr std::size_t kPictureHeaderBytes = 30;

// The size in pixels a picture file declares, read from its first `count` bytes without decoding
// anything (kPictureHeaderBytes are enough), the format told by the bytes: a PNG's IHDR, or the
// first chunk of a still WebP (VP8, VP8L or VP8X). Nothing when the bytes are neither, or declare
// no pixels, or are an animated WebP.
std::optional<Size> pictureFileSize(const unsigned char* bytes, std::size_t count);

}  // namespace engine::pack
