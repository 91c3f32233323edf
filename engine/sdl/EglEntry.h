#pragma once

#include <dlfcn.h>

#include <cstring>

namespace engine::sdl {

// An EGL entry point of the EGL library SDL has loaded for its GL context, so that the program
// does not link EGL itself; null when SDL has loaded none (its context is GLX's, say). Not asked
// of SDL_GL_GetProcAddress: under GLX that gives a stub for any name at all, and calling an EGL
// function through it crashes. The library is only looked for, never loaded here.
template <class Function>
Function eglEntry(const char* name) {
    void* library = nullptr;
    for (const char* file : {"libEGL.so.1", "libEGL.so"}) {
        if ((library = dlopen(file, RTLD_LAZY | RTLD_NOLOAD)) != nullptr) {
            break;
        }
    }
    if (library == nullptr) {
        return nullptr;
    }
    void* entry = dlsym(library, name);
    if (entry == nullptr) {
        // An extension's entry point (eglCreateSyncKHR) may come through eglGetProcAddress alone.
        using GetProcAddress = void* (*)(const char*);
        if (const auto lookUp = reinterpret_cast<GetProcAddress>(dlsym(library, "eglGetProcAddress"))) {
            entry = lookUp(name);
        }
    }
    // SDL holds the library for as long as its context lives; this look-up's reference goes.
    dlclose(library);
    return reinterpret_cast<Function>(entry);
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
