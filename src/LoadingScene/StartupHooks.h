#pragma once

#include <functional>
#include <memory>

namespace engine {
class Node;
class Settings;
}  // namespace engine

class FacebookHelperApi;

// What the start-up needs of screens and services that are set up elsewhere, each behind
// a hook the entry point (or the screen that brings it) fills. Until a hook is filled the
// start-up carries on without it: placeholder nodes, no Facebook session, default settings.
class StartupHooks final {
 public:
  using NodeFactory = std::function<std::shared_ptr<engine::Node>()>;

  // `createMap` of the world map (gMapNode) and `create` of the friends' ranking strip
  // (gFBRankDlg): both are made once and kept for the whole run.
  static void setMapFactory(NodeFactory factory);
  static void setRankDlgFactory(NodeFactory factory);
  // The made node, or a named empty node while no factory is set (or it made none).
  static std::shared_ptr<engine::Node> createMap();
  static std::shared_ptr<engine::Node> createRankDlg();

  // The Facebook session; none answers "not logged in". Not owned.
  static void setFacebookHelper(FacebookHelperApi* helper);
  static FacebookHelperApi* facebookHelper();

  // The run's settings file (the score server's address). Until one is set, the file in
  // the running game's data folder. Not owned.
  static void setSettings(const engine::Settings* settings);
  static const engine::Settings& settings();

  // Every hook back to its default (tests).
  static void reset();
};
