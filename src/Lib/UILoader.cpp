#include "Lib/UILoader.h"

#include "engine/core/Node.h"

std::shared_ptr<engine::Node> UILoader::seekNodeByName(const std::shared_ptr<engine::Node>& root,
                                                       const std::string& name) {
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  // A copy: a layout may change while it is being searched from a callback.
  const auto children = root->getChildren();
  for (const auto& child : children) {
    if (auto found = seekNodeByName(child, name)) return found;
  }
  return nullptr;
}
