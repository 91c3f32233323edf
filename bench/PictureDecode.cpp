// Decoding the pack's pictures into premultiplied RGBA with the opaque flag, the decoder the
// engine keeps against the ways tried beside it, on the real pack in two sets: its backgrounds
// (Hb_Background*.png, MainBG.png, Level_MapBg.png, 1024 x 768 and opaque) and its sprites
// (every other picture, mostly translucent). Pinned to two cores, as a small machine has:
//
//   taskset -c 0,1 ./build/default/bench/picture_decode --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true   (one command line)
//
// The files are read before the clock starts. Each iteration decodes the whole set; a decoded
// picture is held while the next four decode and then dropped, as the picture queue holds them
// until the texture cache has uploaded them. Counters: pictures and megapixels a second, and the
// page faults a picture costs (fresh memory for decoding faults in a page at a time).
//
// The ways:
//   StbImageThenPass           the decoder as it was: stb_image, its pixels copied out into
//                              zeroed memory, then a pass premultiplying pixel by pixel
//   SpngThenPass               libspng with its checks, then the same pass
//   SpngRowByRow               libspng with its checks, each row premultiplied by the same loop
//                              as soon as it is decoded
//   SpngRowByRowAdlerChecked   libspng, each row premultiplied four pixels at a time as soon as
//                              it is decoded
//   SpngRowByRowFourAtATime    the same with Adler-32 unchecked: what the engine does with a PNG
//                              that is not 8-bit RGBA
//   Kept                       the engine's decodePremultiplied: a pack picture's data inflated
//                              whole by libdeflate, each row unfiltered and premultiplied four
//                              pixels at a time
//   KeptStraightThenOpaqueCheck the same without premultiplying, the opaque check in a pass of
//                              its own: the floor for a pack premultiplied when it is made
//
// And one large picture, a 2x background of 2048 x 1536, as PNG and as WebP through
// decodePremultiplied (Large/Png, Large/Webp): the files Hb_Background3.png and .webp in the
// folder CASEBOOK_LARGE_PICTURES names (default the pack's 2x/), skipped where one is missing.
// `casebook_lean enlarge` and `casebook_lean lean` make such a pair from the 1x pack.

#include <benchmark/benchmark.h>
#include <spng.h>
#include <stb_image.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/decode/PictureDecoder.h"

namespace {

// Pictures the picture queue holds decoded, at most, with two workers.
constexpr std::size_t kHeld = 4;

struct Decoded {
    int width = 0;
    int height = 0;
    bool opaque = false;
    engine::decode::PixelBytes pixels;
    std::vector<std::uint8_t> zeroed;  // for the way as it was

    const std::uint8_t* data() const { return zeroed.empty() ? pixels.data() : zeroed.data(); }
    std::size_t size() const { return zeroed.empty() ? pixels.size() : zeroed.size(); }
};

// The premultiplying loop as it was: pixel by pixel, opaque ones skipped.
bool premultiplyPixelByPixel(std::uint8_t* p, std::size_t count) {
    bool opaque = true;
    for (std::size_t i = 0; i + 3 < count; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255u) {
            continue;
        }
        opaque = false;
        for (std::size_t k = 0; k < 3; ++k) {
            const unsigned t = p[i + k] * a + 128u;
            p[i + k] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
    }
    return opaque;
}

// Every alpha 255, eight bytes at a time; nothing written.
bool everyAlphaIs255(const std::uint8_t* p, std::size_t count) {
    const unsigned char alphaBytes[8] = {0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    std::uint64_t alphas;
    std::memcpy(&alphas, alphaBytes, 8);
    std::uint64_t all = ~std::uint64_t{0};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        all &= word;
    }
    bool opaque = (all & alphas) == alphas;
    for (i += 3; i < count; i += 4) {
        opaque = opaque && p[i] == 255u;
    }
    return opaque;
}

bool decodeWithStbImage(const std::string& bytes, Decoded& picture) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        return false;
    }
    picture.width = width;
    picture.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    picture.zeroed.resize(count);
    std::memcpy(picture.zeroed.data(), data, count);
    stbi_image_free(data);
    picture.opaque = premultiplyPixelByPixel(picture.zeroed.data(), count);
    return true;
}

enum class Rows { AfterTheWhole, EachPixel, FourAtATime };

struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// The pack's pictures are 8-bit RGBA, not interlaced, which is all this decodes row by row;
// libspng writes them into unfilled memory, as the engine's decoder does.
bool decodeWithSpng(const std::string& bytes, Decoded& picture, Rows rows, bool adlerChecked) {
    const std::unique_ptr<spng_ctx, SpngFree> context(spng_ctx_new(adlerChecked ? 0 : SPNG_CTX_IGNORE_ADLER32));
    spng_ihdr header{};
    std::size_t size = 0;
    if (!context || spng_set_png_buffer(context.get(), bytes.data(), bytes.size()) != 0 ||
        spng_get_ihdr(context.get(), &header) != 0 ||
        spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0 || header.interlace_method != 0) {
        return false;
    }
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.height);
    picture.pixels.resize(size);
    std::uint8_t* const out = picture.pixels.data();
    if (rows == Rows::AfterTheWhole) {
        if (spng_decode_image(context.get(), out, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
            return false;
        }
        picture.opaque = premultiplyPixelByPixel(out, size);
        return true;
    }
    if (spng_decode_image(context.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0) {
        return false;
    }
    const std::size_t stride = size / header.height;
    bool opaque = true;
    for (std::size_t row = 0;; ++row) {
        std::uint8_t* line = out + row * stride;
        const int result = spng_decode_row(context.get(), line, stride);
        if (result != 0 && result != SPNG_EOI) {
            return false;
        }
        opaque = (rows == Rows::EachPixel ? premultiplyPixelByPixel(line, stride)
                                          : engine::decode::premultiplyPixels(line, stride)) &&
                 opaque;
        if (result == SPNG_EOI) {
            picture.opaque = opaque;
            return true;
        }
    }
}

bool decodeKept(const std::string& bytes, Decoded& picture, bool premultiplied) {
    std::optional<engine::decode::DecodedPicture> decoded =
        premultiplied ? engine::decode::decodePremultiplied(bytes) : engine::decode::decodePicture(bytes);
    if (!decoded) {
        return false;
    }
    picture.width = decoded->width;
    picture.height = decoded->height;
    picture.opaque = premultiplied ? decoded->opaque : everyAlphaIs255(decoded->pixels.data(), decoded->pixels.size());
    picture.pixels = std::move(decoded->pixels);
    return true;
}

enum class Way {
    StbImageThenPass,
    SpngThenPass,
    SpngRowByRow,
    SpngRowByRowAdlerChecked,
    SpngRowByRowFourAtATime,
    Kept,
    KeptStraightThenOpaqueCheck
};

bool decode(Way way, const std::string& bytes, Decoded& picture) {
    switch (way) {
        case Way::StbImageThenPass: return decodeWithStbImage(bytes, picture);
        case Way::SpngThenPass: return decodeWithSpng(bytes, picture, Rows::AfterTheWhole, true);
        case Way::SpngRowByRow: return decodeWithSpng(bytes, picture, Rows::EachPixel, true);
        case Way::SpngRowByRowAdlerChecked: return decodeWithSpng(bytes, picture, Rows::FourAtATime, true);
        case Way::SpngRowByRowFourAtATime: return decodeWithSpng(bytes, picture, Rows::FourAtATime, false);
        case Way::Kept: return decodeKept(bytes, picture, true);
        case Way::KeptStraightThenOpaqueCheck: return decodeKept(bytes, picture, false);
    }
    return false;
}

// The pack's pictures of one set, read once, in name order.
const std::vector<std::string>& pictureFiles(bool backgrounds) {
    static const auto read = [](bool wanted) {
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(CASEBOOK_ASSETS_DIR)) {
            const std::string name = entry.path().filename().string();
            const bool background =
                name.rfind("Hb_Background", 0) == 0 || name == "MainBG.png" || name == "Level_MapBg.png";
            if (entry.path().extension() == ".png" && background == wanted) {
                paths.push_back(entry.path());
            }
        }
        std::sort(paths.begin(), paths.end());
        std::vector<std::string> files;
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            files.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        return files;
    };
    static const std::vector<std::string> sprites = read(false);
    static const std::vector<std::string> backgroundPictures = read(true);
    return backgrounds ? backgroundPictures : sprites;
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Whether the way gives the kept decoder's pixels and opaque flag for every picture of the set
// (the opaque flag alone where it premultiplies nothing).
bool agreesWithTheKeptDecoder(Way way, const std::vector<std::string>& files) {
    for (const std::string& bytes : files) {
        Decoded tried, kept;
        if (!decode(way, bytes, tried) || !decodeKept(bytes, kept, true) || tried.opaque != kept.opaque) {
            return false;
        }
        const bool pixelsCompared = way != Way::KeptStraightThenOpaqueCheck;
        if (pixelsCompared &&
            (tried.size() < kept.size() || std::memcmp(tried.data(), kept.data(), kept.size()) != 0)) {
            return false;
        }
    }
    return true;
}

void decodeSet(benchmark::State& state, bool backgrounds, Way way) {
    const std::vector<std::string>& files = pictureFiles(backgrounds);
    if (files.empty() || !agreesWithTheKeptDecoder(way, files)) {
        state.SkipWithError("no pictures, or they decode otherwise than with the kept decoder");
        return;
    }
    std::deque<Decoded> held;
    std::size_t pixels = 0;
    long faults = 0;
    for (auto _ : state) {
        const long before = minorFaults();
        for (const std::string& bytes : files) {
            Decoded picture;
            if (!decode(way, bytes, picture)) {
                state.SkipWithError("a picture did not decode");
                return;
            }
            pixels += static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
            held.push_back(std::move(picture));
            if (held.size() > kHeld) {
                held.pop_front();
            }
        }
        faults += minorFaults() - before;
    }
    const auto pictures = static_cast<double>(state.iterations()) * static_cast<double>(files.size());
    state.counters["pictures"] = benchmark::Counter(pictures, benchmark::Counter::kIsRate);
    state.counters["Mpx"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
    state.counters["faults/picture"] = static_cast<double>(faults) / pictures;
}

void decodeLarge(benchmark::State& state, const char* extension) {
    const char* folder = std::getenv("CASEBOOK_LARGE_PICTURES");
    const std::filesystem::path file = std::filesystem::path(folder != nullptr ? folder : CASEBOOK_ASSETS_DIR "/2x") /
                                       ("Hb_Background3" + std::string(extension));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto first = engine::decode::decodePremultiplied(bytes);
    if (!first) {
        state.SkipWithError(("no picture in " + file.string()).c_str());
        return;
    }
    for (auto _ : state) {
        auto decoded = engine::decode::decodePremultiplied(bytes);
        benchmark::DoNotOptimize(decoded->pixels.data());
    }
    state.counters["Mpx"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * first->width * first->height / 1e6, benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("Large/Png", [](benchmark::State& state) {
        decodeLarge(state, ".png");
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Large/Webp", [](benchmark::State& state) {
        decodeLarge(state, ".webp");
    })->Unit(benchmark::kMillisecond);
    const std::pair<const char*, Way> ways[] = {
        {"StbImageThenPass", Way::StbImageThenPass},
        {"SpngThenPass", Way::SpngThenPass},
        {"SpngRowByRow", Way::SpngRowByRow},
        {"SpngRowByRowAdlerChecked", Way::SpngRowByRowAdlerChecked},
        {"SpngRowByRowFourAtATime", Way::SpngRowByRowFourAtATime},
        {"Kept", Way::Kept},
        {"KeptStraightThenOpaqueCheck", Way::KeptStraightThenOpaqueCheck},
    };
    for (const bool backgrounds : {true, false}) {
        for (const auto& [name, way] : ways) {
            const std::string title = std::string(backgrounds ? "Backgrounds/" : "Sprites/") + name;
            benchmark::RegisterBenchmark(title.c_str(), [backgrounds, way = way](benchmark::State& state) {
                decodeSet(state, backgrounds, way);
            })->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
