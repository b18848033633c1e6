#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"

class DlgHost;

namespace engine {
class Button;
class Label;
}  // namespace engine

// The message box: a text with an OK and a close button, dropped in from above over the
// host's dim mask. It carries no callback: closing it only closes it. One per host, made on
// the host's first showInfoDlg and kept, parked above the screen, until the screen goes.
class InfoDlg final : public engine::Node {
 public:
  static constexpr const char* kLayout = "Common/InfoDlg";

  // Builds the box for the host that will hold it (its parent) and parks it above the
  // visible area. The host adds it at its message-box z.
  static std::shared_ptr<InfoDlg> create(DlgHost& host);

  explicit InfoDlg(DlgHost& host) : host_(host) {}

  // Makes the box visible, asks the host for the mask and one open dialog, writes the
  // text and drops the box in. Shown again while it is still open, only the text changes:
  // one box counts one open dialog.
  void show(const std::string& text);
  bool isOpen() const { return open_; }
  const std::string& text() const;

 private:
  void init();
  void close();

  DlgHost& host_;  // the parent: it outlives the box
  std::shared_ptr<engine::Node> layout_;
  std::shared_ptr<engine::Label> infoLabel_;
  bool usable_ = false;  // the layout has every node the box needs
  bool open_ = false;
  bool closing_ = false;  // the exit motion runs; its end closes the count
};
