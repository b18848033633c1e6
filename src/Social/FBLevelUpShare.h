#pragma once

#include <memory>

#include "Social/SharePanel.h"
#include "engine/base/Geometry.h"

// The passed-a-friend panel: the player's card and a friend's change places in a short
// animation. "LEVEL_UP": the player overtook the friend in the level's ranking of scores;
// "LEVEL_PASS": the player moved past the friend on the map.
class FBLevelUpShare final : public SharePanel {
 public:
  static constexpr const char* kLayout = "GameScene/LevelUpShare";
  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kMoveSeconds = 0.6f;
  static constexpr float kSettleSeconds = 2 * kGrowSeconds + kMoveSeconds;

  static std::shared_ptr<FBLevelUpShare> create(Services services);
  explicit FBLevelUpShare(Services services) : SharePanel(std::move(services)) {}

  // Nothing while an opening still runs.
  void show(const ShareParams& params, int level);

 private:
  void init();
  void swapEnded();
  ShareStory story() const override;

  std::shared_ptr<engine::Node> me_, friend_;
  engine::Vec2 mePlace_, friendPlace_;
};
