/*
 * Puts friends' pictures on the map node as named child nodes and takes them off again. place
 * first clears the heads of another account, then refuses duplicates by id and by node name;
 * heads_ and accountId_ record what was placed and for whom.
 */
#include "WorldScene/Map/FriendHeads.h"

#include <algorithm>
#include <vector>

#include "Common/ui/GameLayout.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "Social/FriendPictures.h"
#include "Social/UrlImageDownloader.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace {
constexpr const char* kHeadLayout = "WorldScene/UserNode";
const std::string kHeadPrefix = "FriendHead_";
constexpr float kSlotSize = 100;  // the avatar's round picture slot, in design pixels
}  // namespace

bool FriendHeads::place(const std::string& accountId, const std::string& friendId,
                        const std::shared_ptr<engine::Texture>& picture, engine::Vec2 at) {
  if (accountId != accountId_) {
    clear();
    // Set after clear, which empties it.
    accountId_ = accountId;
  }
  if (friendId.empty() || friendId == accountId || has(friendId) ||
      map_.getChildByName(kHeadPrefix + friendId)) {
    return false;
  }
  auto head = loadGameLayout(kHeadLayout).root;
  if (!head) {
    Log::e("%s is missing: no friend's head", kHeadLayout);
    return false;
  }
  head->setName(kHeadPrefix + friendId);
  head->setAnchorPoint({0.5f, 0.5f});
  head->setPosition(at);
  if (auto slot = UILoader::seekNodeByName(head, "ImageNode"); slot && picture) {
    // Pictures come in any size: each fills the round slot.
    const float longest = static_cast<float>(std::max(picture->width(), picture->height()));
    // A 200 by 100 picture gets 0.85 * 100 / 200 = 0.425, so its longer side measures 85.
    FriendPictures::show(*slot, picture, longest > 0 ? kPictureScale * kSlotSize / longest : 1);
  }
  map_.addChild(head, kHeadZ);
  heads_[friendId] = head;
  return true;
}

void FriendHeads::clear() {
  for (auto& [id, head] : heads_) head->removeFromParent();
  heads_.clear();
  // Heads the side panel's friends list put on the map by the same name go too.
  std::vector<std::shared_ptr<engine::Node>> named;
  // Collected first, since removing children during the loop would change the list being walked.
  for (const auto& child : map_.getChildren()) {
    if (child->getName().rfind(kHeadPrefix, 0) == 0) named.push_back(child);
  }
  for (auto& head : named) head->removeFromParent();
  accountId_.clear();
}
