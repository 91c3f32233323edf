#pragma once

#include <dlfcn.h>

namespace bench {

// Which window-system binding holds the current GL context, "EGL" or "GLX" ("unknown" when
// neither library is loaded or neither has a current context): asked of the libraries already
// loaded, never loading one.
inline const char* currentGlBinding() {
    struct Binding {
        const char* name;
        const char* library;
        const char* current;
    };
    const Binding bindings[] = {{"EGL", "libEGL.so.1", "eglGetCurrentContext"},
                                {"GLX", "libGLX.so.0", "glXGetCurrentContext"},
                                {"GLX", "libGL.so.1", "glXGetCurrentContext"}};
    for (const Binding& binding : bindings) {
        void* library = dlopen(binding.library, RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr) {
            continue;
        }
        using Current = void* (*)();
        const auto current = reinterpret_cast<Current>(dlsym(library, binding.current));
        const bool holds = current != nullptr && current() != nullptr;
        dlclose(library);
        if (holds) {
            return binding.name;
        }
    }
    return "unknown";
}

}  // namespace bench
