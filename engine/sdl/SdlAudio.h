#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

struct AudioSettings {
    // The asset folder the sound files are read from.
    std::filesystem::path folder;
    // Mixing channels, that is effects that can sound at once.
    int channels = 16;
};

// Sound through SDL_mixer: one looping (or once-through) music track and short effects.
//
// An effect id names one play of one sound. Each channel remembers the id of the sound it was
// last given; stopping an id halts the channel only while that channel still plays that same id,
// so an id whose sound ended, and whose channel was since given to another sound, stops nothing.
//
// Without a sound device (none present, or SDL_AUDIODRIVER=dummy, or one that will not open)
// every call still works: ids are handed out, volumes kept, nothing heard. Until open() the same
// holds; a host makes the sound before its engine (which needs it) and opens it after, so that
// a device that fails is reported in the engine's log.
class SdlAudio final : public Audio {
public:
    explicit SdlAudio(AudioSettings settings);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts SDL's audio and opens the sound device, once; a failure is one log line and the game
    // plays silently.
    void open();

    void playMusic(const std::string& file, bool loop) override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }

    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(EffectId id) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // Whether a device opened and sound is mixed.
    bool hasDevice() const { return open_; }
    // Whether the sound of `id` is still heard: false for unknown, stopped and ended ids.
    bool isPlaying(EffectId id) const;
    // The channel the effect was given, or -1 when it got none.
    int channelOf(EffectId id) const;

private:
    Mix_Chunk* chunk(const std::string& file);
    void applyChannelVolume(int channel);

    AudioSettings settings_;
    bool started_ = false;  // open() was called
    bool open_ = false;
    bool subsystem_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    EffectId nextId_ = 1;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // null entry: could not be read
    struct Channel {
        EffectId id = 0;
        float gain = 1.0f;
    };
    std::vector<Channel> channels_;
};

}  // namespace engine::sdl
