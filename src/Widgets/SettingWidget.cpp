/*
 * Runs the settings gear: a tap opens or closes an arch of buttons, and settingEnable_ records
 * which of the two comes next. The arch's picture and timeline come from a second layout that is
 * hung into a container of the first. The sound and music buttons flip a value in the player
 * record, set the matching volume and redraw themselves, while each opening redraws both from the
 * record.
 */
#include "Widgets/SettingWidget.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Common/ui/Res.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/layout/TimelineAction.h"
#include "engine/ui/Button.h"

namespace {

// As tints, white keeps a picture's own colours and 120 of 255 darkens it to about 47 %.
constexpr engine::Color3B kBright{255, 255, 255};
constexpr engine::Color3B kDim{120, 120, 120};
// The tag lets playArch find and stop its own earlier run without touching other actions on the
// node.
constexpr int kArchActionTag = 0x4152;

// Gives null both for a missing name and for a node of another type; the log line is the same for
// both.
template <class T>
std::shared_ptr<T> seek(const std::shared_ptr<engine::Node>& root, const char* name) {
  auto node = std::dynamic_pointer_cast<T>(UILoader::seekNodeByName(root, name));
  if (!node) Log::e("SettingWidget: the layout lacks %s", name);
  return node;
}

engine::Audio* audio() {
  return gDirector->audio();
}

}  // namespace

std::shared_ptr<SettingWidget> SettingWidget::create(DlgHost& ui, User& user) {
  auto widget = std::make_shared<SettingWidget>(ui, user);
  widget->init();
  return widget;
}

void SettingWidget::init() {
  setName("SettingWidget");
  layout_ = loadGameLayout(Res::WorldSceneSettingWidget_csb).root;
  addChild(layout_);
  btnSetting_ = seek<engine::Button>(layout_, "BtnSetting");
  arch_ = seek<engine::Node>(layout_, "SettingWidgetArch");
  panel_ = seek<engine::Node>(layout_, "Panel");
  btnSound_ = seek<engine::Button>(layout_, "BtnSound");
  btnMusic_ = seek<engine::Button>(layout_, "BtnMusic");
  btnQuit_ = seek<engine::Button>(layout_, "BtnQuit");
  // Leaving before the handlers are bound means that they can use these pointers untested. The
  // public touch methods can still be called after this exit, so they test the gear themselves.
  if (!btnSetting_ || !arch_ || !panel_ || !btnSound_ || !btnMusic_ || !btnQuit_) return;

  engine::LayoutLoadResult arch = loadGameLayout(Res::WorldSceneSettingWidgetArch_csb);
  archLayout_ = arch.root;
  archTimeline_ = arch.timeline;
  if (!archTimeline_)
    Log::e("SettingWidget: %s has no timeline", Res::WorldSceneSettingWidgetArch_csb);
  arch_->addChild(archLayout_);
  arch_->setVisible(false);
  panel_->setVisible(false);
  setBright(*btnSetting_, true);

  // The widget owns the buttons and they hold these callbacks, so a shared pointer here would keep
  // the widget alive for good. The weak one only tells whether it still exists.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto bind = [this, weak](engine::Button& button, void (SettingWidget::*method)()) {
    Action::onClick(button, [this, weak, method] {
      if (weak.lock()) (this->*method)();
    });
  };
  bind(*btnSetting_, &SettingWidget::onSetting);
  bind(*btnSound_, &SettingWidget::onSound);
  bind(*btnMusic_, &SettingWidget::onMusic);
  bind(*btnQuit_, &SettingWidget::onQuit);
}

void SettingWidget::disableTouch() {
  if (btnSetting_) btnSetting_->setEnabled(false);
}

void SettingWidget::enableTouch() {
  if (btnSetting_) btnSetting_->setEnabled(true);
}

void SettingWidget::setBright(engine::Button& button, bool bright) {
  button.setColor(bright ? kBright : kDim);
}

void SettingWidget::showSwitch(engine::Button& button, bool on, const char* onFrame,
                               const char* offFrame) {
  button.loadTextures(on ? onFrame : offFrame, "", "", true);
  setBright(button, on);
}

void SettingWidget::onSetting() {
  if (settingEnable_) {
    closeArch();
  } else {
    openArch();
  }
}

void SettingWidget::openArch() {
  // The layout starts both buttons with their "on" pictures, so without this step a player with
  // music off would see the wrong icon.
  showSwitch(*btnMusic_, user_.Music, "icon_music_on.png", "icon_music_off.png");
  showSwitch(*btnSound_, user_.Sound, "icon_sound_on.png", "icon_sound_off.png");
  arch_->setVisible(true);
  panel_->setVisible(true);
  // Thirty frames at 60 a second make the opening last half a second; closing takes five frames,
  // about 0.08 s.
  playArch(kOpenFrom, kOpenTo);
  settingEnable_ = true;
  setBright(*btnSetting_, false);
}

void SettingWidget::closeArch() {
  // The buttons go at once, so they cannot be tapped while the arch is still closing.
  panel_->setVisible(false);
  playArch(kOpenTo, kCloseTo);
  settingEnable_ = false;
  setBright(*btnSetting_, true);
}

void SettingWidget::playArch(int from, int to) {
  // A quick second tap on the gear would otherwise leave two runs driving the same nodes in
  // opposite directions.
  archLayout_->stopActionByTag(kArchActionTag);
  if (!archTimeline_) return;
  auto play = engine::TimelineAction::create(archTimeline_, from, to, false);
  play->setTag(kArchActionTag);
  archLayout_->runAction(play);
}

void SettingWidget::onSound() {
  const bool on = !user_.Sound;
  // Sound is switched by volume alone, and the choice is still saved when there is no audio
  // object.
  if (auto* a = audio()) a->setEffectsVolume(on ? 1.0f : 0.0f);
  showSwitch(*btnSound_, on, "icon_sound_on.png", "icon_sound_off.png");
  user_.saveBool("Sound", on);
}

void SettingWidget::onMusic() {
  const bool on = !user_.Music;
  if (auto* a = audio()) a->setMusicVolume(on ? 1.0f : 0.0f);
  showSwitch(*btnMusic_, on, "icon_music_on.png", "icon_music_off.png");
  user_.saveBool("Music", on);
}

void SettingWidget::onQuit() {
  // Closing first leaves the gear bright and ready to open again once the quit dialog is gone.
  closeArch();
  ui_.showQuitDlg();
}
