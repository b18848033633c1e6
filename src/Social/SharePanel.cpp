/*
 * Holds the behaviour two share panels have in common: a layout with two wired buttons, helpers
 * that look nodes up by name, and the way out to the map. A derived panel calls loadLayout first,
 * fills the nodes, then calls open. Either button then ends in toMap, and `leaving_` lets just the
 * first of them through. What is posted comes from the derived panel's story() at the moment of
 * the click.
 */
#include "Social/SharePanel.h"

#include "Common/scenes/StageUtil.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "LoadingScene/StartupHooks.h"
#include "Social/FacebookHelper.h"
#include "Social/FriendPictures.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

SharePanel::Services SharePanel::Services::fromRun(std::function<void()> toMap) {
  Services s;
  s.post = [](const ShareStory& story) {
    // The cast gives null both when there is no helper and when it is of another type, so both
    // cases end in the log line.
    auto* facebook = dynamic_cast<FacebookHelper*>(StartupHooks::facebookHelper());
    if (!facebook) {
      Log::w("share: no Facebook session to post \"%s\"", story.title.c_str());
      return;
    }
    if (story.method == "passShare") {
      facebook->passShare(story.title, story.description, story.picture);
    } else {
      // Any method other than "passShare" is posted as a beat.
      facebook->beatShare(story.title, story.description, story.picture);
    }
  };
  s.toMap = std::move(toMap);
  s.playMusic = [](const std::string& music) { PlayMusic(music, false); };
  return s;
}

void SharePanel::loadLayout(const char* name) {
  layoutName_ = name;
  layout_ = loadGameLayout(name).root;
  // An empty node stands in for a layout that failed to load, so the lookups below find nothing
  // instead of working on null.
  if (!layout_) layout_ = engine::Node::create();
  addChild(layout_);
  // The panel must already be held by a shared_ptr when this runs, so it cannot be called from a
  // constructor: the weak pointer would be empty and the clicks would do nothing.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto wire = [&](const char* button, void (SharePanel::*action)()) {
    auto b = std::dynamic_pointer_cast<engine::Button>(find(button));
    if (!b) return;
    Action::onClick(*b, [weak, this, action] {
      // `this` is used only while the panel still exists, as a click handler may outlast it.
      if (weak.lock()) (this->*action)();
    });
  };
  wire("ShareBtn", &SharePanel::share);
  wire("CloseBtn", &SharePanel::closePanel);
  setText("Title", langText("Congratulations"));
  setText("LabelShare", langText("Share"));
  setVisible(false);
}

std::shared_ptr<engine::Node> SharePanel::find(const std::string& name) const {
  auto node = UILoader::seekNodeByName(layout_, name);
  if (!node) Log::e("%s has no node %s", layoutName_.c_str(), name.c_str());
  return node;
}

void SharePanel::setText(const std::string& name, const std::string& text) const {
  if (auto label = std::dynamic_pointer_cast<engine::Label>(find(name))) label->setString(text);
}

std::string SharePanel::textOf(const std::string& name) const {
  // Asks the loader directly instead of find(), so a missing label is no error in the log.
  auto label = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(layout_, name));
  return label ? label->getString() : std::string();
}

bool SharePanel::hasPicture(const std::string& holder) const {
  auto node = UILoader::seekNodeByName(layout_, holder);
  return node && !node->getChildren().empty();
}

void SharePanel::showCachedPicture(const std::string& holder, const std::string& id,
                                   float scale) const {
  auto node = find(holder);
  if (!node) return;
  // The scale goes on the holder, and the picture is shown in it at 1.
  node->setScale(scale);
  FriendPictures::show(*node, FriendPictures::cached(id), 1.0f);
}

void SharePanel::open(const char* music) {
  if (services_.playMusic) services_.playMusic(music);
  setPosition(360, 640);
  setVisible(true);
}

void SharePanel::share() {
  if (leaving_) return;
  // Set before posting, so a second tap, or Close after Share, neither posts again nor starts a
  // second switch to the map.
  leaving_ = true;
  if (services_.post) services_.post(story());
  // The panel stays up until the switch scene covers it.
  if (services_.toMap) services_.toMap();
}

void SharePanel::closePanel() {
  if (leaving_) return;
  leaving_ = true;
  setVisible(false);
  if (services_.toMap) services_.toMap();
}
