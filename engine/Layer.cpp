/*
 * A node sized to the window when it is created; create() sets the engine before init() reads the
 * view from it, and returns null if there is no view yet.
 */
#include "engine/Layer.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Layer::Layer() { setPositionsByCorner(true); }

bool Layer::init() {
    const Engine& owner = engine();
    if (!owner.hasView()) {
        log("Layer: cannot initialise before the view exists");
        return false;
    }
    setContentSize(owner.windowSize());
    return true;
}

Ptr<Layer> Layer::create(Engine& engine) {
    Ptr<Layer> layer(new Layer());
    layer->setEngine(engine);
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

}  // namespace engine
