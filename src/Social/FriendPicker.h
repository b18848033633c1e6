#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/dialogs/HostedDialog.h"
#include "Social/FriendPictures.h"
#include "Social/FriendSelection.h"

namespace engine {
class Button;
class ScrollView;
class Sprite;
}  // namespace engine

// The friend pickers: one family of dialogs that lets the player tick Facebook friends and
// send them something through the host. The ask-for-lives picker (FBAskForLifeDialog) and
// the ask-for-unlock picker (FBAskForUnlockDialog) list the friends who play, rebuilt at
// every opening; the invite picker (FBInviteFriendsDialog) lists the friends the host says
// can be invited, asked for once and kept with the player's ticks. Send gives nothing in
// the game and leaves the picker open.
class FriendPicker final : public HostedDialog {
 public:
  enum class Kind { AskForLife, AskForUnlock, Invite };

  struct Services {
    FriendPictures pictures;
    // Set in a level: Close leaves for the map (the invite picker there).
    std::function<void()> leaveLevel;
  };

  static constexpr const char* kLayout = "WorldScene/InviteFriendDlg";
  static constexpr const char* kRowLayout = "WorldScene/FriendProfile";
  static constexpr float kRowPictureScale = 0.65f;

  static const char* dialogName(Kind kind);
  static std::shared_ptr<FriendPicker> create(Kind kind, DlgHost& host, DialogServices services,
                                              Services pickerServices);
  FriendPicker(Kind kind, DlgHost& host, DialogServices services, Services pickerServices);

  void show();
  bool isOpen() const { return open_; }
  Kind kind() const { return kind_; }

  // The player's own controls, as their buttons call them.
  void tapRow(int k);
  void tapSelectAll();
  void send();
  void close();

  const FriendSelection& selection() const { return selection_; }
  // The row nodes, in row order (tests and screenshots).
  const std::vector<std::shared_ptr<engine::Node>>& rowNodes() const { return rowNodes_; }

 private:
  void init();
  void fillGameFriends();
  void askInvitableFriends();
  void fillInvitableFriends(const std::string& answer);
  void buildRows();
  void showPicture(int k, const PickerRow& row);
  void mirror();

  Kind kind_;
  Services pickerServices_;
  FriendSelection selection_;
  std::vector<std::shared_ptr<engine::Node>> rowNodes_;
  std::shared_ptr<engine::ScrollView> view_;
  std::shared_ptr<engine::Button> send_;
  std::shared_ptr<engine::Button> selectAll_;
  bool open_ = false;
  int rowsBuilt_ = 0;    // counts rebuilds: a picture answer for older rows is dropped
  std::string rowsFor_;  // the Facebook id whose invitable friends the rows are
};
