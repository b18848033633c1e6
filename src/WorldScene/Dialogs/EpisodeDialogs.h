#pragma once

#include <array>
#include <memory>
#include <optional>

#include "Conf/DesignSize.h"
#include "WorldScene/Dialogs/MapDialogNode.h"

// The two dialogs of an episode lock's wait, made once per map visit by the host (z DLG_Z).

// The wait's countdown, "Unlock now" for diamonds, and the friends' help.
class UnlockDlg final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/UnlockDlg";
  static std::shared_ptr<UnlockDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  // Opens it for the lock whose wait runs (CurrentLock; the argument is the lock tapped).
  void show(int lockNum);
  // Rises out, then `then`, or without one the host's processDlgOut.
  void hide(std::function<void()> then = {});
  // The host's hideUnlockDlg: parked above the screen at once.
  void parkAtOnce();
  void updateTm(const std::string& day, const std::string& hour, const std::string& minute);
  // Below the design height: the dialog stands on screen.
  bool isOnScreen() const { return getPosition().y < kDesignHeight; }
  bool canUnlock() const { return canUnlock_; }

  void unlockNow();
  void askFriends();

 private:
  void init();
  void showHelpingFriends();

  bool canUnlock_ = false;
};

// "The next episode is unlocked": its close opens the lock on the map and walks on.
class NewEpisodeStartDlg final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/EpisodeStartDlg";
  static std::shared_ptr<NewEpisodeStartDlg> create(MapDialogHost& host,
                                                    MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  // `openedLock`: the lock a payment has opened already; none when a wait is over.
  void show(std::optional<int> openedLock = std::nullopt);
  bool isOpen() const { return open_; }
  // The lock a payment has opened, for a dialog shown without one.
  void setOpenedLock(int lock) { openedLock_ = lock; }

 private:
  void init();
  void close();

  bool open_ = false;
  std::optional<int> openedLock_;
};
