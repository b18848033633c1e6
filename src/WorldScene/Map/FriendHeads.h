#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

// The friends' heads on the world map: the avatar layout with a friend's picture, 80 above
// the button of the level the friend has reached. A friend gets one head a run, where the
// first answer put it; the heads live on the map node across map visits and levels. They
// belong to one Facebook account: at a logout, or when another account's id is known, they
// all go, so no trace of the last account's friends stays on the map.
class FriendHeads final {
 public:
  static constexpr int kHeadZ = 12;
  static constexpr float kPictureScale = 0.85f;

  // `map` is the map node that carries the heads; it owns this object.
  explicit FriendHeads(engine::Node& map) : map_(map) {}

  // Puts `friendId`'s head at `at` (the level button's position plus 80 up) with the
  // picture, for the account `accountId`. False (nothing placed) for the player's own id,
  // an empty id, or a friend who has a head already.
  bool place(const std::string& accountId, const std::string& friendId,
             const std::shared_ptr<engine::Texture>& picture, engine::Vec2 at);
  bool has(const std::string& friendId) const { return heads_.count(friendId) > 0; }
  size_t size() const { return heads_.size(); }
  const std::map<std::string, std::shared_ptr<engine::Node>>& heads() const { return heads_; }
  // Every head off the map.
  void clear();

 private:
  engine::Node& map_;
  std::string accountId_;  // whose friends the heads show
  std::map<std::string, std::shared_ptr<engine::Node>> heads_;
};
