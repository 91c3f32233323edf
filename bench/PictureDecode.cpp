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
//   StbImageThenPass          the decoder as it was: stb_image, its pixels copied out, then a
//                             pass premultiplying pixel by pixel
//   SpngThenPass              libspng with its checks, then the same pass
//   SpngRowByRow              libspng with its checks, each row premultiplied by the same loop
//                             as soon as it is decoded
//   SpngRowByRowAdlerChecked  the kept decoder's rows and premultiplying, Adler-32 checked
//   Kept                      the engine's decodePremultiplied: rows premultiplied four pixels
//                             at a time as they are decoded, Adler-32 unchecked
//   KeptIntoReusedBuffers     the same into memory handed back when a picture is dropped and
//                             decoded into again, never fresh
//   KeptWithoutPremultiplying the same with the opaque check alone: the floor for a pack whose
//                             pictures were premultiplied when it was made

#include <benchmark/benchmark.h>
#include <spng.h>
#include <stb_image.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gl/PictureDecoder.h"

namespace {

// Pictures the picture queue holds decoded, at most, with two workers.
constexpr std::size_t kHeld = 4;

// Decoded pixels and where they came from: a vector of their own, or memory from a pool.
struct Decoded {
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::vector<std::uint8_t> pixels;
    std::unique_ptr<std::uint8_t[]> pooled;
    std::size_t pooledBytes = 0;

    const std::uint8_t* data() const { return pooled ? pooled.get() : pixels.data(); }
    std::size_t size() const { return pooled ? pooledBytes : pixels.size(); }
};

// Memory of dropped pictures, for the next pictures to decode into: the smallest piece that
// fits is taken; the smallest pieces go when more than a queue's worth are kept.
class Pool {
public:
    std::uint8_t* take(Decoded& picture, std::size_t bytes) {
        auto best = free_.end();
        for (auto it = free_.begin(); it != free_.end(); ++it) {
            if (it->second >= bytes && (best == free_.end() || it->second < best->second)) {
                best = it;
            }
        }
        if (best == free_.end()) {
            picture.pooled = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
            picture.pooledBytes = bytes;
        } else {
            picture.pooled = std::move(best->first);
            picture.pooledBytes = best->second;
            free_.erase(best);
        }
        return picture.pooled.get();
    }
    void give(Decoded& picture) {
        if (!picture.pooled) {
            return;
        }
        free_.emplace_back(std::move(picture.pooled), picture.pooledBytes);
        if (free_.size() > kHeld + 1) {
            free_.erase(std::min_element(free_.begin(), free_.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; }));
        }
    }

private:
    std::vector<std::pair<std::unique_ptr<std::uint8_t[]>, std::size_t>> free_;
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
    picture.pixels.resize(count);
    std::memcpy(picture.pixels.data(), data, count);
    stbi_image_free(data);
    picture.opaque = premultiplyPixelByPixel(picture.pixels.data(), count);
    return true;
}

enum class Rows { AfterTheWhole, EachPixel, FourAtATime, OpaqueCheckOnly };

struct SpngWay {
    Rows rows;
    bool adlerChecked;
    bool reused;
};

struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// The pack's pictures are 8-bit RGBA, not interlaced, which is all this decodes row by row.
bool decodeWithSpng(const std::string& bytes, Decoded& picture, const SpngWay& way, Pool& pool) {
    const std::unique_ptr<spng_ctx, SpngFree> context(spng_ctx_new(way.adlerChecked ? 0 : SPNG_CTX_IGNORE_ADLER32));
    spng_ihdr header{};
    std::size_t size = 0;
    if (!context || spng_set_png_buffer(context.get(), bytes.data(), bytes.size()) != 0 ||
        spng_get_ihdr(context.get(), &header) != 0 ||
        spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0 || header.interlace_method != 0) {
        return false;
    }
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.height);
    std::uint8_t* out = nullptr;
    if (way.reused) {
        out = pool.take(picture, size);
    } else {
        picture.pixels.resize(size);
        out = picture.pixels.data();
    }
    if (way.rows == Rows::AfterTheWhole) {
        if (spng_decode_image(context.get(), out, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
            return false;
        }
        picture.opaque = premultiplyPixelByPixel(out, size);
        return true;
    }
    if (spng_decode_image(context.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) !=
        0) {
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
        switch (way.rows) {
        case Rows::EachPixel:
            opaque = premultiplyPixelByPixel(line, stride) && opaque;
            break;
        case Rows::FourAtATime:
            opaque = engine::gl::premultiplyPixels(line, stride) && opaque;
            break;
        default:
            opaque = everyAlphaIs255(line, stride) && opaque;
        }
        if (result == SPNG_EOI) {
            picture.opaque = opaque;
            return true;
        }
    }
}

bool decodeKept(const std::string& bytes, Decoded& picture) {
    std::optional<engine::gl::DecodedPicture> decoded = engine::gl::decodePremultiplied(bytes);
    if (!decoded) {
        return false;
    }
    picture.width = decoded->width;
    picture.height = decoded->height;
    picture.opaque = decoded->opaque;
    picture.pixels = std::move(decoded->pixels);
    return true;
}

enum class Way {
    StbImageThenPass,
    SpngThenPass,
    SpngRowByRow,
    SpngRowByRowAdlerChecked,
    Kept,
    KeptIntoReusedBuffers,
    KeptWithoutPremultiplying
};

bool decode(Way way, const std::string& bytes, Decoded& picture, Pool& pool) {
    switch (way) {
    case Way::StbImageThenPass:
        return decodeWithStbImage(bytes, picture);
    case Way::SpngThenPass:
        return decodeWithSpng(bytes, picture, {Rows::AfterTheWhole, true, false}, pool);
    case Way::SpngRowByRow:
        return decodeWithSpng(bytes, picture, {Rows::EachPixel, true, false}, pool);
    case Way::SpngRowByRowAdlerChecked:
        return decodeWithSpng(bytes, picture, {Rows::FourAtATime, true, false}, pool);
    case Way::Kept:
        return decodeKept(bytes, picture);
    case Way::KeptIntoReusedBuffers:
        return decodeWithSpng(bytes, picture, {Rows::FourAtATime, false, true}, pool);
    case Way::KeptWithoutPremultiplying:
        return decodeWithSpng(bytes, picture, {Rows::OpaqueCheckOnly, false, true}, pool);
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
    Pool pool;
    for (const std::string& bytes : files) {
        Decoded tried, kept;
        if (!decode(way, bytes, tried, pool) || !decodeKept(bytes, kept) || tried.opaque != kept.opaque) {
            return false;
        }
        const bool pixelsCompared = way != Way::KeptWithoutPremultiplying;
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
    Pool pool;
    std::deque<Decoded> held;
    std::size_t pixels = 0;
    long faults = 0;
    for (auto _ : state) {
        const long before = minorFaults();
        for (const std::string& bytes : files) {
            Decoded picture;
            if (!decode(way, bytes, picture, pool)) {
                state.SkipWithError("a picture did not decode");
                return;
            }
            pixels += static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
            held.push_back(std::move(picture));
            if (held.size() > kHeld) {
                pool.give(held.front());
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

[[maybe_unused]] const bool registered = [] {
    const std::pair<const char*, Way> ways[] = {
        {"StbImageThenPass", Way::StbImageThenPass},
        {"SpngThenPass", Way::SpngThenPass},
        {"SpngRowByRow", Way::SpngRowByRow},
        {"SpngRowByRowAdlerChecked", Way::SpngRowByRowAdlerChecked},
        {"Kept", Way::Kept},
        {"KeptIntoReusedBuffers", Way::KeptIntoReusedBuffers},
        {"KeptWithoutPremultiplying", Way::KeptWithoutPremultiplying},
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
