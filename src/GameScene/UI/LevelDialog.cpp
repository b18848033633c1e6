/*
 * Keeps one process-wide table from dialog names to factories and builds dialogs from it on
 * request.
 */
#include "GameScene/UI/LevelDialog.h"

#include <map>
#include <utility>

namespace {

std::map<std::string, LevelDialogFactory>& factories() {
  // Built on the first call, so registration works even during static initialisation.
  static std::map<std::string, LevelDialogFactory> table;
  return table;
}

}  // namespace

void registerLevelDialog(const std::string& name, LevelDialogFactory factory) {
  factories()[name] = std::move(factory);
}

bool hasLevelDialog(const std::string& name) {
  auto it = factories().find(name);
  return it != factories().end() && it->second;
}

std::shared_ptr<LevelDialog> makeLevelDialog(const std::string& name, GameSceneUI& host) {
  auto it = factories().find(name);
  // An empty factory counts as unregistered; calling it would throw.
  if (it == factories().end() || !it->second) return nullptr;
  return it->second(host);
}

void clearLevelDialogs() {
  factories().clear();
}
