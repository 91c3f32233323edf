/*
 * Sets up a scene as a tree root, sized to the window if an engine is already running.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"

namespace engine {

Scene::Scene() {
    setPositionsByCorner(true);
    markAsSceneRoot();
    // With no current engine the content size is left as Node set it.
    if (Engine* engine = Engine::currentOrNull()) {
        setContentSize(engine->windowSize());
    }
}

Ptr<Scene> Scene::create() { return Ptr<Scene>(new Scene()); }

}  // namespace engine
