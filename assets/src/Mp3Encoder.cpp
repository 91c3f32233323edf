#include "assets/src/Mp3Encoder.h"

#include <lame/lame.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

Lame openEncoder(int sampleRate, int kilobitsPerSecond) {
    Lame lame(lame_init());
    if (!lame) {
        throw std::runtime_error("lame_init failed");
    }
    lame_global_flags* gf = lame.get();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, sampleRate);
    lame_set_out_samplerate(gf, sampleRate);
    lame_set_brate(gf, kilobitsPerSecond);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 5);
    lame_set_write_id3tag_automatic(gf, 0);
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        throw std::runtime_error("lame refused the encoder settings");
    }
    return lame;
}

void check(int produced, const char* step) {
    if (produced < 0) {
        throw std::runtime_error(std::string("lame failed in ") + step + " (" + std::to_string(produced) + ")");
    }
}

}  // namespace

std::string encodeMp3(std::span<const float> samples, int sampleRate, int kilobitsPerSecond) {
    if (samples.size() > static_cast<std::size_t>(INT_MAX / 2)) {
        throw std::runtime_error("sound too long to encode in one call");
    }
    const Lame lame = openEncoder(sampleRate, kilobitsPerSecond);
    const int count = static_cast<int>(samples.size());
    // lame's own bound for one call's output, plus room for the flush.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(count) * 5u / 4u + 7200u + 8192u);
    const int bufferSize = static_cast<int>(buffer.size());

    std::string mp3;
    // For a mono stream lame reads only the first channel.
    const int encoded =
        lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), count, buffer.data(), bufferSize);
    check(encoded, "lame_encode_buffer_ieee_float");
    mp3.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(encoded));
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), bufferSize);
    check(flushed, "lame_encode_flush");
    mp3.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(flushed));

    // lame left the stream's first frame blank for this info frame, now that it knows the totals.
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    // lame leaves it out when the frames are too small to hold it (low rates at 22.05 kHz).
    if (tagSize == 0) {
        throw std::runtime_error("lame wrote no info frame: raise the bitrate");
    }
    if (tagSize > mp3.size()) {
        throw std::runtime_error("lame's info frame does not fit the stream");
    }
    mp3.replace(0, tagSize, reinterpret_cast<const char*>(buffer.data()), tagSize);
    return mp3;
}

}  // namespace assetgen
