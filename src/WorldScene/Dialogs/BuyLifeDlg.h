#pragma once

#include <functional>
#include <memory>
#include <string>

#include "WorldScene/Dialogs/BuyLifeView.h"
#include "WorldScene/Dialogs/MapDialogNode.h"

// The map's place for lives: the count and the time to the next one, a refill for
// diamonds at no life, one life for a video (Android), asking friends (Android), and the
// unlimited sign while lives are unlimited. Made once per map visit by the host (z DLG_Z),
// parked left of the screen.
class BuyLifeDlg final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/BuyLifeDlg";
  static std::shared_ptr<BuyLifeDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  void show();
  // With `then`: the open dialog is given back at once unless a name waits on the restore
  // stack, and `then` runs after the slide-out; without: processDlgOut after it.
  void hide(std::function<void()> then = {});
  // Gone at once (a refill was bought); `then` runs on the next frame.
  void purchaseHide(std::function<void()> then);
  // A watched video gave a life: the some-lives view.
  void playRewardVideoCallback();

  // The lives timer's text (TM_Label) and its box (TmBg).
  void setTimeText(const std::string& text);
  void setTimerBoxShown(bool shown);

  const BuyLifeView& view() const { return view_; }
  bool isOpen() const { return open_; }

  void refill();
  void watchVideo();
  void askFriends();
  void close();

 private:
  void init();
  void applyView(const BuyLifeView& view);

  BuyLifeView view_;
  bool open_ = false;
};
