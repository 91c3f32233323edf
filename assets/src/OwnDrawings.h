#pragma once

#include <cairo.h>

#include <string_view>

namespace assetgen {

// Our own drawings of things a scene may hold, by name ("key", "magnifier", "teapot", ...), for
// what the clip-art library has no good drawing of. Each is drawn in its own colours, outlined,
// in a box of about 100 x 100 units; the catalogue's lists name them as "ours:NAME".
//
// Draws the named thing with `cr`, leaving its state as it found it; false when no drawing has
// that name.
bool drawOwn(std::string_view name, cairo_t* cr);

}  // namespace assetgen
