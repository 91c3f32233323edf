#pragma once

#include <dlfcn.h>

#include <cstring>
#include <initializer_list>

namespace engine::sdl {

// An entry point of a library the process has already loaded (the first of `files` found), or
// null when none is loaded or it has no such entry. `lookUp` names the library's own look-up of
// extension entry points, asked when the library does not export the name itself. The library
// is only looked for, never loaded here: whoever loaded it holds it.
inline void* loadedLibraryEntry(std::initializer_list<const char*> files, const char* name, const char* lookUp) {
    void* library = nullptr;
    for (const char* file : files) {
        if ((library = dlopen(file, RTLD_LAZY | RTLD_NOLOAD)) != nullptr) {
            break;
        }
    }
    if (library == nullptr) {
        return nullptr;
    }
    void* entry = dlsym(library, name);
    if (entry == nullptr) {
        using GetProcAddress = void* (*)(const char*);
        if (const auto lookUpEntry = reinterpret_cast<GetProcAddress>(dlsym(library, lookUp))) {
            entry = lookUpEntry(name);
        }
    }
    dlclose(library);  // this look-up's reference
    return entry;
}

// An EGL entry point of the EGL library SDL has loaded for its GL context, so that the program
// does not link EGL itself; null when SDL has loaded none (its context is GLX's, say). Not asked
// of SDL_GL_GetProcAddress: under GLX that gives a stub for any name at all, and calling an EGL
// function through it crashes.
template <class Function>
Function eglEntry(const char* name) {
    return reinterpret_cast<Function>(loadedLibraryEntry({"libEGL.so.1", "libEGL.so"}, name, "eglGetProcAddress"));
}

// A GLX entry point of the GLX library SDL has loaded for its context (the vendor-neutral
// libGLX, or an older libGL that holds GLX itself); null when it has loaded none. Whether the
// server and driver offer an extension is a separate question (glXQueryExtensionsString): GLX's
// look-up gives a pointer for names it does not know, too.
template <class Function>
Function glxEntry(const char* name) {
    return reinterpret_cast<Function>(
        loadedLibraryEntry({"libGLX.so.0", "libGL.so.1", "libGL.so"}, name, "glXGetProcAddressARB"));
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
