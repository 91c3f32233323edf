#pragma once

// PNG files written by hand, for tests and seed inputs: pictures of every colour type, bit depth,
// row filter and interlacing, laid out in their chunks as asked.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tests::png {

// PNG colour types.
constexpr int kGrey = 0;
constexpr int kRgb = 2;
constexpr int kPalette = 3;
constexpr int kGreyAlpha = 4;
constexpr int kRgbAlpha = 6;

inline int channelsOf(int colourType) {
    switch (colourType) {
        case kGrey:
        case kPalette: return 1;
        case kGreyAlpha: return 2;
        case kRgb: return 3;
        default: return 4;
    }
}

// A picture to write as PNG: each pixel's samples at the file's bit depth (a palette index for
// a palette picture), and the palette and tRNS chunk when there are any.
struct PngPicture {
    int width = 0;
    int height = 0;
    int depth = 8;
    int colourType = kRgbAlpha;
    bool interlaced = false;
    std::vector<std::array<unsigned, 4>> samples;  // row by row, `channelsOf` used of each
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<unsigned> transparency;  // palette alphas, or the one transparent grey or colour

    const std::array<unsigned, 4>& at(int x, int y) const {
        return samples[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// How a PNG file is laid out around its pixels.
struct PngLayout {
    int dataChunks = 2;       // the compressed data split into this many IDAT chunks
    int onlyFilter = -1;      // every row filtered with this filter type; all five in turn if -1
    std::string beforeData;   // whole chunks written before the first IDAT
    std::string betweenData;  // and after the first IDAT
    bool ended = true;        // with IEND
};

inline void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
    }
}

inline void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out, static_cast<std::uint32_t>(
                             crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// One row of pixels packed as PNG packs them: samples below 8 bits from the high bit down,
// 16-bit samples high byte first.
inline std::vector<std::uint8_t> packRow(const PngPicture& picture, const std::vector<std::array<unsigned, 4>>& row) {
    const int channels = channelsOf(picture.colourType);
    std::vector<std::uint8_t> bytes;
    unsigned bits = 0, used = 0;
    for (const auto& pixel : row) {
        for (int c = 0; c < channels; ++c) {
            if (picture.depth == 16) {
                bytes.push_back(static_cast<std::uint8_t>(pixel[c] >> 8));
                bytes.push_back(static_cast<std::uint8_t>(pixel[c] & 0xFFu));
            } else {
                bits = (bits << picture.depth) | pixel[c];
                used += static_cast<unsigned>(picture.depth);
                if (used == 8) {
                    bytes.push_back(static_cast<std::uint8_t>(bits));
                    bits = used = 0;
                }
            }
        }
    }
    if (used > 0) {
        bytes.push_back(static_cast<std::uint8_t>(bits << (8 - used)));
    }
    return bytes;
}

inline std::uint8_t paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The row filtered with `filter` (0 none, 1 sub, 2 up, 3 average, 4 Paeth) against the row
// above it, after its filter byte.
inline std::string filterRow(const std::vector<std::uint8_t>& row, const std::vector<std::uint8_t>& above, int filter,
                             std::size_t pixelBytes) {
    std::string out(1, static_cast<char>(filter));
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
        const int up = above.empty() ? 0 : above[i];
        const int upLeft = i >= pixelBytes && !above.empty() ? above[i - pixelBytes] : 0;
        const int predicted = filter == 1   ? left
                              : filter == 2 ? up
                              : filter == 3 ? (left + up) / 2
                              : filter == 4 ? paeth(left, up, upLeft)
                                            : 0;
        out.push_back(static_cast<char>(static_cast<std::uint8_t>(row[i] - predicted)));
    }
    return out;
}

inline std::string chunk(const char* type, const std::string& data) {
    std::string out;
    appendChunk(out, type, data);
    return out;
}

inline PngLayout inChunks(int dataChunks) {
    PngLayout layout;
    layout.dataChunks = dataChunks;
    return layout;
}

inline PngLayout filteredWith(int filter) {
    PngLayout layout;
    layout.onlyFilter = filter;
    return layout;
}

inline PngLayout withChunkBeforeTheData(std::string whole) {
    PngLayout layout;
    layout.beforeData = std::move(whole);
    return layout;
}

inline PngLayout withChunkAmongTheData(std::string whole) {
    PngLayout layout;
    layout.dataChunks = 3;
    layout.betweenData = std::move(whole);
    return layout;
}

inline PngLayout withoutEnd() {
    PngLayout layout;
    layout.ended = false;
    return layout;
}

inline std::string textChunk() { return chunk("tEXt", std::string("Comment\0by hand", 15)); }

// The PNG file of the picture, interlaced ones in their seven passes.
inline std::string encodePng(const PngPicture& picture, const PngLayout& layout = {}) {
    struct Pass {
        int x0, y0, dx, dy;
    };
    const std::vector<Pass> passes = picture.interlaced
                                         ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                         : std::vector<Pass>{{0, 0, 1, 1}};
    const std::size_t pixelBytes =
        std::max<std::size_t>(1u, static_cast<std::size_t>(channelsOf(picture.colourType) * picture.depth / 8));
    std::string raw;
    int filter = 0;
    for (const Pass& pass : passes) {
        std::vector<std::uint8_t> above;
        for (int y = pass.y0; y < picture.height; y += pass.dy) {
            std::vector<std::array<unsigned, 4>> row;
            for (int x = pass.x0; x < picture.width; x += pass.dx) {
                row.push_back(picture.at(x, y));
            }
            if (row.empty()) {
                break;  // a pass with no columns has no rows either
            }
            const std::vector<std::uint8_t> packed = packRow(picture, row);
            raw += filterRow(packed, above, layout.onlyFilter >= 0 ? layout.onlyFilter : filter, pixelBytes);
            filter = (filter + 1) % 5;
            above = packed;
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    compressed.resize(size);

    std::string file = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(picture.width));
    appendBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header += {static_cast<char>(picture.depth), static_cast<char>(picture.colourType), 0, 0,
               static_cast<char>(picture.interlaced ? 1 : 0)};
    appendChunk(file, "IHDR", header);
    if (!picture.palette.empty()) {
        std::string entries;
        for (const auto& colour : picture.palette) {
            entries += {static_cast<char>(colour[0]), static_cast<char>(colour[1]), static_cast<char>(colour[2])};
        }
        appendChunk(file, "PLTE", entries);
    }
    if (!picture.transparency.empty()) {
        std::string entries;
        for (unsigned value : picture.transparency) {
            if (picture.colourType != kPalette) {
                entries.push_back(static_cast<char>(value >> 8));
            }
            entries.push_back(static_cast<char>(value & 0xFFu));
        }
        appendChunk(file, "tRNS", entries);
    }
    file += layout.beforeData;
    const auto parts = static_cast<std::size_t>(layout.dataChunks);
    for (std::size_t i = 0; i < parts; ++i) {
        const std::size_t from = compressed.size() * i / parts, to = compressed.size() * (i + 1) / parts;
        appendChunk(file, "IDAT", compressed.substr(from, to - from));
        file += i == 0 ? layout.betweenData : "";
    }
    if (layout.ended) {
        appendChunk(file, "IEND", "");
    }
    return file;
}

// Alphas across the range, both ends and the middle's neighbours among them.
constexpr std::array<unsigned, 9> kAlphas = {0, 255, 1, 127, 128, 254, 64, 200, 255};

// Samples that vary with place and channel over the whole range of `depth` bits.
inline unsigned sampleAt(int x, int y, int channel, int depth) {
    const unsigned top = (1u << depth) - 1u;
    const auto mixed = static_cast<unsigned>(x * 97 + y * 61 + channel * 151 + (x * y) % 7) * 2654435761u;
    return (mixed >> 12) & top;
}

inline PngPicture generated(int width, int height, int depth, int colourType,
                            const std::function<std::array<unsigned, 4>(int, int)>& pixel) {
    PngPicture picture{width, height, depth, colourType, false, {}, {}, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.samples.push_back(pixel(x, y));
        }
    }
    return picture;
}

// Every channel varied, alpha (the last channel of those with one) from kAlphas.
inline PngPicture varied(int width, int height, int depth, int colourType) {
    return generated(width, height, depth, colourType, [=](int x, int y) {
        std::array<unsigned, 4> s{};
        for (int c = 0; c < 4; ++c) {
            s[c] = sampleAt(x, y, c, depth);
        }
        const bool hasAlpha = colourType == kGreyAlpha || colourType == kRgbAlpha;
        if (hasAlpha) {
            const unsigned a = kAlphas[static_cast<std::size_t>(x + 2 * y) % kAlphas.size()];
            s[static_cast<std::size_t>(channelsOf(colourType) - 1)] = depth == 16 ? a * 257u : a;
        }
        return s;
    });
}

inline PngPicture opaqueRgba(int width, int height) {
    return generated(width, height, 8, kRgbAlpha, [](int x, int y) {
        return std::array<unsigned, 4>{sampleAt(x, y, 0, 8), sampleAt(x, y, 1, 8), sampleAt(x, y, 2, 8), 255u};
    });
}

// Opaque everywhere but one pixel.
inline PngPicture onePixelTranslucent(int width, int x0, unsigned alpha) {
    PngPicture picture = opaqueRgba(width, 2);
    picture.samples[static_cast<std::size_t>(width + x0)][3] = alpha;
    return picture;
}

inline PngPicture interlaced(PngPicture picture) {
    picture.interlaced = true;
    return picture;
}

inline PngPicture withTransparency(PngPicture picture, std::vector<unsigned> transparency) {
    picture.transparency = std::move(transparency);
    return picture;
}

inline PngPicture palette(int depth, bool withAlphas) {
    const unsigned entries = 1u << std::min(depth, 4);
    PngPicture picture = generated(13, 5, depth, kPalette,
                                   [=](int x, int y) { return std::array<unsigned, 4>{(x + 3u * y) % entries}; });
    for (unsigned i = 0; i < entries; ++i) {
        picture.palette.push_back({static_cast<std::uint8_t>(i * 40u + 15u), static_cast<std::uint8_t>(255u - i * 13u),
                                   static_cast<std::uint8_t>(i * 77u % 256u)});
    }
    if (withAlphas) {
        // Fewer alphas than entries: the rest are opaque.
        for (unsigned i = 0; i + 1 < entries; ++i) {
            picture.transparency.push_back(kAlphas[i % kAlphas.size()]);
        }
    }
    return picture;
}

}  // namespace tests::png
