#pragma once

#include "engine/Node.h"

namespace engine {

// The root of one screen's tree. It spans the window, corner at the origin.
class Scene : public Node {
public:
    static Ptr<Scene> create();

protected:
    Scene();
};

}  // namespace engine
