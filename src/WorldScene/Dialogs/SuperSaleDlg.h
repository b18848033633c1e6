#pragma once

#include <functional>
#include <memory>
#include <string>

#include "WorldScene/Dialogs/MapDialogNode.h"

// The timed sale's dialog: one diamond pack at a reduced price, with two hours of
// unlimited lives on top, bought through the store (the purchase service grants it on
// whatever screen is running when the answer comes). Made on first use by the host
// (z DLG_Z), parked above the screen.
class SuperSaleDlg final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/PromotionDlg";
  static std::shared_ptr<SuperSaleDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  // Opens it for sale kind `type` (1..4); a kind without a record opens nothing.
  void show(int type);
  // Rises out; then, with a name on the restore stack, `then` (or restoreDlg), else
  // processDlgOut.
  void hide(std::function<void()> then = {});
  // The window ended while it shows: gone at once and parked (the host gives back the
  // count and the mask).
  void closeAtOnce();
  // The sale timer writes the time left (TimerLabel) every second.
  void setTimeText(const std::string& text);

  bool active() const { return active_; }
  int shownType() const { return type_; }

  void buy();

 private:
  void init();

  bool active_ = false;
  int type_ = -1;
};
