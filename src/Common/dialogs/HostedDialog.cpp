/*
 * Gives dialogs a layout with lookup by name, and callbacks tied to the dialog's lifetime.
 * loadLayout comes first, since the lookups search the node it sets.
 */
#include "Common/dialogs/HostedDialog.h"

#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

void HostedDialog::loadLayout(const std::string& name) {
  layoutName_ = name;
  layout_ = loadGameLayout(name).root;
  // An empty node stands in for a layout that did not load, so addChild and find still have a node
  // to work with.
  if (!layout_) layout_ = engine::Node::create();
  addChild(layout_);
}

std::shared_ptr<engine::Node> HostedDialog::find(const std::string& name) const {
  auto node = UILoader::seekNodeByName(layout_, name);
  if (!node) Log::e("%s has no node %s", layoutName_.c_str(), name.c_str());
  return node;
}

std::shared_ptr<engine::Label> HostedDialog::label(const std::string& name) const {
  // A node of another type also gives null, but only a missing one is logged.
  return findAs<engine::Label>(name);
}

std::shared_ptr<engine::Button> HostedDialog::button(const std::string& name) const {
  return findAs<engine::Button>(name);
}

void HostedDialog::setText(const std::string& name, const std::string& text) const {
  if (auto l = label(name)) l->setString(text);
}

void HostedDialog::setShown(const std::string& name, bool shown) const {
  if (auto n = find(name)) n->setVisible(shown);
}

void HostedDialog::onButton(const std::string& name, std::function<void()> func) {
  auto b = button(name);
  if (!b) return;
  // A weak pointer, so the button's handler does not keep its own dialog alive. It is empty until
  // a shared_ptr owns the dialog; wired in a constructor, func would not run.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  Action::onClick(*b, [weak, func = std::move(func)] {
    if (weak.lock()) func();
  });
}

void HostedDialog::nextFrame(std::function<void()> func) {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  delayCall(
      0,
      [weak, func = std::move(func)] {
        // The dialog may be gone by the time the delay ends, and then func is skipped.
        if (weak.lock()) func();
      },
      *this);
}
