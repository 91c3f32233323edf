#include "engine/decode/PictureDecoder.h"

#if CASEBOOK_FAST_PNG
#include <libdeflate.h>
#include <spng.h>
#else
#include <stb_image.h>
#endif
#if CASEBOOK_WEBP
#include <webp/decode.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/AssetFiles.h"
#include "engine/WebpHeader.h"

namespace engine::decode {

namespace {

// Wider or taller than any texture a GL takes, and a decode buffer too large to ask for.
constexpr std::uint32_t kLargestSide = 16384;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

// Whether a PNG's bit depth is one its colour type takes (grey 1 to 16 bits, palette 1 to 8,
// the others 8 or 16).
bool knownPixelFormat(unsigned depth, unsigned colourType) {
    const bool powerOfTwo = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    switch (colourType) {
        case 0: return powerOfTwo;
        case 3: return powerOfTwo && depth <= 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

enum class Format { Png, Webp };

// What a picture file's header declares, or why the bytes are no picture (see
// pictureHeaderProblem): a PNG's signature and IHDR, or the whole of a WebP's chunks up to its
// frame's header (engine::checkWebpFile).
struct PictureHeader {
    const char* problem = nullptr;
    DeclaredSize size;
    Format format = Format::Png;
};

PictureHeader readPngHeader(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < sizeof kPngSignature || std::memcmp(p, kPngSignature, sizeof kPngSignature) != 0) {
        return {"neither a PNG nor a WebP file", {}};
    }
    // IHDR's length and type, then its data from byte 16: width, height, bit depth, colour
    // type, compression, filter and interlace methods; then its CRC, which the decoders check.
    if (bytes.size() < 33 || bigEndian(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) {
        return {"its PNG header is missing or cut short", {}};
    }
    const DeclaredSize size{bigEndian(p + 16), bigEndian(p + 20)};
    if (size.width == 0 || size.height == 0) {
        return {"it declares no pixels", size};
    }
    if (!knownPixelFormat(p[24], p[25]) || p[26] != 0 || p[27] != 0 || p[28] > 1) {
        return {"its PNG header gives a pixel format that does not exist", size};
    }
    return {nullptr, size};
}

PictureHeader readPictureHeader(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.empty()) {
        return {"the file is empty", {}};
    }
    if (!engine::isWebp(p, bytes.size())) {
        return readPngHeader(bytes);
    }
    const engine::WebpHeader webp = engine::checkWebpFile(p, bytes.size());
    return {webp.problem, {webp.width, webp.height}, Format::Webp};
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

#if CASEBOOK_FAST_PNG

// Whether the file is 8-bit RGBA, not interlaced: what the pack's pictures all are, and what
// decodeRgba8 reads.
bool isRgba8(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // IHDR's data from byte 16: width, height, bit depth, colour type, compression, filter, interlace.
    return bytes.size() >= 33 && bigEndian(p + 8) == 13 && std::memcmp(p + 12, "IHDR", 4) == 0 && p[24] == 8 &&
           p[25] == 6 && p[26] == 0 && p[27] == 0 && p[28] == 0;
}

struct DeflateFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

std::uint8_t paethPredictor(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes a row's filter from `in` into `out`, `above` the row before, already undone (nothing
// for the first row). `in` may lie after `out` in the same buffer: each byte is read before
// the one `out` writes over it.
bool unfilterRow(int filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t length) {
    constexpr std::size_t kPixel = 4;
    switch (filter) {
        case 0: std::memmove(out, in, length); return true;
        case 1:
            for (std::size_t i = 0; i < length; ++i) {
                out[i] = static_cast<std::uint8_t>(in[i] + (i >= kPixel ? out[i - kPixel] : 0));
            }
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) {
                out[i] = static_cast<std::uint8_t>(in[i] + (above ? above[i] : 0));
            }
            return true;
        case 3:
            for (std::size_t i = 0; i < length; ++i) {
                const unsigned left = i >= kPixel ? out[i - kPixel] : 0u;
                out[i] = static_cast<std::uint8_t>(in[i] + ((left + (above ? above[i] : 0u)) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < length; ++i) {
                const int left = i >= kPixel ? out[i - kPixel] : 0;
                const int up = above ? above[i] : 0;
                const int upLeft = above && i >= kPixel ? above[i - kPixel] : 0;
                out[i] = static_cast<std::uint8_t>(in[i] + paethPredictor(left, up, upLeft));
            }
            return true;
        default: return false;
    }
}

// The image data of a PNG, the contents of its IDAT chunks in order: where it lies in the file
// while it is one chunk, copied together once there are several.
class ImageData {
public:
    void add(const unsigned char* body, std::size_t length) {
        if (++chunks_ == 1) {
            first_ = body;
            firstLength_ = length;
            return;
        }
        if (chunks_ == 2) {
            joined_.assign(reinterpret_cast<const char*>(first_), firstLength_);
        }
        joined_.append(reinterpret_cast<const char*>(body), length);
    }
    int chunks() const { return chunks_; }
    const unsigned char* data() const {
        return chunks_ > 1 ? reinterpret_cast<const unsigned char*>(joined_.data()) : first_;
    }
    std::size_t size() const { return chunks_ > 1 ? joined_.size() : firstLength_; }

private:
    const unsigned char* first_ = nullptr;
    std::size_t firstLength_ = 0;
    int chunks_ = 0;
    std::string joined_;
};

// Reads the chunks of a PNG whose IHDR isRgba8 has found, up to its IEND, into `data`: false
// for a chunk cut short or failing its CRC, data chunks apart from one another, no data at all,
// a critical chunk not known here or a second IHDR, or no IEND.
bool readChunks(const std::string& bytes, ImageData& data) {
    const auto* file = reinterpret_cast<const unsigned char*>(bytes.data());
    bool afterData = false;
    for (std::size_t at = 8;;) {
        if (bytes.size() - at < 12) {
            return false;
        }
        const std::uint32_t length = bigEndian(file + at);
        if (length > bytes.size() - at - 12) {
            return false;
        }
        const unsigned char* type = file + at + 4;
        const unsigned char* body = type + 4;
        if (libdeflate_crc32(0, type, std::size_t{length} + 4u) != bigEndian(body + length)) {
            return false;
        }
        const bool header = at == 8;  // IHDR, as isRgba8 found
        at += 12u + length;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (afterData) {
                return false;  // data chunks must follow one another
            }
            data.add(body, length);
            continue;
        }
        afterData = data.chunks() > 0;
        if (std::memcmp(type, "IEND", 4) == 0) {
            return data.chunks() > 0;
        }
        const bool critical = (type[0] & 0x20u) == 0;
        if (critical && !header && std::memcmp(type, "PLTE", 4) != 0) {
            return false;  // a critical chunk this does not know, or a second IHDR
        }
    }
}

// Inflates the data into the picture's pixels, its rows still filtered, each with its filter
// byte before it: false unless that is exactly what the data holds.
bool inflateRows(const ImageData& data, DecodedPicture& picture) {
    const std::size_t filtered =
        (static_cast<std::size_t>(picture.width) * 4u + 1u) * static_cast<std::size_t>(picture.height);
    picture.pixels.resize(filtered);
    const std::unique_ptr<libdeflate_decompressor, DeflateFree> inflater(libdeflate_alloc_decompressor());
    std::size_t inflated = 0;
    return inflater &&
           libdeflate_zlib_decompress(inflater.get(), data.data(), data.size(), picture.pixels.data(), filtered,
                                      &inflated) == LIBDEFLATE_SUCCESS &&
           inflated == filtered;
}

// Undoes each row's filter in place, moving it down over the filter bytes, and premultiplies it
// a row later, when `premultiply` is set, since the next row's filter predicts from it as it
// was; leaves the pixels their unfiltered size. False for a filter PNG does not have.
bool unfilterRows(DecodedPicture& picture, bool premultiply) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4u;
    const auto height = static_cast<std::size_t>(picture.height);
    std::uint8_t* const out = picture.pixels.data();
    bool opaque = true;
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* in = out + row * (rowBytes + 1u);
        std::uint8_t* const line = out + row * rowBytes;
        const std::uint8_t* above = row > 0 ? line - rowBytes : nullptr;
        if (!unfilterRow(in[0], in + 1, line, above, rowBytes)) {
            return false;
        }
        if (premultiply && above != nullptr) {
            opaque = premultiplyPixels(line - rowBytes, rowBytes) && opaque;
        }
    }
    picture.pixels.resize(rowBytes * height);
    if (premultiply) {
        picture.opaque = premultiplyPixels(out + rowBytes * (height - 1u), rowBytes) && opaque;
    }
    return true;
}

// An 8-bit RGBA PNG that is not interlaced, read here rather than by libspng: its data inflated
// whole by libdeflate, three times as fast as the zlib inflate libspng runs on, into the
// picture's own buffer; then each row's filter undone in place, and premultiplied a row later.
// Every chunk's CRC and the data's Adler-32 are checked; a chunk cut short, a missing IEND, an
// unknown critical chunk or data of the wrong length is no picture.
std::optional<DecodedPicture> decodeRgba8(const std::string& bytes, bool premultiply) {
    const auto* file = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t width = bigEndian(file + 16), height = bigEndian(file + 20);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
        return std::nullopt;
    }
    ImageData data;
    if (!readChunks(bytes, data)) {
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    if (!inflateRows(data, picture) || !unfilterRows(picture, premultiply)) {
        return std::nullopt;
    }
    return picture;
}

struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// A PNG: 8-bit RGBA by decodeRgba8; any other with libspng, any bit depth, colour type and
// transparency turned into 8-bit RGBA, each row premultiplied as soon as it is decoded when
// `premultiply` is set, while it is still in the cache. There the Adler-32 of the inflated data
// is not checked: every chunk's CRC, which is, already covers the compressed bytes, and in
// libspng the second sum costs about an eighth of the decode.
std::optional<DecodedPicture> decodePng(const std::string& bytes, bool premultiply) {
    if (isRgba8(bytes)) {
        return decodeRgba8(bytes, premultiply);
    }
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

#else  // CASEBOOK_FAST_PNG

// Without libspng and libdeflate (the web build) a PNG is read by stb_image, built with its PNG
// reader alone; the header has been checked here first, as it is for libspng.
std::optional<DecodedPicture> decodePng(const std::string& bytes, bool premultiply) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > kLargestSide ||
        static_cast<std::uint32_t>(height) > kLargestSide) {
        stbi_image_free(data);
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    picture.pixels.resize(count);
    std::memcpy(picture.pixels.data(), data, count);
    stbi_image_free(data);
    if (premultiply) {
        premultiplyAlpha(picture);
    }
    return picture;
}

#endif  // CASEBOOK_FAST_PNG

#if CASEBOOK_WEBP

// A still WebP whose header `declared` has read, decoded by libwebp straight into the picture's
// own buffer as RGBA. libwebp's own premultiplied output (MODE_rgbA) rounds down where ours rounds
// to nearest; premultiplying here keeps a picture's texture the same whichever format its file
// has, and the pass is the one that learns whether the picture is opaque, which a lossy frame
// without an alpha plane is by construction.
std::optional<DecodedPicture> decodeWebp(const std::string& bytes, bool premultiply, DeclaredSize declared) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(data, bytes.size(), &config.input) != VP8_STATUS_OK ||
        config.input.has_animation) {
        return std::nullopt;
    }
    // libwebp reads the sizes from the same chunks; a file on which the two readers differ is
    // refused rather than decoded at a size nobody checked.
    if (config.input.width <= 0 || config.input.height <= 0 ||
        static_cast<std::uint32_t>(config.input.width) != declared.width ||
        static_cast<std::uint32_t>(config.input.height) != declared.height || declared.width > kLargestSide ||
        declared.height > kLargestSide) {
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = config.input.width;
    picture.height = config.input.height;
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 4u;
    picture.pixels.resize(stride * static_cast<std::size_t>(picture.height));
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.pixels.data();
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = picture.pixels.size();
    const VP8StatusCode status = WebPDecode(data, bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);  // frees nothing of external memory, but the call is the contract
    if (status != VP8_STATUS_OK) {
        return std::nullopt;
    }
    if (premultiply) {
        constexpr int kLossy = 1;
        if (config.input.format == kLossy && !config.input.has_alpha) {
            picture.opaque = true;
        } else {
            premultiplyAlpha(picture);
        }
    }
    return picture;
}

#else  // CASEBOOK_WEBP

// The web build has no WebP decoder of its own: the browser decodes the pack's WebPs.
std::optional<DecodedPicture> decodeWebp(const std::string&, bool, DeclaredSize) { return std::nullopt; }

#endif  // CASEBOOK_WEBP

std::optional<DecodedPicture> decodeAny(const std::string& bytes, bool premultiply) {
    const PictureHeader header = readPictureHeader(bytes);
    if (header.problem != nullptr) {
        return std::nullopt;
    }
    return header.format == Format::Webp ? decodeWebp(bytes, premultiply, header.size) : decodePng(bytes, premultiply);
}

}  // namespace

const char* pictureHeaderProblem(const std::string& bytes) { return readPictureHeader(bytes).problem; }

std::optional<DecodedPicture> decodePicture(const std::string& bytes) { return decodeAny(bytes, false); }

std::optional<DecodedPicture> decodePremultiplied(const std::string& bytes) { return decodeAny(bytes, true); }

void premultiplyAlpha(DecodedPicture& picture) {
    picture.opaque = premultiplyPixels(picture.pixels.data(), picture.pixels.size());
}

std::optional<DeclaredSize> declaredPictureSize(const std::string& bytes) {
    const PictureHeader header = readPictureHeader(bytes);
    if (header.problem != nullptr) {
        return std::nullopt;
    }
    return header.size;
}

AssetPicture decodeAssetPicture(const std::string& bytes) {
    AssetPicture result;
    const PictureHeader header = readPictureHeader(bytes);
    if (header.problem != nullptr) {
        result.problem = PictureProblem::Undecodable;
        result.why = header.problem;
        return result;
    }
    constexpr auto kLargest = static_cast<std::uint32_t>(kLargestPictureSide);
    if (header.size.width > kLargest || header.size.height > kLargest) {
        result.problem = PictureProblem::TooLarge;
        result.declared = header.size;
        result.why = "it declares more pixels than the game draws";
        return result;
    }
    const bool webp = header.format == Format::Webp;
#if !CASEBOOK_WEBP
    if (webp) {
        result.problem = PictureProblem::Undecodable;
        result.why = "it is a WebP, which this build leaves to the browser to decode";
        return result;
    }
#endif
    result.picture = webp ? decodeWebp(bytes, true, header.size) : decodePng(bytes, true);
    // A decoder keeps to the header it read; a picture of another size is a broken file all the same.
    if (!result.picture || static_cast<std::uint32_t>(result.picture->width) != header.size.width ||
        static_cast<std::uint32_t>(result.picture->height) != header.size.height) {
        result.picture.reset();
        result.problem = PictureProblem::Undecodable;
        result.why = webp ? "its WebP data is broken" : "its PNG data is broken";
    }
    return result;
}

std::optional<DecodedPicture> loadPicture(const AssetFiles& assets, const std::string& file) {
    std::optional<std::string> bytes = assets.read(file);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeAssetPicture(*bytes).picture;
}

AssetPicture whyNoPicture(const AssetFiles& assets, const std::string& file) {
    std::optional<std::string> bytes = assets.read(file);
    if (!bytes) {
        return {std::nullopt, PictureProblem::Missing, {}, "the file is missing"};
    }
    // Decoded again: this is for the one log line of a file that gave no picture.
    const AssetPicture decoded = decodeAssetPicture(*bytes);
    return {std::nullopt, decoded.problem, decoded.declared, decoded.why};
}

}  // namespace engine::decode
