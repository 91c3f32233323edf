/*
 * Builds a scene root node that takes the engine's window size at the moment create runs.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"

namespace engine {

Scene::Scene() {
    setPositionsByCorner(true);
    markAsSceneRoot();
}

Ptr<Scene> Scene::create(Engine& engine) {
    Ptr<Scene> scene(new Scene());
    scene->setEngine(engine);
    scene->setContentSize(engine.windowSize());
    return scene;
}

}  // namespace engine
