#pragma once

#include <memory>
#include <string>

#include "Common/dialogs/HostedDialog.h"

class LevelPlay;

// The extra shots a watched video gives, by the shots left: 1 up to 20, 2 up to 40, 3 above.
int videoOfferShots(int shotsLeft);

// The video offer ("GameScene/WatchVideoDlg") at the start of some levels: one to three
// more shots for a rewarded video. The host adds the mask and the count before show; the
// reward comes later through the purchase entry point ("1000").
class WatchVideoDlg final : public HostedDialog {
 public:
  static std::shared_ptr<WatchVideoDlg> create(DlgHost& host, DialogServices services,
                                               LevelPlay& play);
  WatchVideoDlg(DlgHost& host, DialogServices services, LevelPlay& play)
      : HostedDialog(host, services), play_(play) {}
  void show();
  // Hidden, with the host's count and mask given back.
  void hide();
  void watch();

 private:
  void init();
  LevelPlay& play_;
};

// The booster-unlock popup ("GameScene/BoosterUnlockDlg") after a win that unlocks a
// booster or a skill. OK and Close go on to the share decision; the mask and the count stay
// (the level is being left).
class BoosterUnlockDlg final : public HostedDialog {
 public:
  static std::shared_ptr<BoosterUnlockDlg> create(DlgHost& host, DialogServices services,
                                                  LevelPlay& play);
  BoosterUnlockDlg(DlgHost& host, DialogServices services, LevelPlay& play)
      : HostedDialog(host, services), play_(play) {}
  // Adds the mask and one open dialog, then drops in.
  void show(const std::string& name);
  void ok();

 private:
  void init();
  LevelPlay& play_;
  bool shown_ = false;
};

// The tutorial panels of a level: a picture panel ("GameScene/GraphTeachDlg": picture, text,
// OK) and a text panel ("GameScene/TextTeachDlg", closed by the level). The host adds the
// mask and count of the picture panel, and the transparent mask of the text panel.
class TeachDlg final : public HostedDialog {
 public:
  static std::shared_ptr<TeachDlg> create(DlgHost& host, DialogServices services, LevelPlay& play);
  TeachDlg(DlgHost& host, DialogServices services, LevelPlay& play)
      : HostedDialog(host, services), play_(play) {}

  void showGraphTeachDlg(const std::string& text, const std::string& picture);
  void showTextTeachDlg(const std::string& text);
  void hideTextTeachDlg();
  // The picture panel's OK: hidden, count and mask given back, the teaching goes on.
  void ok();
  engine::Node* graphPanel() const { return graph_.get(); }
  engine::Node* textTeachDlg() const { return text_.get(); }

 private:
  void init();
  LevelPlay& play_;
  std::shared_ptr<engine::Node> graph_;
  std::shared_ptr<engine::Node> text_;
};
