/*
 * Holds the tray rules apart from player data: trayTap() turns a state into an action, and
 * trayAfter() turns both into the next state for the caller to store.
 */
#include "WorldScene/Dialogs/EntryTrays.h"

bool trayUnlocked(bool boosterUnlocked, int level, int unlockLevel, bool showAllBoosters) {
  return boosterUnlocked || level > unlockLevel || showAllBoosters;
}

TrayTap trayTap(const TrayState& tray, bool freeLevel) {
  if (tray.chosen) return freeLevel ? TrayTap::UndoFree : TrayTap::Undo;
  if (freeLevel) return TrayTap::ChooseFree;
  // Stock matters just here: 1 can be chosen and leaves 0, while 0 opens the shop.
  return tray.stock >= 1 ? TrayTap::Choose : TrayTap::OpenShop;
}

TrayState trayAfter(const TrayState& tray, TrayTap tap) {
  switch (tap) {
    case TrayTap::Choose:
      return {true, tray.stock - 1};
    case TrayTap::ChooseFree:
      return {true, tray.stock};
    case TrayTap::Undo:
      return {false, tray.stock + 1};
    case TrayTap::UndoFree:
      return {false, tray.stock};
    case TrayTap::OpenShop:
      break;
  }
  return tray;
}
