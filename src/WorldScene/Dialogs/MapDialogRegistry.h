#pragma once

// Puts the map's dialogs of this folder into the map host's dialog registry
// (WorldScene/Hud/MapDialog.h): "EnterDlg", "BuyLifeDlg", "UnlockDlg",
// "NewEpisodeStartDlg", "LotteryDialog", "SuperSaleDlg", "CrossPromotionDialog", "Story",
// "RateDlg", "QuitGameDlg" and "NoMoreLevelDlg". Called once at start-up.
void registerMapDialogs();
