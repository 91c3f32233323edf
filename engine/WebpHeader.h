#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The bytes a WebP file's size is read from: its RIFF header (12 bytes), its first chunk's header
// (8) and the 10 bytes of that chunk that hold the size, the most any of the three kinds needs.
inline constexpr std::size_t kWebpHeaderBytes = 30;

// What a WebP file declares about its picture, read from its bytes with every read bounds-checked:
// nothing is decoded, nothing is trusted. `problem` is null when the header is sound; otherwise it
// says why the bytes give no picture, in words for a log line, and the size may still be known.
struct WebpHeader {
    const char* problem = nullptr;
    std::uint32_t width = 0;   // pixels, 1 .. 2^24 when known
    std::uint32_t height = 0;  // pixels
    bool alpha = false;        // the file says it carries alpha (VP8X's flag, VP8L's bit)
    bool animated = false;
};

// Whether the bytes open as a WebP file does, "RIFF", four bytes of size, "WEBP": how a picture's
// format is told, never by its name.
bool isWebp(const unsigned char* bytes, std::size_t count);

// The size, alpha and animation a WebP's opening bytes declare, from its first chunk: a lossy
// frame's header (VP8, a key frame shown, the start code, 14-bit sides), a lossless one's (VP8L,
// its signature byte and version 0) or the extended header's canvas (VP8X, exactly 10 bytes).
// Reads at most kWebpHeaderBytes, so the opening bytes of a file are enough; says nothing about
// the rest of the file. An animated file is a problem: the game draws still pictures.
WebpHeader readWebpHeader(const unsigned char* bytes, std::size_t count);

// As readWebpHeader, on the whole file: its RIFF size must fit in the bytes, and an extended
// file's chunks are walked to its picture's frame, which must be a sound VP8 or VP8L of exactly the
// canvas's size, with no animation chunk before it. What a decoder may be given.
WebpHeader checkWebpFile(const unsigned char* bytes, std::size_t count);

}  // namespace engine
