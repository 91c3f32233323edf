#include "engine/gl/PictureDecoder.h"

#include <spng.h>
#include <stb_image.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>
#include <limits>
#include <memory>

#include "engine/AssetFiles.h"

namespace engine::gl {

namespace {

// Wider or taller than any texture a GL takes, and a decode buffer too large to ask for.
constexpr std::uint32_t kLargestSide = 16384;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool isPng(const std::string& bytes) {
    return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// (c * a + 127) / 255 without a division: exact for every c, a in 0..255.
std::uint8_t timesAlpha(unsigned c, unsigned a) {
    const unsigned t = c * a + 128u;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Premultiplies `count` bytes of whole pixels one by one; true when every alpha is 255.
bool premultiplyEach(std::uint8_t* p, std::size_t count) {
    bool opaque = true;
    for (std::size_t i = 0; i + 3 < count; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255u) {
            continue;
        }
        opaque = false;
        p[i] = timesAlpha(p[i], a);
        p[i + 1] = timesAlpha(p[i + 1], a);
        p[i + 2] = timesAlpha(p[i + 2], a);
    }
    return opaque;
}

}  // namespace

// Four pixels at a time where SSE2 is there (every x86-64), what is left over one by one: the
// same arithmetic as timesAlpha in 16-bit lanes, where c * a + 128 + ((c * a + 128) >> 8) stays
// below 65536. Alpha is multiplied by 255, which leaves it as it is. Four opaque pixels in a row
// are left unwritten.
bool premultiplyPixels(std::uint8_t* p, std::size_t count) {
    bool opaque = true;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i half = _mm_set1_epi16(128);
    constexpr int kAlphaBits = 0x8888;  // the alpha bytes' bits in a byte compare's mask
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(v, ones)) & kAlphaBits) == kAlphaBits) {
            continue;
        }
        opaque = false;
        // Each pixel's alpha in its red, green and blue bytes, 255 in its alpha byte.
        __m128i a = _mm_srli_epi32(v, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        a = _mm_or_si128(_mm_or_si128(a, _mm_slli_epi32(a, 16)), alphaByte);
        __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi8(a, zero)), half);
        __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi8(a, zero)), half);
        low = _mm_srli_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(low, high));
    }
#endif
    return premultiplyEach(p + i, count - i) && opaque;
}

namespace {

struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// A PNG with libspng, any bit depth, colour type and transparency turned into 8-bit RGBA; when
// `premultiply` is set, each row is premultiplied as soon as it is decoded, while it is still in
// the cache. Adler-32 of the inflated data is not checked: every chunk's CRC, which is, already
// covers the compressed bytes, and the second sum costs about an eighth of the decode.
std::optional<DecodedPicture> decodePng(const std::string& bytes, bool premultiply) {
    const std::unique_ptr<spng_ctx, SpngFree> context(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    if (!context || spng_set_image_limits(context.get(), kLargestSide, kLargestSide) != 0 ||
        spng_set_png_buffer(context.get(), bytes.data(), bytes.size()) != 0) {
        return std::nullopt;
    }
    spng_ihdr header{};
    std::size_t size = 0;
    if (spng_get_ihdr(context.get(), &header) != 0 ||
        spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0) {
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.height);
    picture.pixels.resize(size);
    std::uint8_t* const out = picture.pixels.data();
    if (!premultiply || header.interlace_method != SPNG_INTERLACE_NONE) {
        // An interlaced picture's rows are complete only after its last pass.
        if (spng_decode_image(context.get(), out, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
            return std::nullopt;
        }
        if (premultiply) {
            premultiplyAlpha(picture);
        }
        return picture;
    }
    if (spng_decode_image(context.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0) {
        return std::nullopt;
    }
    const std::size_t stride = size / header.height;
    bool opaque = true;
    for (std::size_t row = 0;; ++row) {
        std::uint8_t* const line = out + row * stride;
        const int result = spng_decode_row(context.get(), line, stride);
        if (result != 0 && result != SPNG_EOI) {
            return std::nullopt;
        }
        opaque = premultiplyPixels(line, stride) && opaque;
        if (result == SPNG_EOI) {
            break;  // the last row
        }
    }
    picture.opaque = opaque;
    return picture;
}

std::optional<DecodedPicture> decodeOther(const std::string& bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    picture.pixels.resize(count);
    std::memcpy(picture.pixels.data(), data, count);
    stbi_image_free(data);
    return picture;
}

}  // namespace

std::optional<DecodedPicture> decodePicture(const std::string& bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    return isPng(bytes) ? decodePng(bytes, false) : decodeOther(bytes);
}

std::optional<DecodedPicture> decodePremultiplied(const std::string& bytes) {
    if (isPng(bytes)) {
        return decodePng(bytes, true);
    }
    std::optional<DecodedPicture> picture = decodePicture(bytes);
    if (picture) {
        premultiplyAlpha(*picture);
    }
    return picture;
}

void premultiplyAlpha(DecodedPicture& picture) {
    picture.opaque = premultiplyPixels(picture.pixels.data(), picture.pixels.size());
}

std::optional<DecodedPicture> loadPicture(const AssetFiles& assets, const std::string& file) {
    std::optional<std::string> bytes = assets.read(file);
    if (!bytes) {
        return std::nullopt;
    }
    return decodePremultiplied(*bytes);
}

}  // namespace engine::gl
