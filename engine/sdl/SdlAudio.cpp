#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

int mixerVolume(float unit) { return static_cast<int>(std::lround(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(AudioSettings settings) : settings_(std::move(settings)) {}

void SdlAudio::open() {
    assert(!started_ && "SdlAudio::open: the device is opened once");
    started_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no sound device (%s); the game plays silently", SDL_GetError());
        return;
    }
    subsystem_ = true;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log("Audio: the sound device does not open (%s); the game plays silently", Mix_GetError());
        return;
    }
    open_ = true;
    const int channels = Mix_AllocateChannels(std::max(1, settings_.channels));
    channels_.assign(static_cast<std::size_t>(std::max(0, channels)), Channel{});
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_ != nullptr) {
            Mix_FreeMusic(music_);
        }
        for (auto& [file, chunk] : chunks_) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
    }
    if (subsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(0) == 0) {
            SDL_Quit();
        }
    }
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    music_ = Mix_LoadMUS((settings_.folder / file).c_str());
    if (music_ == nullptr) {
        log("Audio: cannot read the music \"%s\" (%s)", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("Audio: cannot play the music \"%s\" (%s)", file.c_str(), Mix_GetError());
    }
}

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (const auto found = chunks_.find(file); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* loaded = Mix_LoadWAV((settings_.folder / file).c_str());
    if (loaded == nullptr) {
        log("Audio: cannot read the sound \"%s\" (%s)", file.c_str(), Mix_GetError());
    }
    chunks_.emplace(file, loaded);
    return loaded;
}

EffectId SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // SDL_mixer has no pitch control: every effect plays at its own pitch.
    (void)pitch;
    const EffectId id = nextId_++;
    if (nextId_ == 0) {
        nextId_ = 1;
    }
    if (!open_) {
        return id;
    }
    Mix_Chunk* sound = chunk(file);
    if (sound == nullptr) {
        return id;
    }
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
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
    Mix_SetPanning(channel, left, right);
    return id;
}

int SdlAudio::channelOf(EffectId id) const {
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

bool SdlAudio::isPlaying(EffectId id) const {
    const int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::stopEffect(EffectId id) {
    // The channel's id moved on when it was given to another sound: then channelOf finds
    // nothing and the newer sound plays on.
    const int channel = channelOf(id);
    if (channel < 0) {
        return;
    }
    channels_[static_cast<std::size_t>(channel)].id = 0;
    Mix_HaltChannel(channel);
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        applyChannelVolume(static_cast<int>(c));
    }
}

void SdlAudio::applyChannelVolume(int channel) {
    if (open_) {
        Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[static_cast<std::size_t>(channel)].gain));
    }
}

}  // namespace engine::sdl
