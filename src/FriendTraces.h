#pragma once

// Social wiring that reaches into the map, kept out of Social so Social and WorldScene
// include each other one way.

// Takes every trace of the last account's friends off the run's long-lived nodes: the
// ranking strip's cache and cards (gFBRankDlg), the friends' heads on the map (gMapNode)
// and the map's side panel's inbox, friends' rows and badge. Runs when a Facebook session
// ends (a logout, a failed or cancelled login).
void forgetFriendsTraces();
