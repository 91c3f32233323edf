#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

// SDL_mixer's entry points, looked up when the sound first opens instead of linked into the
// program. The library links a score of codec and sound-server libraries of its own; linked,
// every one of them is mapped and relocated before main, on the way to the first frame, for
// sound that is first heard later.
//
// The header is only included, for the functions' types; Mix_GetError is SDL_GetError.
struct MixerLibrary {
    // The process's one copy, loaded by the first call and kept until the process ends; null
    // when the library or one of its functions cannot be found, with the reason in `error`. Any
    // thread may call it, at any time.
    static const MixerLibrary* load(std::string& error);

    decltype(&::Mix_Init) init = nullptr;
    decltype(&::Mix_Quit) quit = nullptr;
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_LoadMUS) loadMusic = nullptr;
    decltype(&::Mix_FreeMusic) freeMusic = nullptr;
    decltype(&::Mix_PlayMusic) playMusic = nullptr;
    decltype(&::Mix_HaltMusic) haltMusic = nullptr;
    decltype(&::Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&::Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&::Mix_LoadWAV) loadWav = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_PlayChannel) playChannel = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    decltype(&::Mix_SetPanning) setPanning = nullptr;
    decltype(&::Mix_SetPostMix) setPostMix = nullptr;
    decltype(&::Mix_QuerySpec) queryOutput = nullptr;
};

// The library's name as the system's loader knows it: SDL_mixer 2's on Linux.
inline constexpr const char* kMixerLibraryName = "libSDL2_mixer-2.0.so.0";

}  // namespace engine::sdl
