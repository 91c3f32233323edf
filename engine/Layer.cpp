/*
 * Builds layers in two steps, construction and then init(), which takes the size from the engine's
 * window and can fail.
 */
#include "engine/Layer.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Layer::Layer() { setPositionsByCorner(true); }

bool Layer::init() {
    Engine* engine = Engine::currentOrNull();
    // The null check must come first, as hasView() needs an engine.
    if (engine == nullptr || !engine->hasView()) {
        log("Layer: cannot initialise before the view exists");
        return false;
    }
    setContentSize(engine->windowSize());
    return true;
}

Ptr<Layer> Layer::create() {
    Ptr<Layer> layer(new Layer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

}  // namespace engine
