#pragma once

#include <memory>

#include "engine/core/Node.h"

class DlgHost;
class User;

namespace engine {
class Button;
class Timeline;
}  // namespace engine

// The settings gear of the map and of a level: a gear that opens an arch with three
// buttons, sound effects on or off, music on or off, and quit. The two switches live in the
// player record ("Sound", "Music"), are saved there and applied to the audio at once; quit
// closes the arch and asks the host for its quit dialog.
//
// The widget is laid out in design points from the bottom-left corner; the map adds it at
// SETTING_Z and raises it by the visible origin's y, a level at GAME_UI_Z + 1.
class SettingWidget final : public engine::Node {
 public:
  // The arch's timeline: frames 0 to 30 open it, 30 to 35 close it (60 a second).
  static constexpr int kOpenFrom = 0;
  static constexpr int kOpenTo = 30;
  static constexpr int kCloseTo = 35;

  static std::shared_ptr<SettingWidget> create(DlgHost& ui, User& user);
  SettingWidget(DlgHost& ui, User& user) : ui_(ui), user_(user) {}

  // The gear's touch only; the arch buttons keep theirs.
  void disableTouch();
  void enableTouch();

  bool settingEnable() const { return settingEnable_; }

 private:
  void init();
  void onSetting();
  void onSound();
  void onMusic();
  void onQuit();
  void openArch();
  void closeArch();
  void playArch(int from, int to);
  void setBright(engine::Button& button, bool bright);
  void showSwitch(engine::Button& button, bool on, const char* onFrame, const char* offFrame);

  DlgHost& ui_;  // the host that made the widget; it outlives it
  User& user_;
  bool settingEnable_ = false;
  std::shared_ptr<engine::Node> layout_;
  std::shared_ptr<engine::Button> btnSetting_;
  std::shared_ptr<engine::Node> arch_;        // holds the arch's own layout
  std::shared_ptr<engine::Node> archLayout_;  // "Common/SettingWidgetArch"
  std::shared_ptr<const engine::Timeline> archTimeline_;
  std::shared_ptr<engine::Node> panel_;
  std::shared_ptr<engine::Button> btnSound_;
  std::shared_ptr<engine::Button> btnMusic_;
  std::shared_ptr<engine::Button> btnQuit_;
};
