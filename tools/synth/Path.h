#pragma once

#include <algorithm>
#include <cmath>

#include "tools/synth/Recipe.h"

namespace synth {

// The value of `path` at `fraction` (0..1) of its span; log-scale between points so that
// pitch and cutoff sweeps sound even.
inline double pathAt(const Path& path, double fraction) {
  if (path.empty()) return 0.0;
  if (path.size() == 1 || fraction <= 0.0) return path.front();
  if (fraction >= 1.0) return path.back();
  double pos = fraction * static_cast<double>(path.size() - 1);
  size_t i = std::min(static_cast<size_t>(pos), path.size() - 2);
  double t = pos - static_cast<double>(i);
  return path[i] * std::pow(path[i + 1] / path[i], t);
}

}  // namespace synth
