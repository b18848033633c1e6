#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

// The first node called `name` in the tree under `root`, root included: depth first,
// pre-order (a node before its children, each child's whole subtree before the next child,
// children in drawing order). Null when none bears the name or root is null.
std::shared_ptr<Node> seekNodeByName(const std::shared_ptr<Node>& root, const std::string& name);

}  // namespace engine
