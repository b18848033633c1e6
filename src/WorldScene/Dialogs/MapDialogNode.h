#pragma once

#include <functional>
#include <memory>
#include <string>

#include "WorldScene/Dialogs/MapDialogServices.h"
#include "engine/core/Node.h"

class MapDialogHost;

namespace engine {
class Button;
class Label;
}  // namespace engine

// The common ground of the map's dialogs: the host and services they work with, their
// layout (a child centred on the dialog node) and its nodes found by name. A node the
// layout lacks is logged once and its uses are skipped, so a damaged layout leaves a
// dialog that still opens and closes.
class MapDialogNode : public engine::Node {
 public:
  MapDialogNode(MapDialogHost& host, MapDialogServices services)
      : host_(host), services_(services) {}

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
  // Writes a label's text; nothing when the layout lacks it.
  void setText(const std::string& name, const std::string& text) const;
  void setShown(const std::string& name, bool shown) const;
  // Wires a button of the layout through the button lock; `func` runs on release while
  // this dialog still exists.
  void onButton(const std::string& name, std::function<void()> func);

  MapDialogHost& host_;  // the dialog's parent: it outlives the dialog
  MapDialogServices services_;
  std::string layoutName_;
  std::shared_ptr<engine::Node> layout_;
};
