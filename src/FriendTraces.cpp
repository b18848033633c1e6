#include "FriendTraces.h"

#include "Common/run/Globals.h"
#include "Common/screens/MapServices.h"
#include "Social/FBRankDlg.h"
#include "WorldScene/Hud/WorldSceneUI.h"
#include "WorldScene/Map/MapNode.h"
#include "WorldScene/Side/SideDlg.h"

void forgetFriendsTraces() {
  if (auto* strip = dynamic_cast<FBRankDlg*>(gFBRankDlg.get())) strip->forgetFriends();
  if (auto* map = dynamic_cast<Map*>(gMapNode.get())) map->friendHeads().clear();
  // The map's side panel, when a map is on screen: a later visit builds its panel empty.
  if (auto world = gWorldSceneHandler.lock()) {
    if (auto* ui = dynamic_cast<WorldSceneUI*>(world->worldUi())) {
      if (SideDlg* side = ui->sideDlg()) side->forgetAccount();
    }
  }
}
