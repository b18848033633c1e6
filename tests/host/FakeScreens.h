/*
 * Supplies a level screen and a map screen whose dialog hosts do no drawing and only keep what is
 * asked of them. Both end in a RecordingDlgHost: the level screen owns one directly, while the map
 * screen's UI forwards the purchase, gold and video calls to its inner one. A test passes a screen
 * to the code it exercises, then reads the public vectors.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/dialogs/DlgHost.h"
#include "Common/scenes/ScreenLayer.h"
#include "Common/screens/MapServices.h"

namespace hosttest {

// A dialog host that writes down what the purchase result asks of it; the connecting
// popup slides out at once.
class RecordingDlgHost : public DlgHost {
 public:
  int dlgNest() const override { return nest; }
  void addDlgNest() override { ++nest; }
  void removeDlgNest() override { --nest; }
  void addBlackMask(bool) override {}
  void removeBlackMask() override {}
  void processDlgOut() override {}
  void showInfoDlg(const std::string&) override {}
  // Records first and then runs the callback before returning, so a success popup opened by the
  // callback gives "hideConnect", "success" in that order. An empty callback is skipped.
  void hidePurchaseConnectDlg(Callback then) override {
    events.push_back("hideConnect");
    if (then) then();
  }
  void showPurchaseSuccessDlg() override { events.push_back("success"); }
  void showPurchaseFailDlg() override { events.push_back("fail"); }
  void setGold(int count) override { golds.push_back(count); }
  void addWatchVideoMove() override { events.push_back("videoReward"); }

  // Has no lower bound: a removal without a matching add leaves -1, so unbalanced calls show up.
  int nest = 0;
  std::vector<std::string> events;
  std::vector<int> golds;
};

class FakeLevelScreen final : public ScreenLayer {
 public:
  std::string name() const override { return "GameScene"; }
  DlgHost* ui() override { return &host; }
  void enableKeyboard() override {}
  void disableKeyboard() override {}
  bool keyboardEnabled() const override { return true; }
  RecordingDlgHost host;
};

class FakeMapUi final : public WorldSceneUIApi {
 public:
  int dlgNest() const override { return inner.dlgNest(); }
  // Nesting is not forwarded, so dlgNest() stays at 0 unless a test sets inner.nest itself.
  void addDlgNest() override {}
  void removeDlgNest() override {}
  void addBlackMask(bool) override {}
  void removeBlackMask() override {}
  void processDlgOut() override {}
  void showInfoDlg(const std::string&) override {}
  void hidePurchaseConnectDlg(Callback then) override { inner.hidePurchaseConnectDlg(then); }
  void showPurchaseSuccessDlg() override { inner.showPurchaseSuccessDlg(); }
  void showPurchaseFailDlg() override { inner.showPurchaseFailDlg(); }
  void setGold(int count) override { inner.setGold(count); }
  void addWatchVideoMove() override { inner.addWatchVideoMove(); }
  bool sideDlgActive() const override { return false; }
  void disableSettingTouch() override {}
  void enableSettingTouch() override {}
  RecordingDlgHost inner;
};

// ui() and worldUi() return the same member, so calls through either pointer land in mapUi.inner.
// The pointers are valid only while the screen lives.
class FakeMapScreen final : public WorldSceneApi {
 public:
  DlgHost* ui() override { return &mapUi; }
  void enableKeyboard() override {}
  void disableKeyboard() override {}
  bool keyboardEnabled() const override { return true; }
  void restoreProgress() override {}
  void updateLife() override {}
  void initLife() override {}
  void addUserLife(int) override {}
  void setUnlimitedLife(double hours) override { unlimitedHours.push_back(hours); }
  WorldSceneUIApi* worldUi() override { return &mapUi; }
  FakeMapUi mapUi;
  std::vector<double> unlimitedHours;
};

}  // namespace hosttest
