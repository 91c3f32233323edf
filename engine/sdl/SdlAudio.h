#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioBookkeeping.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
struct SDL_Thread;

namespace engine::sdl {

struct MixerLibrary;

struct AudioSettings {
    // The asset folder the sound files are read from.
    std::filesystem::path folder;
    // Mixing channels, that is effects that can sound at once.
    int channels = 16;
    // For a process that ends with its sound: the device is silenced and left for the system to
    // close when the process ends, instead of closed when the sound goes. SDL closes a device
    // only once its thread has slept through up to three buffers (the one it waits on, then two
    // for the sound to drain), a tenth of a second that leaving would otherwise wait. A process
    // that opens the sound again later must close it: false.
    bool leaveDeviceToProcessEnd = false;
};

// Sound through SDL_mixer: one looping (or once-through) music track and short effects.
//
// An effect id names one play of one sound. Each channel remembers the id of the sound it was
// last given; stopping an id halts the channel only while that channel still plays that same id,
// so an id whose sound ended, and whose channel was since given to another sound, stops nothing.
//
// Without a sound device (none present, or SDL_AUDIODRIVER=dummy, or one that will not open, or
// no SDL_mixer library) every call still works: ids are handed out, volumes kept, nothing heard.
// Until the device is open the same holds, with one difference: the music asked for last starts
// when the device opens, at the music volume set last. A host makes the sound before its engine
// (which needs it) and opens it after, so that a device that fails is reported in the engine's
// log.
//
// The mix (engine/MixLevels.h): the music and the effects each have a fixed trim under full
// scale, with the game's volumes (0..1) on top, and SDL_mixer's channel and music volumes are
// those products; the sum is mixed in float and goes through the safety clipper last (a post-mix
// function), so that no sum of sounds reaches full scale.
//
// Opening in the background (openInBackground) runs SDL's audio start, the loading of SDL_mixer
// and the device's opening on a thread of the sound's own, which then starts the waiting music;
// every other call stays on the owner's thread. A lock keeps the two apart.
class SdlAudio final : public Audio {
public:
    explicit SdlAudio(AudioSettings settings);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts SDL's audio and opens the sound device before it returns; a failure is one log line
    // and the game plays silently. open() or openInBackground() is called once.
    void open();
    // The same on a thread of the sound's own, returning at once; effects asked for before the
    // device is open are not heard.
    void openInBackground();
    // Blocks until an opening begun is over, the device open or found missing.
    void finishOpening();

    // Stops the music and every effect at once, and nothing asked for afterwards sounds: for a
    // host that is leaving.
    void silence();

    void playMusic(const std::string& file, bool loop) override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override;

    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(EffectId id) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override;

    // Whether a device opened and sound is mixed.
    bool hasDevice() const;
    // The music file playing, as asked for; empty when none plays (or none can be heard).
    std::string musicPlaying() const;
    // Whether the sound of `id` is still heard: false for unknown, stopped and ended ids.
    bool isPlaying(EffectId id) const;
    // The channel the effect was given, or -1 when it got none.
    int channelOf(EffectId id) const;

private:
    // What opening does, on whichever thread; the lock is not held.
    void openDevice();
    // The lock is held in each of these.
    void startMusic();
    Mix_Chunk* chunk(const std::string& file);
    void applyMusicVolume();
    void applyChannelVolume(int channel);
    int channelOfLocked(EffectId id) const;

    const AudioSettings settings_;
    mutable std::mutex mutex_;
    // Guarded by mutex_, as is everything below. The library, once loaded; used while open_.
    const MixerLibrary* mixer_ = nullptr;
    bool started_ = false;  // open() or openInBackground() was called
    bool open_ = false;
    bool subsystem_ = false;
    bool silenced_ = false;
    AudioBookkeeping book_;
    // The music asked for last, playing or waiting for the device; none once stopped.
    struct MusicRequest {
        std::string file;
        bool loop = false;
    };
    std::optional<MusicRequest> music_;
    Mix_Music* loadedMusic_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // null entry: could not be read
    struct Channel {
        EffectId id = 0;
        float gain = 1.0f;
    };
    std::vector<Channel> channels_;

    // The background opening, joined by finishOpening(); touched by the owner's thread only. An
    // SDL thread, so that SDL frees what it keeps for the thread when the thread ends.
    SDL_Thread* opener_ = nullptr;
};

}  // namespace engine::sdl
