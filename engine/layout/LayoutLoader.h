#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/layout/FontResolver.h"
#include "engine/layout/Timeline.h"

namespace engine {

// What loading a layout gave. `root` is null when the file is missing, is not JSON or has
// no usable root node; otherwise it holds every node that could be made. `ok` is true only
// when nothing was wrong at all; `problems` lists what was (each logged once, naming the
// file and the node), `error` is the first of them.
struct LayoutLoadResult {
  std::shared_ptr<Node> root;
  std::shared_ptr<Timeline> timeline;  // null when the layout has none
  bool ok = false;
  std::string error;
  std::vector<std::string> problems;
};

// Layouts are named as the game names them, by path without extension
// ("Common/InfoDlg"); the file is that path with ".json" (a ".csb" ending is replaced),
// found through the texture cache's search paths.
class LayoutLoader final {
 public:
  static LayoutLoadResult load(const std::string& name, const FontResolver& fonts = {});
  static LayoutLoadResult loadFromText(std::string_view text, const std::string& source,
                                       const FontResolver& fonts = {});
  // "Common/InfoDlg" -> "Common/InfoDlg.json".
  static std::string fileName(const std::string& name);
};

}  // namespace engine
