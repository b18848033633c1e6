#include "engine/layout/NodeSearch.h"

#include <vector>

namespace engine {

std::shared_ptr<Node> seekNodeByName(const std::shared_ptr<Node>& root, const std::string& name) {
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  // A copy: a callback may change the tree while a caller walks it.
  const std::vector<std::shared_ptr<Node>> children = root->getChildren();
  for (const auto& child : children)
    if (auto found = seekNodeByName(child, name)) return found;
  return nullptr;
}

}  // namespace engine
