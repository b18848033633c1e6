#pragma once

// The one way from the map into a level: the entry dialog's Play calls it. It switches to
// the level screen once that screen is in the game ("GameScene" registered); until then it
// logs one line and the player stays on the map.
void playLevel(int level);
