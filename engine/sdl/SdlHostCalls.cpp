/*
 * Hands an address to SDL; true means only that the request was accepted, not that a page
 * appeared.
 */
#include "engine/sdl/SdlHostCalls.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine::sdl {

bool openInBrowser(const std::string& address, const char* what) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        log("host: cannot open the %s \"%s\" (%s)", what, address.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
