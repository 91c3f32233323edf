#pragma once

#include <webp/encode.h>
#include <webp/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tests::webp {

// WebP files for the readers' tests and seeds: whole pictures encoded by libwebp, and containers
// written byte by byte, whose chunks say what a test needs them to say.

inline std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xffu);
    }
    return out;
}

// A chunk: its name, its payload's size, the payload, a pad byte when the size is odd.
inline std::string chunk(const std::string& name, const std::string& payload) {
    std::string out = name + littleEndian(static_cast<std::uint32_t>(payload.size()), 4) + payload;
    if (payload.size() % 2 != 0) {
        out += '\0';
    }
    return out;
}

// "RIFF", the size of what follows, "WEBP", the chunks.
inline std::string riff(const std::string& chunks) {
    return "RIFF" + littleEndian(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WEBP" + chunks;
}

// A lossy key frame's header (shown, profile 0, a first partition of 0 bytes) of the given
// sides, then zeros up to `size` bytes: a header sound enough to read sizes from, no picture.
inline std::string vp8Payload(std::uint32_t width, std::uint32_t height, std::size_t size = 10) {
    std::string out = littleEndian(0x10u, 3) + "\x9d\x01\x2a" + littleEndian(width, 2) + littleEndian(height, 2);
    out.resize(size < out.size() ? out.size() : size, '\0');
    return out;
}

// A lossless stream's header, version 0, then zeros up to `size` bytes.
inline std::string vp8lPayload(std::uint32_t width, std::uint32_t height, bool alpha, std::size_t size = 5) {
    const std::uint32_t bits = (width - 1u) | (height - 1u) << 14 | (alpha ? 1u : 0u) << 28;
    std::string out = "\x2f" + littleEndian(bits, 4);
    out.resize(size < out.size() ? out.size() : size, '\0');
    return out;
}

inline constexpr unsigned kAlphaFlag = 0x10;
inline constexpr unsigned kAnimationFlag = 0x02;

// The extended header: flags, three reserved bytes, the canvas's sides less one in 24 bits each.
inline std::string vp8xPayload(unsigned flags, std::uint32_t width, std::uint32_t height) {
    return littleEndian(flags, 1) + std::string(3, '\0') + littleEndian(width - 1u, 3) + littleEndian(height - 1u, 3);
}

// RGBA pixels, top row first, encoded by libwebp's one-call encoders: lossless, or lossy colour
// at `quality` with lossless alpha (what it writes for a picture with alpha: VP8X, ALPH, VP8).
inline std::string encodeLossless(const std::uint8_t* rgba, int width, int height) {
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(rgba, width, height, width * 4, &out);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    return bytes;
}

inline std::string encodeLossy(const std::uint8_t* rgba, int width, int height, float quality) {
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeRGBA(rgba, width, height, width * 4, quality, &out);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    return bytes;
}

}  // namespace tests::webp
