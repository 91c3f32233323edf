/*
 * Turns the pack's icon file into an SDL surface by reading it, decoding it and handing over its
 * pixels; a step that fails logs its reason and the result is null.
 */
#include "host/WindowIcon.h"

#include <optional>
#include <string>

#include "app/WindowIcon.h"
#include "engine/AssetFiles.h"
#include "engine/Log.h"
#include "engine/decode/PictureDecoder.h"

namespace host {

engine::sdl::SurfacePtr windowIcon(const engine::AssetFiles& assets) {
    const std::optional<std::string> bytes = assets.read(app::kWindowIconFile);
    if (!bytes) {
        engine::log("host: no window icon: the pack has no %s", app::kWindowIconFile);
        return nullptr;
    }
    const std::optional<engine::decode::DecodedPicture> picture = engine::decode::decodePicture(*bytes);
    if (!picture) {
        engine::log("host: no window icon: %s is no picture", app::kWindowIconFile);
        return nullptr;
    }
    std::string error;
    engine::sdl::SurfacePtr surface = engine::sdl::rgbaSurface(picture->width, picture->height, picture->pixels.data(),
                                                               picture->pixels.size(), error);
    // `surface` is already null here, so after the log line the ordinary return below gives the
    // caller the same answer as the two early ones.
    if (!surface) {
        engine::log("host: no window icon: %s", error.c_str());
    }
    return surface;
}

}  // namespace host
