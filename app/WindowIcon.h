#pragma once

// The pack's picture a desktop window shows as its icon: drawn by the asset generator beside the
// rest of the pack, read by the desktop host. Header-only, like Layout.h, for the generator.

namespace app {

inline constexpr const char* kWindowIconFile = "Casebook-icon.png";
// Its side in pixels: what window managers show in a title bar and a task switcher, scaled down.
inline constexpr int kWindowIconSide = 256;

}  // namespace app
