// casebook_fuzz_seeds PACK OUT: writes the fuzzers' binary seed inputs, the pictures and fonts
// that the build makes rather than the repository keeps, into OUT/<target>/ (tools/fuzz.sh runs
// it before the fuzzers). From the asset pack in PACK: some of its pictures whole, the headers of
// others, and its font with a line to draw after it; written here: small PNGs of every colour
// type, bit depth, row filter, interlacing and chunk layout, PNG headers cut short or of no or
// the widest size, and the inputs the fuzzers once found a fault with; WebPs, lossy, lossy with
// alpha and lossless, encoded from pack pictures (and the pack's own 2x WebPs where it has them),
// and WebP containers of each chunk kind written by hand. The text seeds (saves,
// scripts, command lines, particle files) stay committed in tests/fuzz/corpus/<target>/.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/decode/PictureDecoder.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WebpWriter.h"

namespace {

namespace fs = std::filesystem;
using namespace tests::png;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string bytes(std::initializer_list<unsigned char> list) { return {list.begin(), list.end()}; }

// Small PNGs, each decoding to pixels, for both the decoder and the header readers.
std::vector<std::pair<std::string, std::string>> handMadePngs() {
    PngPicture rgb = varied(5, 4, 8, kRgb);
    const auto& first = rgb.at(0, 0);
    return {
        {"grey1.png", encodePng(varied(9, 5, 1, kGrey))},
        {"grey8.png", encodePng(varied(7, 4, 8, kGrey))},
        {"grey-alpha8.png", encodePng(varied(6, 4, 8, kGreyAlpha))},
        {"rgb8.png", encodePng(rgb)},
        {"rgb8-trns.png", encodePng(withTransparency(rgb, {first[0], first[1], first[2]}))},
        {"palette-trns.png", encodePng(palette(4, true))},
        {"rgba16.png", encodePng(varied(4, 3, 16, kRgbAlpha))},
        {"rgba8-opaque.png", encodePng(opaqueRgba(6, 4))},
        {"rgba8-filters.png", encodePng(varied(12, 10, 8, kRgbAlpha))},
        {"rgba8-interlaced.png", encodePng(interlaced(varied(9, 9, 8, kRgbAlpha)))},
        {"rgba8-three-idat.png", encodePng(varied(10, 8, 8, kRgbAlpha), inChunks(3))},
    };
}

const std::string kSignatureAndHeaderChunk =
    bytes({0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52});

// WebPs: pack pictures encoded each way, the pack's own where it has them, and containers by hand.
void writeWebpSeeds(const fs::path& pack, const fs::path& out) {
    namespace webp = tests::webp;
    const fs::path target = out / "webp";
    for (const char* name : {"ParticleGlow.png", "hintdummy.png", "ParticleStar.png"}) {
        const auto picture = engine::decode::decodePicture(readFile(pack / name));
        if (!picture) {
            throw std::runtime_error(std::string("cannot decode ") + name);
        }
        const std::string stem = fs::path(name).stem().string();
        const std::uint8_t* rgba = picture->pixels.data();
        const std::string lossless = webp::encodeLossless(rgba, picture->width, picture->height);
        const std::string lossy = webp::encodeLossy(rgba, picture->width, picture->height, 80.0f);
        writeFile(target / ("pack-" + stem + "-lossless.webp"), lossless);
        writeFile(target / ("pack-" + stem + "-lossy.webp"), lossy);
        writeFile(out / "picture" / ("pack-" + stem + ".webp"), lossy);
        writeFile(out / "png-header" / ("pack-" + stem + ".webp"), lossless);
    }
    // An opaque picture, lossy without alpha: a frame chunk alone.
    std::vector<std::uint8_t> opaque(24u * 16u * 4u, 255);
    for (std::size_t i = 0; i < opaque.size(); i += 4) {
        opaque[i] = static_cast<std::uint8_t>(i * 7);
    }
    writeFile(target / "opaque-lossy.webp", webp::encodeLossy(opaque.data(), 24, 16, 85.0f));
    if (fs::is_directory(pack / "2x")) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(pack / "2x")) {
            if (entry.path().extension() == ".webp" && entry.file_size() < 64 * 1024) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        files.resize(std::min<std::size_t>(files.size(), 4));
        for (const fs::path& file : files) {
            writeFile(target / ("pack-2x-" + file.filename().string()), readFile(file));
        }
    }
    writeFile(target / "vp8-header.webp", webp::riff(webp::chunk("VP8 ", webp::vp8Payload(300, 200, 40))));
    writeFile(target / "vp8l-header.webp", webp::riff(webp::chunk("VP8L", webp::vp8lPayload(300, 200, true, 40))));
    writeFile(target / "vp8x-chunks.webp",
              webp::riff(webp::chunk("VP8X", webp::vp8xPayload(webp::kAlphaFlag, 30, 20)) +
                         webp::chunk("ICCP", std::string(13, 'i')) + webp::chunk("ALPH", std::string(9, 'a')) +
                         webp::chunk("VP8L", webp::vp8lPayload(30, 20, true, 20))));
    writeFile(
        target / "animated.webp",
        webp::riff(webp::chunk("VP8X", webp::vp8xPayload(webp::kAnimationFlag, 8, 8)) +
                   webp::chunk("ANIM", std::string(6, '\0')) +
                   webp::chunk("ANMF", std::string(16, '\0') + webp::chunk("VP8L", webp::vp8lPayload(8, 8, false)))));
    // The input the webp and picture fuzzers found a fault with: a RIFF size that ends the file
    // inside its VP8X chunk, which the walk over the chunks read past.
    writeFile(target / "riff-ends-inside-vp8x.webp",
              bytes({0x52, 0x49, 0x46, 0x46, 0x0d, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56,
                     0x50, 0x38, 0x58, 0x0a, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x3f, 0x00,
                     0x00, 0x3f, 0x4c, 0x50, 0x48, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00}));
    writeFile(target / "too-large.webp", webp::riff(webp::chunk("VP8L", webp::vp8lPayload(3000, 10, false, 64))));
}

void writeSeeds(const fs::path& pack, const fs::path& out) {
    const fs::path picture = out / "picture";
    const fs::path header = out / "png-header";
    const fs::path font = out / "font";
    for (const auto& [name, png] : handMadePngs()) {
        writeFile(picture / name, png);
        writeFile(header / name, png);
    }
    for (const char* name : {"ParticleGlow.png", "ParticleSpark.png", "ParticleStar.png", "hintdummy.png"}) {
        const std::string whole = readFile(pack / name);
        writeFile(picture / ("pack-" + std::string(name)), whole);
        writeFile(header / ("pack-" + std::string(name)), whole);
    }
    // Headers alone: what a sprite's size is read from.
    for (const char* name : {"Casebook-icon.png", "Hb_MEnu.png", "Level_MapBg.png"}) {
        writeFile(header / ("pack-header-" + std::string(name)), readFile(pack / name).substr(0, 41));
    }
    writeFile(header / "short.png", kSignatureAndHeaderChunk + bytes({0x00, 0x00, 0x01}));
    writeFile(header / "widest.png",
              kSignatureAndHeaderChunk + bytes({0x7f, 0xff, 0xff, 0xff, 0x80, 0x00, 0x00, 0x00}));
    writeFile(header / "zero-width.png",
              kSignatureAndHeaderChunk + bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10}));

    // Inputs the picture fuzzer found faults with: a picture of 0 x 0 pixels ("P6"), a JPEG whose
    // Huffman table overran stb_image's, a TGA of 27 bytes declaring 35291 x 1616 pixels.
    writeFile(picture / "zero-size.pnm", "P6");
    writeFile(picture / "jpeg-huffman-overflow.jpg", bytes({0xff, 0xd8, 0xff, 0xc4, 0x01, 0x3f, 0x00, 0x7d, 0xc1}));
    writeFile(picture / "tga-absurd-size.tga",
              bytes({0x02, 0x00, 0x02, 0x51, 0x00, 0x00, 0x00, 0x00, 0x00, 0x41, 0x4d, 0x41, 0xdb, 0x89,
                     0x50, 0x06, 0x0f, 0x82, 0x41, 0x4d, 0x41, 0xdb, 0x89, 0x50, 0x06, 0x0f, 0x82}));

    writeWebpSeeds(pack, out);

    // The font fuzzer's input: the font's bytes, a line to draw, then three bytes that choose the
    // pixels per point, the size and the line's length (tests/fuzz/FontFuzzer.cpp).
    const std::string packFont = readFile(pack / "Marker Felt.ttf");
    writeFile(font / "pack-font-case.bin", packFont + "Case 12/21" + bytes({0x01, 0x1c, 0x0a}));
    writeFile(font / "pack-font-digits.bin", packFont + "0123456789:%" + bytes({0x04, 0x3c, 0x0c}));
    writeFile(font / "pack-font-latin1.bin",
              packFont + bytes({0xe9, 0xfc, 0x20, 0x7e, 0x41, 0x56, 0x41}) + bytes({0x00, 0x06, 0x07}));
    // Cut to 2 KB: the old TrueType reader read past its end.
    writeFile(font / "pack-font-cut.bin", packFont.substr(0, 2048) + "Ab" + bytes({0x01, 0x14, 0x02}));
    // A TrueType version number and an empty table directory.
    writeFile(font / "not-a-font.bin",
              bytes({0x00, 0x01, 0x00, 0x00}) + std::string(28, '\0') + bytes({0x78, 0x01, 0x0a, 0x01}));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: casebook_fuzz_seeds PACK OUT\n");
        return 2;
    }
    try {
        writeSeeds(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "casebook_fuzz_seeds: %s\n", error.what());
        return 1;
    }
}
