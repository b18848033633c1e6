#pragma once

// Registers the friend pickers and the share panels with the map's and the level's dialog
// registries, by their names. The entry point calls it once, through registerGameScenes().
void registerSocialDialogs();
