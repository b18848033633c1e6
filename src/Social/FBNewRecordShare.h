#pragma once

#include <memory>

#include "Social/SharePanel.h"

// The new-record panel: the player is first among friends on the level now; it shows the
// player and the next two friends.
class FBNewRecordShare final : public SharePanel {
 public:
  static constexpr const char* kLayout = "GameScene/NewRecordShare";

  static std::shared_ptr<FBNewRecordShare> create(Services services);
  explicit FBNewRecordShare(Services services) : SharePanel(std::move(services)) {}

  void show(const ShareParams& params, int level);

 private:
  void init();
  void fillRow(const char* row, const std::string& prefix);
  ShareStory story() const override;
};
