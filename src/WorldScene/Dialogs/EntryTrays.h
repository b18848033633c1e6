#pragma once

// The level entry dialog's start-booster trays as plain rules.

// The only looks a tray shows.
enum class TrayLook {
  Locked,      // grey icon and the lock; not touchable
  StockCount,  // the badge with the stock (above 0)
  StockAdd,    // the "+" (stock 0)
  Chosen,      // the chosen mark
};

// The stock look of a count.
inline TrayLook stockLook(int stock) {
  return stock > 0 ? TrayLook::StockCount : TrayLook::StockAdd;
}

// A tray opens when its booster is unlocked, the level is beyond its unlock level, or
// every booster is shown (a development switch).
bool trayUnlocked(bool boosterUnlocked, int level, int unlockLevel, bool showAllBoosters);

// The level right after the unlock level: the booster is chosen and undone for free.
inline bool isFreeLevel(int level, int unlockLevel) {
  return level == unlockLevel + 1;
}

// One tray during an opening: what a tap does.
struct TrayState {
  bool chosen = false;
  int stock = 0;
};

enum class TrayTap {
  Choose,      // take one from the stock (in memory until Play, undo or close)
  ChooseFree,  // chosen on its free level; the stock is not touched
  OpenShop,    // stock 0: the booster pack shop, then back
  Undo,        // give one back and save it
  UndoFree,    // undone on the free level; nothing to give back
};
TrayTap trayTap(const TrayState& tray, bool freeLevel);

// The tray after the tap (the shop leaves it as it is).
TrayState trayAfter(const TrayState& tray, TrayTap tap);

// The look a tray shows in a state.
inline TrayLook trayLook(const TrayState& tray) {
  return tray.chosen ? TrayLook::Chosen : stockLook(tray.stock);
}
