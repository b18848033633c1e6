#pragma once

#include <memory>
#include <string>

#include "WorldScene/Dialogs/MapDialogNode.h"

// The story panel of the first start: one page at a time, a speaker's portrait with the
// speaker's name and one line of text. The map scene turns the pages; the host owns the
// panel (z DLG_Z, at the bottom of the visible area). It adds no mask and no count.
class Story final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/Story";
  static std::shared_ptr<Story> create(MapDialogHost& host, MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  // Visible, with only the portrait whose node name is `speaker` ("Cat", "Princess" or
  // "Dragon"; none for any other), and the page's text.
  void show(const std::string& speaker, const std::string& text);
  // Every portrait hidden; the text stays.
  void clear();
  void hide();
  // The portrait shown, or empty.
  std::string speaker() const;

 private:
  void init();
};
