#pragma once

#include <memory>
#include <string>

namespace engine {
class Node;
}

// Finds nodes of a loaded layout by name.
class UILoader final {
 public:
  // The first node called `name` under `root`, root included: depth first, each child's
  // whole subtree before the next child, children in the tree's order. nullptr when there
  // is none or no root.
  static std::shared_ptr<engine::Node> seekNodeByName(const std::shared_ptr<engine::Node>& root,
                                                      const std::string& name);
};
