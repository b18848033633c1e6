#pragma once

#include <array>
#include <functional>
#include <memory>

#include "WorldScene/Dialogs/MapDialogNode.h"

// The prize wheel: a rewarded video earns a spin, the spin turns the wheel for 7 seconds
// onto a drawn sector, and the prize panel grants its gift (odd sectors minutes of
// unlimited lives, even sectors diamonds). After a video the next is refused for
// LOTTERY_REWARD_VIDEO_AD_CDTM seconds; the spins a day are counted in
// NumberOfLotteryUsedToday. Made on first use by the host (z 1000).
class LotteryDialog final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/LotteryDlg";
  static constexpr float kSpinSeconds = 7.0f;
  static constexpr float kLightTurnSeconds = 8.0f;

  enum class LotteryState { WatchAd = 0, Spin = 1, ColdDown = 2 };

  static std::shared_ptr<LotteryDialog> create(MapDialogHost& host, MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  // `then` runs after the wheel has closed (the first-pass route: the level's entry).
  void show(std::function<void()> then = {});
  void hide();
  // The scene's exit: the cool-down timer stops.
  void stopCoolDownTimer();

  LotteryState lotteryState() const { return state_; }
  int prizeSector() const { return prize_; }
  bool coolDownTimerRunning() const { return timerRunning_; }

  void startOrSpin();
  void spin();
  void receiveGift();
  void close();
  void updateRewardVideoCDTime();

 private:
  void init();
  void startCoolDownTimer();
  void setControlsTouchable(bool on);
  void showSpinReady();
  void spinEnded();

  LotteryState state_ = LotteryState::WatchAd;
  std::array<int, 9> bounds_{};
  int prize_ = 0;
  bool timerRunning_ = false;
  bool open_ = false;
  bool controlsLocked_ = false;
  std::function<void()> then_;
};
