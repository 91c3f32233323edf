/*
 * Opens the mixer library at run time and fills one table with the addresses of its functions. The
 * first call to load() runs loadOnce() and keeps the outcome, good or bad, in a static that later
 * calls only read. A failed attempt is therefore not repeated, and later callers get the same
 * reason.
 */
#include "engine/sdl/MixerLibrary.h"

#include <SDL.h>

namespace engine::sdl {
namespace {

struct Loaded {
    MixerLibrary library;
    bool ok = false;
    std::string error;
};

template <class Function>
bool find(void* handle, const char* name, Function& function, std::string& error) {
    // The pointer type comes from the table's field, so the signature is the one SDL_mixer's
    // header declares.
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    // Keeps the first missing name; a later failure does not overwrite it.
    if (function == nullptr && error.empty()) {
        error = std::string(kMixerLibraryName) + " has no " + name;
    }
    return function != nullptr;
}

Loaded loadOnce() {
    Loaded loaded;
    // Never unloaded: the sound device may be left open until the process ends, its thread
    // still in the library's mixing code.
    void* handle = SDL_LoadObject(kMixerLibraryName);
    if (handle == nullptr) {
        loaded.error = SDL_GetError();
        return loaded;
    }
    MixerLibrary& m = loaded.library;
    std::string& e = loaded.error;
    // The chain stops at the first function not found, leaving the later fields null; load() then
    // returns null, so no caller sees a half-filled table.
    loaded.ok = find(handle, "Mix_Init", m.init, e) && find(handle, "Mix_Quit", m.quit, e) &&
                find(handle, "Mix_OpenAudio", m.openAudio, e) && find(handle, "Mix_CloseAudio", m.closeAudio, e) &&
                find(handle, "Mix_AllocateChannels", m.allocateChannels, e) &&
                find(handle, "Mix_LoadMUS", m.loadMusic, e) && find(handle, "Mix_FreeMusic", m.freeMusic, e) &&
                find(handle, "Mix_PlayMusic", m.playMusic, e) && find(handle, "Mix_HaltMusic", m.haltMusic, e) &&
                find(handle, "Mix_VolumeMusic", m.volumeMusic, e) &&
                find(handle, "Mix_PlayingMusic", m.playingMusic, e) && find(handle, "Mix_LoadWAV", m.loadWav, e) &&
                find(handle, "Mix_FreeChunk", m.freeChunk, e) && find(handle, "Mix_PlayChannel", m.playChannel, e) &&
                find(handle, "Mix_HaltChannel", m.haltChannel, e) && find(handle, "Mix_Playing", m.playing, e) &&
                find(handle, "Mix_Volume", m.volume, e) && find(handle, "Mix_SetPanning", m.setPanning, e) &&
                find(handle, "Mix_SetPostMix", m.setPostMix, e) && find(handle, "Mix_QuerySpec", m.queryOutput, e);
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    // The language runs this initialiser once even when several threads arrive together; the
    // others wait for it.
    static const Loaded loaded = loadOnce();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace engine::sdl
