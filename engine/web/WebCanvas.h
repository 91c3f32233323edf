#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/SurfaceAttributes.h"

namespace engine::web {

// The page's canvas and its WebGL 1 context. The page's style gives the canvas the largest 4:3
// box the window holds, centred with bars at the sides or top; the canvas keeps a drawing buffer
// of that box's size in device pixels (devicePixelRatio), so the picture is sharp on high-density
// screens, and follows it through resizes and turns of the phone.
class WebCanvas {
public:
    // Makes the WebGL context on the canvas `selector` ("#canvas") with the game's surface
    // attributes, and makes it current. Nothing, with the reason, when the browser gives none.
    static std::unique_ptr<WebCanvas> open(const std::string& selector, const SurfaceAttributes& surface,
                                           std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The WebGL attributes asked for the game's surface attributes.
    static EmscriptenWebGLContextAttributes contextAttributes(const SurfaceAttributes& surface);

    // Sizes the drawing buffer to the canvas box as it is now; true when the size changed.
    bool fit();
    // The drawing buffer in pixels: the engine's frame.
    Size pixels() const { return pixels_; }
    // A point given in CSS pixels from the canvas's top left corner, in drawing-buffer pixels.
    Point toPixels(double cssX, double cssY) const;
    // A point given in CSS pixels from the page's viewport (an event's client position), in
    // drawing-buffer pixels.
    Point clientToPixels(double clientX, double clientY) const;

    const std::string& selector() const { return selector_; }

private:
    WebCanvas(std::string selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    Size css_;
    Size pixels_;
};

}  // namespace engine::web
