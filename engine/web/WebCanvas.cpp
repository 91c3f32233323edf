#include "engine/web/WebCanvas.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// clang-format off
// The canvas's top left corner in the viewport, in CSS pixels.
EM_JS(void, casebook_canvas_origin, (const char* selector, double* left, double* top), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const box = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[left >> 3] = box.left;
    HEAPF64[top >> 3] = box.top;
});
// clang-format on

namespace engine::web {

namespace {

struct CanvasBox {
    Size css;
    Size pixels;
};

CanvasBox measure(const std::string& selector) {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size(selector.c_str(), &width, &height);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
    // At least one pixel each way, so that a canvas laid out at nothing still has a frame.
    const auto device = [ratio](double css) { return std::max(1.0, std::round(css * ratio)); };
    return {{static_cast<float>(width), static_cast<float>(height)},
            {static_cast<float>(device(width)), static_cast<float>(device(height))}};
}

}  // namespace

EmscriptenWebGLContextAttributes WebCanvas::contextAttributes(const SurfaceAttributes& surface) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // WebGL takes no bit counts: red, green and blue are always 8 bits, so only whether there is
    // an alpha, a depth and a stencil buffer follows from what the game asks.
    attributes.alpha = surface.alpha > 0;
    attributes.depth = surface.depth > 0;
    attributes.stencil = surface.stencil > 0;
    // The game draws opaque pictures with premultiplied alpha; the page is not blended through.
    attributes.premultipliedAlpha = true;
    attributes.antialias = false;
    // The canvas keeps its last picture, so that a frame draws only what changed since (the
    // search scene's countdown, a found object) rather than the whole picture again.
    attributes.preserveDrawingBuffer = true;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attributes.failIfMajorPerformanceCaveat = false;
    attributes.enableExtensionsByDefault = true;
    return attributes;
}

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& selector, const SurfaceAttributes& surface,
                                           std::string& error) {
    const EmscriptenWebGLContextAttributes attributes = contextAttributes(surface);
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        error = "the browser gives no WebGL context on " + selector + " (" + std::to_string(context) + ")";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        error = "the WebGL context on " + selector + " cannot be made current";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, context));
    canvas->fit();
    return canvas;
}

WebCanvas::WebCanvas(std::string selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
    : selector_(std::move(selector)), context_(context) {}

WebCanvas::~WebCanvas() { emscripten_webgl_destroy_context(context_); }

bool WebCanvas::fit() {
    const CanvasBox box = measure(selector_);
    css_ = box.css;
    if (box.pixels == pixels_) {
        return false;
    }
    pixels_ = box.pixels;
    emscripten_set_canvas_element_size(selector_.c_str(), static_cast<int>(pixels_.width),
                                       static_cast<int>(pixels_.height));
    return true;
}

Point WebCanvas::toPixels(double cssX, double cssY) const {
    if (css_.width <= 0.0f || css_.height <= 0.0f) {
        return {};
    }
    return {static_cast<float>(cssX * pixels_.width / css_.width),
            static_cast<float>(cssY * pixels_.height / css_.height)};
}

Point WebCanvas::clientToPixels(double clientX, double clientY) const {
    double left = 0.0, top = 0.0;
    casebook_canvas_origin(selector_.c_str(), &left, &top);
    return toPixels(clientX - left, clientY - top);
}

}  // namespace engine::web
