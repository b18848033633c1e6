/*
 * Keeps the start-up's replaceable parts in one shared record that the setters fill and the
 * getters read at the moment of the call. A hook set after its getter was used therefore affects
 * later calls only. The two node getters fall back to a placeholder and the settings getter to a
 * file or defaults.
 */
#include "LoadingScene/StartupHooks.h"

#include <utility>

#include "Lib/Log.h"
#include "engine/core/Node.h"
#include "engine/runner/Application.h"
#include "engine/settings/Settings.h"

namespace {

struct Hooks {
  StartupHooks::NodeFactory map;
  StartupHooks::NodeFactory rankDlg;
  FacebookHelperApi* facebook = nullptr;
  const engine::Settings* settings = nullptr;
};

// Built on first use, so a hook can be set even during static initialisation in another source
// file.
Hooks& hooks() {
  static Hooks h;
  return h;
}

// An empty factory and one that returns null are treated alike, so callers get a node either way.
// Only the placeholder is given the name.
std::shared_ptr<engine::Node> make(const StartupHooks::NodeFactory& factory, const char* name) {
  std::shared_ptr<engine::Node> node = factory ? factory() : nullptr;
  if (!node) {
    // The screen that owns it is not in the game yet: an empty node keeps its place.
    Log::i("start-up: %s is a placeholder", name);
    node = engine::Node::create();
    node->setName(name);
  }
  return node;
}

}  // namespace

void StartupHooks::setMapFactory(NodeFactory factory) {
  hooks().map = std::move(factory);
}

void StartupHooks::setRankDlgFactory(NodeFactory factory) {
  hooks().rankDlg = std::move(factory);
}

std::shared_ptr<engine::Node> StartupHooks::createMap() {
  return make(hooks().map, "Map");
}

std::shared_ptr<engine::Node> StartupHooks::createRankDlg() {
  return make(hooks().rankDlg, "FBRankDlg");
}

void StartupHooks::setFacebookHelper(FacebookHelperApi* helper) {
  hooks().facebook = helper;
}

FacebookHelperApi* StartupHooks::facebookHelper() {
  return hooks().facebook;
}

void StartupHooks::setSettings(const engine::Settings* settings) {
  hooks().settings = settings;
}

const engine::Settings& StartupHooks::settings() {
  if (hooks().settings) return *hooks().settings;
  // Unset: the settings file of the running game's data folder, read once.
  static const engine::Settings fromDataDir = [] {
    engine::Application* app = engine::Application::current();
    return app ? engine::Settings::load(app->options().dataDir + "/settings.json")
               : engine::Settings();
  }();
  return fromDataDir;
}

void StartupHooks::reset() {
  hooks() = Hooks{};
}
