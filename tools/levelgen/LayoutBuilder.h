#pragma once

#include "engine/base/Random.h"
#include "levelgen/BoardGrid.h"
#include "levelgen/DesignTable.h"

namespace levelgen {

// Builds the layout of a plan: the outline, colours in patches, the kittens (or the star
// row), then the plan's other kinds. Deterministic for a given random state.
BoardGrid buildLayout(const LevelPlan& plan, engine::Random& random);

}  // namespace levelgen
