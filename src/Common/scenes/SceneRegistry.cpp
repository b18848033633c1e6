/*
 * Maps scene names to factories in one process-wide table, so a caller can open a screen knowing
 * only its name.
 */
#include "Common/scenes/SceneRegistry.h"

#include <map>
#include <utility>

#include "Lib/Log.h"
#include "engine/core/Scene.h"

namespace {

std::map<std::string, SceneRegistry::Factory>& factories() {
  // Built on first use, so add() also works during the static initialisation of another file.
  static std::map<std::string, SceneRegistry::Factory> table;
  return table;
}

}  // namespace

void SceneRegistry::add(const std::string& name, Factory factory) {
  factories()[name] = std::move(factory);
}

bool SceneRegistry::has(const std::string& name) {
  // An empty factory counts as absent, here and in create().
  auto it = factories().find(name);
  return it != factories().end() && it->second;
}

std::shared_ptr<engine::Scene> SceneRegistry::create(const std::string& name) {
  auto it = factories().find(name);
  if (it == factories().end() || !it->second) {
    Log::w("%s is not there yet", name.c_str());
    return nullptr;
  }
  auto scene = it->second();
  if (!scene) Log::e("the factory of %s made no scene", name.c_str());
  return scene;
}

void SceneRegistry::clear() {
  factories().clear();
}
