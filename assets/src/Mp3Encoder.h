#pragma once

#include <span>
#include <string>

namespace assetgen {

// Encodes mono samples (-1..1) as a constant-bitrate MP3 stream: an info frame that carries the
// encoder delay and padding, so players can loop it without a gap, then the audio frames.
// No ID3 tags. Throws std::runtime_error when the encoder refuses.
std::string encodeMp3(std::span<const float> samples, int sampleRate, int kilobitsPerSecond);

}  // namespace assetgen
