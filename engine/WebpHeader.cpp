#include "engine/WebpHeader.h"

#include <cstring>

namespace engine {

namespace {

constexpr const char* kCutShort = "its WebP header is missing or cut short";
constexpr const char* kBroken = "its WebP header is broken";
constexpr const char* kNoPixels = "it declares no pixels";
constexpr const char* kAnimated = "it is an animated WebP, which the game does not draw";

// The RIFF header: "RIFF", the size of what follows it, "WEBP"; then each chunk's four-letter
// name and payload size. Sizes are little-endian; a chunk of odd size is padded to even.
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
// A RIFF size that leaves no room for "WEBP" and a chunk header, or that would overflow once the
// header and a pad byte are added to it: libwebp refuses both too.
constexpr std::uint32_t kSmallestRiffSize = 4 + kChunkHeader;
constexpr std::uint32_t kLargestRiffSize = 0xFFFFFFFFu - 8u - 1u;

// A lossy frame's header: 3 bytes of frame tag, the start code, two 16-bit sides (14 bits of
// size, 2 of upscaling, which the decoded size ignores).
constexpr std::size_t kVp8FrameHeader = 10;
// A lossless stream's header: its signature byte, then 32 bits of sides less one, alpha, version.
constexpr std::size_t kVp8lHeader = 5;
constexpr unsigned char kVp8lSignature = 0x2f;
// The extended header: a byte of flags, three reserved, two 24-bit canvas sides less one.
constexpr std::uint32_t kVp8xSize = 10;
constexpr unsigned kAnimationFlag = 0x02;
constexpr unsigned kAlphaFlag = 0x10;

std::uint32_t littleEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | p[i];
    }
    return value;
}

bool named(const unsigned char* chunk, const char* name) { return std::memcmp(chunk, name, 4) == 0; }

// A frame chunk's payload, of which `available` bytes are there to read and `size` are declared.
WebpHeader readVp8(const unsigned char* p, std::size_t available, std::uint32_t size) {
    if (available < kVp8FrameHeader) {
        return {kCutShort};
    }
    const std::uint32_t tag = littleEndian(p, 3);
    const bool keyFrame = (tag & 1u) == 0;
    const unsigned profile = (tag >> 1) & 7u;
    const bool shown = (tag >> 4 & 1u) != 0;
    const std::uint32_t firstPartition = tag >> 5;
    if (size < kVp8FrameHeader || !keyFrame || profile > 3 || !shown || firstPartition >= size || p[3] != 0x9d ||
        p[4] != 0x01 || p[5] != 0x2a) {
        return {kBroken};
    }
    WebpHeader header;
    header.width = littleEndian(p + 6, 2) & 0x3fffu;
    header.height = littleEndian(p + 8, 2) & 0x3fffu;
    if (header.width == 0 || header.height == 0) {
        header.problem = kNoPixels;
    }
    return header;
}

WebpHeader readVp8l(const unsigned char* p, std::size_t available, std::uint32_t size) {
    if (available < kVp8lHeader) {
        return {kCutShort};
    }
    const std::uint32_t bits = littleEndian(p + 1, 4);
    if (size < kVp8lHeader || p[0] != kVp8lSignature || bits >> 29 != 0) {
        return {kBroken};
    }
    WebpHeader header;
    header.width = (bits & 0x3fffu) + 1u;
    header.height = (bits >> 14 & 0x3fffu) + 1u;
    header.alpha = (bits >> 28 & 1u) != 0;
    return header;
}

bool isFrame(const unsigned char* chunk) { return named(chunk, "VP8 ") || named(chunk, "VP8L"); }

// A VP8 or VP8L chunk, header and payload, of which `available` bytes (at least its header) may be read.
WebpHeader readFrame(const unsigned char* chunk, std::size_t available) {
    const std::uint32_t size = littleEndian(chunk + 4, 4);
    const std::size_t payload = available - kChunkHeader;
    return named(chunk, "VP8 ") ? readVp8(chunk + kChunkHeader, payload, size)
                                : readVp8l(chunk + kChunkHeader, payload, size);
}

}  // namespace

bool isWebp(const unsigned char* bytes, std::size_t count) {
    return count >= kRiffHeader && named(bytes, "RIFF") && named(bytes + 8, "WEBP");
}

WebpHeader readWebpHeader(const unsigned char* bytes, std::size_t count) {
    if (!isWebp(bytes, count)) {
        return {"not a WebP file"};
    }
    const std::uint32_t riffSize = littleEndian(bytes + 4, 4);
    if (riffSize < kSmallestRiffSize || riffSize > kLargestRiffSize) {
        return {kBroken};
    }
    if (count < kRiffHeader + kChunkHeader) {
        return {kCutShort};
    }
    const unsigned char* chunk = bytes + kRiffHeader;
    if (isFrame(chunk)) {
        return readFrame(chunk, count - kRiffHeader);
    }
    if (!named(chunk, "VP8X")) {
        return {kBroken};  // a still or extended file begins with its frame or its VP8X chunk
    }
    if (littleEndian(chunk + 4, 4) != kVp8xSize) {
        return {kBroken};
    }
    if (count < kRiffHeader + kChunkHeader + kVp8xSize) {
        return {kCutShort};
    }
    const unsigned char* p = chunk + kChunkHeader;
    WebpHeader header;
    header.width = littleEndian(p + 4, 3) + 1u;
    header.height = littleEndian(p + 7, 3) + 1u;
    header.alpha = (p[0] & kAlphaFlag) != 0;
    header.animated = (p[0] & kAnimationFlag) != 0;
    if (header.animated) {
        header.problem = kAnimated;
    }
    return header;
}

WebpHeader checkWebpFile(const unsigned char* bytes, std::size_t count) {
    WebpHeader header = readWebpHeader(bytes, count);
    if (header.problem != nullptr) {
        return header;
    }
    // What lies past the RIFF's own size is no part of the file.
    const std::size_t riffSize = littleEndian(bytes + 4, 4);
    if (riffSize > count - kChunkHeader) {
        return {kCutShort, header.width, header.height, header.alpha, header.animated};
    }
    const std::size_t limit = riffSize + kChunkHeader;
    const unsigned char* first = bytes + kRiffHeader;
    if (isFrame(first)) {
        if (littleEndian(first + 4, 4) > limit - kRiffHeader - kChunkHeader) {
            header.problem = kCutShort;
        }
        return header;
    }
    // An extended file: its chunks up to the frame, which must be the canvas's size.
    // A RIFF size may end the file inside the VP8X chunk itself, before the first `at`.
    for (std::size_t at = kRiffHeader + kChunkHeader + kVp8xSize;;) {
        if (at > limit || limit - at < kChunkHeader) {
            header.problem = kCutShort;
            return header;
        }
        const unsigned char* chunk = bytes + at;
        const std::size_t size = littleEndian(chunk + 4, 4);
        if (size > limit - at - kChunkHeader) {
            header.problem = kCutShort;
            return header;
        }
        if (named(chunk, "ANIM") || named(chunk, "ANMF")) {
            header.animated = true;
            header.problem = kAnimated;
            return header;
        }
        if (isFrame(chunk)) {
            const WebpHeader frame = readFrame(chunk, kChunkHeader + size);
            if (frame.problem != nullptr) {
                header.problem = frame.problem;
            } else if (frame.width != header.width || frame.height != header.height) {
                header.problem = kBroken;
            }
            header.alpha = header.alpha || frame.alpha;
            return header;
        }
        header.alpha = header.alpha || named(chunk, "ALPH");
        // Past the chunk and its pad byte; a pad byte past the end leaves too little for a header.
        at += kChunkHeader + size + (size & 1u);
    }
}

}  // namespace engine
