#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AssetFiles;
}

namespace engine::decode {

// An allocator whose vectors leave the bytes they grow by unwritten: a decoder writes each one,
// and writing zeros first would be a pass over the picture for nothing.
template <class T>
struct UnfilledAllocator : std::allocator<T> {
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Pixel bytes, red, green, blue and alpha a pixel.
using PixelBytes = std::vector<std::uint8_t, UnfilledAllocator<std::uint8_t>>;

// A decoded picture: rows top to bottom, four bytes a pixel (red, green, blue, alpha).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    PixelBytes pixels;
    // Every alpha is 255: such a picture covers what is under it and needs no blend. Known
    // once every pixel has been premultiplied; false until then.
    bool opaque = false;
};

// The widest or tallest picture the game draws, in pixels. The pack's largest pictures are the
// 1024 x 768 backgrounds; twice that leaves room for sharper art and stays within the texture
// size of every GL ES 2 device and WebGL 1 browser. A picture file declaring more is refused
// before any of it is decoded, so that what a file claims bounds what decoding it may take
// (at most 16 MiB of pixels).
inline constexpr int kLargestPictureSide = 2048;

// The game's pictures are PNG or WebP files, told apart by their bytes (a PNG's signature, or
// "RIFF", a size and "WEBP"), never by their names, and those two are all that is decoded: the
// header is checked here before any decoder sees the bytes, so that no other format's reader runs
// on them (stb_image's, whose JPEG and TGA readers fail on small crafted files). The web build
// reads the headers of both but decodes no WebP: there the browser does.
//
// Why the bytes are no picture the decoder takes, read from their header alone: empty, neither
// format, a header missing or cut short, no pixels either way (0 wide or high), a pixel format PNG
// does not have, a WebP whose chunks are broken or whose frame is not its canvas's size, or an
// animated WebP. Null when the header is sound. A WebP's chunks are walked up to its frame's
// header, which is all of the file that is read.
const char* pictureHeaderProblem(const std::string& bytes);

// The width and height a picture's header declares (a PNG's IHDR, a WebP's frame or canvas), read
// without decoding anything; nothing when pictureHeaderProblem finds one.
struct DeclaredSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
std::optional<DeclaredSize> declaredPictureSize(const std::string& bytes);

// Why an asset picture gives no picture: not there, refused by the decoder, or larger than the
// game draws.
enum class PictureProblem { None, Missing, Undecodable, TooLarge };

// An asset picture decoded and premultiplied as the texture cache uploads it, or why not.
struct AssetPicture {
    std::optional<DecodedPicture> picture;
    PictureProblem problem = PictureProblem::None;
    DeclaredSize declared;  // for a picture too large
    std::string why;        // for the log line, when there is no picture
};

// Decodes the bytes of an asset picture with the size limit applied: a file whose header
// declares more than kLargestPictureSide either way is not decoded at all, nor is one that is
// neither format, nor in the web build a WebP. What the texture cache uploads; safe on any bytes.
AssetPicture decodeAssetPicture(const std::string& bytes);

// Decodes a PNG into straight-alpha RGBA with libspng (16-bit channels keep their high byte;
// grey and palette colours, and tRNS transparency, become RGBA), or in the web build with
// stb_image's PNG reader; a still WebP, lossy or lossless, with libwebp (a lossy one without
// alpha is opaque). Nothing when pictureHeaderProblem finds a problem, or the file is cut short,
// fails a check of its format (a PNG chunk's CRC, a WebP's bitstream) or is wider or taller than
// 16384 pixels; nothing for a WebP in the web build.
std::optional<DecodedPicture> decodePicture(const std::string& bytes);

// Decodes as decodePicture does, premultiplied and with `opaque` known: what the texture cache
// uploads. A PNG's rows are premultiplied one by one as they are decoded, a WebP's in a pass
// after it, with the same rounding either way.
std::optional<DecodedPicture> decodePremultiplied(const std::string& bytes);

// Multiplies each pixel's colour by its alpha, rounding to nearest: what the renderer's blend
// (source ONE, destination ONE_MINUS_SRC_ALPHA) expects. Notes whether the picture is opaque.
void premultiplyAlpha(DecodedPicture& picture);

// Premultiplies `bytes` bytes of RGBA pixels in place, as premultiplyAlpha does; true when every
// alpha among them is 255.
bool premultiplyPixels(std::uint8_t* rgba, std::size_t bytes);

// Reads, decodes and premultiplies an asset picture (decodeAssetPicture); nothing for a missing
// or broken file or one too large. Safe to call from several threads at once when `assets`
// reads are.
std::optional<DecodedPicture> loadPicture(const AssetFiles& assets, const std::string& file);

// Why loadPicture gives nothing for the file, read and decoded again: for the log line of a file
// that failed.
AssetPicture whyNoPicture(const AssetFiles& assets, const std::string& file);

}  // namespace engine::decode
