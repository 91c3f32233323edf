// The spoken sounds: espeak-ng says the words, then our own chain warms them and puts them in
// a small room.
//
// espeak keeps state from one utterance to the next (and cannot be started again once shut
// down), so a phrase said after others comes out a few samples different from the same phrase
// said first. Each phrase is therefore said by a fresh child process that hands the samples back
// through a pipe: every phrase comes out the same whatever was said before it, and the calling
// process never holds espeak's memory.

#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/src/SoundModel.h"

namespace assetgen::sound {

namespace {

// English with a low male variant, a touch slower than espeak's 175 words a minute and a little
// lower, with a lively enough tune to sound pleased.
constexpr const char* kVoice = "en-us+m3";
constexpr int kWordsPerMinute = 150;
constexpr int kPitch = 36;
constexpr int kPitchRange = 62;

int collect(short* wave, int count, espeak_EVENT* events) {
    if (wave != nullptr && count > 0 && events != nullptr) {
        auto* samples = static_cast<std::vector<short>*>(events->user_data);
        samples->insert(samples->end(), wave, wave + count);
    }
    return 0;  // carry on
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t wrote = ::write(fd, bytes, size);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// In the child: says the words and writes the sample rate, then the samples, into `fd`.
// Returns the child's exit status.
int sayInto(int fd, const std::string& words) {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0 || espeak_SetVoiceByName(kVoice) != EE_OK) {
        return 2;
    }
    espeak_SetSynthCallback(collect);
    espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, kPitch, 0);
    espeak_SetParameter(espeakRANGE, kPitchRange, 0);
    std::vector<short> samples;
    if (espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples) !=
            EE_OK ||
        espeak_Synchronize() != EE_OK) {
        return 3;
    }
    const bool sent = writeAll(fd, &rate, sizeof rate) && writeAll(fd, samples.data(), samples.size() * sizeof(short));
    return sent ? 0 : 4;
}

struct Said {
    int sampleRate = 0;
    std::vector<short> samples;
};

Said say(std::string_view text) {
    const std::string words(text);
    int ends[2];
    if (::pipe(ends) != 0) {
        throw std::runtime_error("no pipe for espeak-ng");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw std::runtime_error("could not start a process for espeak-ng");
    }
    if (child == 0) {
        ::close(ends[0]);
        int status = 1;
        try {
            status = sayInto(ends[1], words);
        } catch (...) {
        }
        // No exit handlers: they belong to the parent.
        ::_exit(status);
    }
    ::close(ends[1]);
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.size() < sizeof(int)) {
        throw std::runtime_error("espeak-ng could not say \"" + words + "\" (is its voice data installed?)");
    }
    Said said;
    bytes.copy(reinterpret_cast<char*>(&said.sampleRate), sizeof(int));
    said.samples.resize((bytes.size() - sizeof(int)) / sizeof(short));
    bytes.copy(reinterpret_cast<char*>(said.samples.data()), said.samples.size() * sizeof(short), sizeof(int));
    if (said.sampleRate <= 0 || said.samples.empty()) {
        throw std::runtime_error("espeak-ng said nothing for \"" + words + "\"");
    }
    return said;
}

}  // namespace

Pcm spokenPhrase(std::string_view text) {
    const Said said = say(text);
    const int rate = said.sampleRate;
    Track track(rate, said.samples.size(), false);
    for (std::size_t i = 0; i < said.samples.size(); ++i) {
        track.samples()[i] = said.samples[i] / 32768.0;
    }
    // Rumble off, the chest warmed, the buzzy top of the synthetic voice softened.
    struct Warmth {
        Biquad rumble;
        Biquad chest;
        Biquad edge;
        Biquad top;
        double process(double x) { return top.process(edge.process(chest.process(rumble.process(x)))); }
    } warmth{Biquad::highPass(90.0, 0.707, rate), Biquad::peak(260.0, 0.9, 3.0, rate),
             Biquad::peak(3200.0, 1.2, -3.0, rate), Biquad::lowPass(6000.0, 0.707, rate)};
    filterTrack(track, warmth, 0.0);
    addReverb(track, Reverb(rate, 0.45, 0.55, 0.55), 0.22);
    Pcm pcm = finish(track, -3.0);
    trimQuietEnds(pcm, -42.0, 0.03);
    return pcm;
}

}  // namespace assetgen::sound
