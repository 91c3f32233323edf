#pragma once

#include "engine/Node.h"

namespace engine {

// A node that spans the window: its content size is the window size, its corner sits at its
// position (the origin unless moved) and it scales and rotates about its centre.
class Layer : public Node {
public:
    // A new, initialised layer of `engine`; null when no view exists yet to give it a size.
    static Ptr<Layer> create(Engine& engine);

    // Sizes the layer to its engine's window. Fails (with a log line) when the engine has no view.
    bool init();

protected:
    Layer();
};

}  // namespace engine
