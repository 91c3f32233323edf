#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Log.h"
#include "engine/MixLevels.h"
#include "engine/sdl/MixerLibrary.h"

namespace engine::sdl {
namespace {

int mixerVolume(float unit) { return static_cast<int>(std::lround(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Sample frames a mixing buffer holds: 46 ms at SDL_mixer's 44.1 kHz.
constexpr int kBufferFrames = 2048;

// The mix is made in 32-bit float, where SDL sums without clipping, so that the last step sees
// the true sum; SDL converts it to whatever the device takes.
constexpr Uint16 kMixFormat = AUDIO_F32SYS;

// SDL_mixer's last step on each mixed buffer, on the mixer's thread: the safety clipper.
void clipMix(void*, Uint8* stream, int bytes) {
    float* samples = reinterpret_cast<float*>(stream);
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(float);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = softClip(samples[i]);
    }
}

}  // namespace

SdlAudio::SdlAudio(AudioSettings settings) : settings_(std::move(settings)) {}

void SdlAudio::open() {
    {
        const std::lock_guard lock(mutex_);
        assert(!started_ && "SdlAudio::open: the device is opened once");
        started_ = true;
    }
    openDevice();
}

void SdlAudio::openInBackground() {
    {
        const std::lock_guard lock(mutex_);
        assert(!started_ && "SdlAudio::openInBackground: the device is opened once");
        started_ = true;
    }
    auto run = [](void* audio) {
        static_cast<SdlAudio*>(audio)->openDevice();
        return 0;
    };
    opener_ = SDL_CreateThread(run, "casebook:sound", this);
    if (opener_ == nullptr) {
        openDevice();  // no thread to be had: in the call, then
    }
}

void SdlAudio::finishOpening() {
    if (opener_ != nullptr) {
        SDL_WaitThread(opener_, nullptr);
        opener_ = nullptr;
    }
}

void SdlAudio::openDevice() {
    // SDL's audio start, the library's loading and the device's opening touch nothing of ours:
    // they run unlocked, so that the owner's calls go on meanwhile.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no sound device (%s); the game plays silently", SDL_GetError());
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        subsystem_ = true;
    }
    std::string error;
    const MixerLibrary* mixer = MixerLibrary::load(error);
    if (mixer == nullptr) {
        log("Audio: no SDL_mixer (%s); the game plays silently", error.c_str());
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        mixer_ = mixer;
    }
    mixer->init(MIX_INIT_MP3);
    if (mixer->openAudio(MIX_DEFAULT_FREQUENCY, kMixFormat, 2, kBufferFrames) != 0) {
        log("Audio: the sound device does not open (%s); the game plays silently", SDL_GetError());
        return;
    }
    // Mix_OpenAudio lets the rate and the channels change, never the format; checked all the same,
    // since the clipper reads floats.
    int frequency = 0, outputs = 0;
    Uint16 format = 0;
    if (mixer->queryOutput(&frequency, &format, &outputs) != 0 && format == kMixFormat) {
        mixer->setPostMix(clipMix, nullptr);
    } else {
        log("Audio: the mix is not in float (format 0x%x); it plays without its clipper", format);
    }
    const int channels = mixer->allocateChannels(std::max(1, settings_.channels));

    const std::lock_guard lock(mutex_);
    open_ = true;
    channels_.assign(static_cast<std::size_t>(std::max(0, channels)), Channel{});
    applyMusicVolume();
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        applyChannelVolume(static_cast<int>(c));
    }
    if (music_ && !silenced_) {
        startMusic();
    }
}

SdlAudio::~SdlAudio() {
    finishOpening();
    silence();
    const std::lock_guard lock(mutex_);
    if (open_) {
        if (loadedMusic_ != nullptr) {
            mixer_->freeMusic(loadedMusic_);
        }
        for (auto& [file, chunk] : chunks_) {
            if (chunk != nullptr) {
                mixer_->freeChunk(chunk);
            }
        }
        if (settings_.leaveDeviceToProcessEnd) {
            // Silent now; SDL's audio and the device stay up until the process ends.
            return;
        }
        mixer_->setPostMix(nullptr, nullptr);
        mixer_->closeAudio();
    }
    if (subsystem_) {
        if (mixer_ != nullptr) {
            mixer_->quit();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(0) == 0) {
            SDL_Quit();
        }
    }
}

void SdlAudio::silence() {
    const std::lock_guard lock(mutex_);
    silenced_ = true;
    music_.reset();
    if (open_) {
        mixer_->haltChannel(-1);
        mixer_->haltMusic();
        for (Channel& channel : channels_) {
            channel.id = 0;
        }
    }
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    const std::lock_guard lock(mutex_);
    if (silenced_) {
        return;
    }
    music_ = MusicRequest{file, loop};
    if (open_) {
        startMusic();
    }
}

void SdlAudio::startMusic() {
    mixer_->haltMusic();
    if (loadedMusic_ != nullptr) {
        mixer_->freeMusic(loadedMusic_);
        loadedMusic_ = nullptr;
    }
    const MusicRequest& asked = *music_;
    loadedMusic_ = mixer_->loadMusic((settings_.folder / asked.file).c_str());
    if (loadedMusic_ == nullptr) {
        log("Audio: cannot read the music \"%s\" (%s)", asked.file.c_str(), SDL_GetError());
        music_.reset();
        return;
    }
    applyMusicVolume();
    if (mixer_->playMusic(loadedMusic_, asked.loop ? -1 : 1) != 0) {
        log("Audio: cannot play the music \"%s\" (%s)", asked.file.c_str(), SDL_GetError());
        music_.reset();
    }
}

void SdlAudio::setMusicVolume(float volume) {
    const std::lock_guard lock(mutex_);
    book_.setMusicVolume(volume);
    applyMusicVolume();
}

float SdlAudio::musicVolume() const {
    const std::lock_guard lock(mutex_);
    return book_.musicVolume();
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (const auto found = chunks_.find(file); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* loaded = mixer_->loadWav((settings_.folder / file).c_str());
    if (loaded == nullptr) {
        log("Audio: cannot read the sound \"%s\" (%s)", file.c_str(), SDL_GetError());
    }
    chunks_.emplace(file, loaded);
    return loaded;
}

EffectId SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // SDL_mixer has no pitch control: every effect plays at its own pitch.
    (void)pitch;
    const std::lock_guard lock(mutex_);
    const EffectId id = book_.nextEffect();
    if (!open_ || silenced_) {
        return id;
    }
    Mix_Chunk* sound = chunk(file);
    if (sound == nullptr) {
        return id;
    }
    const int channel = mixer_->playChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) {
        // Every channel busy: this effect is not heard, and its id names nothing.
        return id;
    }
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    slot.id = id;
    slot.gain = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    // Pan -1 (left) .. 1 (right); both sides full at the centre.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    mixer_->setPanning(channel, left, right);
    return id;
}

int SdlAudio::channelOfLocked(EffectId id) const {
    if (id == 0) {
        return -1;
    }
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        if (channels_[c].id == id) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

int SdlAudio::channelOf(EffectId id) const {
    const std::lock_guard lock(mutex_);
    return channelOfLocked(id);
}

bool SdlAudio::isPlaying(EffectId id) const {
    const std::lock_guard lock(mutex_);
    const int channel = channelOfLocked(id);
    return channel >= 0 && mixer_->playing(channel) != 0;
}

bool SdlAudio::hasDevice() const {
    const std::lock_guard lock(mutex_);
    return open_;
}

std::string SdlAudio::musicPlaying() const {
    const std::lock_guard lock(mutex_);
    return open_ && music_ && mixer_->playingMusic() != 0 ? music_->file : std::string();
}

void SdlAudio::stopEffect(EffectId id) {
    // The channel's id moved on when it was given to another sound: then channelOf finds
    // nothing and the newer sound plays on.
    const std::lock_guard lock(mutex_);
    const int channel = channelOfLocked(id);
    if (channel < 0) {
        return;
    }
    channels_[static_cast<std::size_t>(channel)].id = 0;
    mixer_->haltChannel(channel);
}

void SdlAudio::setEffectsVolume(float volume) {
    const std::lock_guard lock(mutex_);
    book_.setEffectsVolume(volume);
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        applyChannelVolume(static_cast<int>(c));
    }
}

float SdlAudio::effectsVolume() const {
    const std::lock_guard lock(mutex_);
    return book_.effectsVolume();
}

void SdlAudio::applyMusicVolume() {
    if (open_) {
        mixer_->volumeMusic(mixerVolume(book_.musicVolume() * kMusicBusGain));
    }
}

void SdlAudio::applyChannelVolume(int channel) {
    if (open_) {
        const float gain = channels_[static_cast<std::size_t>(channel)].gain;
        mixer_->volume(channel, mixerVolume(book_.effectsVolume() * gain * kEffectsBusGain));
    }
}

}  // namespace engine::sdl
