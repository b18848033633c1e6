#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "tools/layoutshot/ShotScript.h"

namespace layoutshot {

// Builds the scene a shot file describes: pictures, layouts at design points, the dim mask
// and the changes to named nodes, in the file's order. A command naming a node that no
// loaded layout holds is reported on stderr and skipped, so one typo does not hide the
// rest of the picture; `problems` counts them.
std::shared_ptr<engine::Scene> buildShotScene(const ShotScript& script, int& problems);

}  // namespace layoutshot
