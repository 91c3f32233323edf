#pragma once

#include "engine/Node.h"

namespace engine {

// The root of one screen's tree. It spans the window, corner at the origin.
class Scene : public Node {
public:
    // A scene of `engine`, the size of its window (0 x 0 before the view exists).
    static Ptr<Scene> create(Engine& engine);

protected:
    Scene();
};

}  // namespace engine
