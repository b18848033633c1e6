#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"

class DlgHost;
class HostServices;
class User;
struct ConfigTable;

namespace engine {
class Button;
class Label;
}  // namespace engine

// What a dialog of the level or the shop reads and calls besides its host: the player
// record, the configuration and the host services. The run's come from its globals; tests
// build their own.
struct DialogServices {
  User& user;
  const ConfigTable& config;
  HostServices& host;

  // The run's: gUser, Config, hostServices(). Valid once start-up has made them.
  static DialogServices fromRun();
};

// The common ground of a dialog shown through a screen's dialog host (DlgHost): its layout
// as a child of the dialog node, nodes found by name, and buttons through the one button
// lock. A node the layout lacks is logged and its uses are skipped, so a damaged layout
// leaves a dialog that still opens and closes.
class HostedDialog : public engine::Node {
 public:
  HostedDialog(DlgHost& host, DialogServices services) : host_(host), services_(services) {}

  const std::shared_ptr<engine::Node>& layout() const { return layout_; }

 protected:
  // Loads the layout (a name of res/data without ".json") as this node's child.
  void loadLayout(const std::string& name);
  std::shared_ptr<engine::Node> find(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> findAs(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(find(name));
  }
  std::shared_ptr<engine::Label> label(const std::string& name) const;
  std::shared_ptr<engine::Button> button(const std::string& name) const;
  void setText(const std::string& name, const std::string& text) const;
  void setShown(const std::string& name, bool shown) const;
  // Wires a button through the button lock; `func` runs on release while this dialog exists.
  void onButton(const std::string& name, std::function<void()> func);
  // Runs `func` on the next frame while this dialog exists.
  void nextFrame(std::function<void()> func);

  DlgHost& host_;  // the dialog's host: it outlives the dialog
  DialogServices services_;
  std::string layoutName_;
  std::shared_ptr<engine::Node> layout_;
};
