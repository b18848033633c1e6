#pragma once

// Registers the shop with the map host's dialog registry (WorldScene/Hud/MapDialog.h):
// "BuyDiamondDlg", "BuyMultiBoosterDlg" and the purchase popups "PurchaseConnectDlg",
// "PurchaseSuccessDlg", "PurchaseFailDlg" (the connecting popup's continuation comes as
// the arguments' onClosed). Called once at start-up.
void registerMapShopDialogs();
