#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "engine/layout/FontResolver.h"
#include "engine/layout/LayoutNodeDesc.h"

namespace engine {

// Makes the nodes of a layout read by parseLayout: the node of `desc` with its whole
// subtree. Pictures come through the director's caches (a missing one shows the
// placeholder, as sprites do); fonts through `fonts` (empty: defaultLayoutFont).
std::shared_ptr<Node> buildLayoutNode(const LayoutNodeDesc& desc, const FontResolver& fonts = {});

}  // namespace engine
