#pragma once

#include <SDL.h>

#include <cstring>

namespace engine::sdl {

// An EGL entry point looked up through SDL, so that the program does not link EGL itself; null
// where the driver has none (a GLX context, say).
template <class Function>
Function eglEntry(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Whether a space-separated extension list names `name` exactly.
inline bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + length, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::sdl
