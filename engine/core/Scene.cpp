/*
 * Takes the content size from the director once, in the constructor, so the design size must be
 * set before a scene is made.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene::Scene() {
  setContentSize(director().getDesignSize());
}

std::shared_ptr<Scene> Scene::create(const std::string& name) {
  auto scene = std::make_shared<Scene>();
  scene->setName(name);
  return scene;
}

}  // namespace engine
