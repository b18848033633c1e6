/*
 * Keeps the table from dialog names to factories, which the map host searches when it needs a
 * dialog.
 */
#include "WorldScene/Hud/MapDialog.h"

#include <map>
#include <utility>

namespace {

std::map<std::string, MapDialogFactory>& factories() {
  // Built on first use, so registration works however early it is called.
  static std::map<std::string, MapDialogFactory> table;
  return table;
}

}  // namespace

void MapDialog::hide(std::function<void()> then) {
  // Without a motion to wait for, the continuation runs at once.
  if (then) then();
}

void registerMapDialog(const std::string& name, MapDialogFactory factory) {
  factories()[name] = std::move(factory);
}

const MapDialogFactory* mapDialogFactory(const std::string& name) {
  auto it = factories().find(name);
  // An empty factory counts as absent. The pointer stays valid until clearMapDialogs.
  return it == factories().end() || !it->second ? nullptr : &it->second;
}

void clearMapDialogs() {
  factories().clear();
}
