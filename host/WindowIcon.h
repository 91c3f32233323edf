#pragma once

#include "engine/sdl/RgbaSurface.h"

namespace engine {
class AssetFiles;
}

namespace host {

// The window's icon, the pack's app::kWindowIconFile decoded with straight alpha, as an SDL
// surface for SdlWindow::setIcon. Null, after one log line, when the pack has no such file or
// it is no picture: the window then keeps the system's own icon.
engine::sdl::SurfacePtr windowIcon(const engine::AssetFiles& assets);

}  // namespace host
