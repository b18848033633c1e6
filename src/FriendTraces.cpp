#include "FriendTraces.h"

#include "Common/run/Globals.h"
#include "Social/FBRankDlg.h"
#include "WorldScene/Map/MapNode.h"

void forgetFriendsTraces() {
  if (auto* strip = dynamic_cast<FBRankDlg*>(gFBRankDlg.get())) strip->forgetFriends();
  if (auto* map = dynamic_cast<Map*>(gMapNode.get())) map->friendHeads().clear();
}
