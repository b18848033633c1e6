#pragma once

// Registers the level's dialogs and the shop with the level dialog registry, each by its
// name, as small adapters over the dialog classes. The entry point calls it once, through
// registerGameScenes().
void registerLevelDialogs();
