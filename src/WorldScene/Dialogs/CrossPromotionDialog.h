#pragma once

#include <functional>
#include <memory>

#include "WorldScene/Dialogs/MapDialogNode.h"

// The sister game's promotion: a title, a tip and, while that game is not installed, the
// promise of 10 diamonds; its button takes the player to the game through the host. Made
// on first use by the host (z 1000).
class CrossPromotionDialog final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/CrossPromotionDlgTamblewick";
  static constexpr const char* kAndroidPackage = "com.quorvel.tamblewick.gp";
  static constexpr const char* kAppName = "Tamblewick";
  static constexpr int kRewardDiamonds = 10;

  static std::shared_ptr<CrossPromotionDialog> create(MapDialogHost& host,
                                                      MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  // `then` runs after the dialog has closed, by either button.
  void show(std::function<void()> then = {});
  void hide(std::function<void()> then);
  bool isOpen() const { return open_; }

  void download();

 private:
  void init();
  bool sisterGameInstalled() const;

  bool open_ = false;
  std::function<void()> then_;
};
