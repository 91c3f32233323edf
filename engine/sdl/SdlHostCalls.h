#pragma once

#include <string>

namespace engine::sdl {

// Opens an address in the desktop's browser (SDL_OpenURL); false, after one log line naming the
// `what` setting, when it cannot.
bool openInBrowser(const std::string& address, const char* what);

}  // namespace engine::sdl
