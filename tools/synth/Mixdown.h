#pragma once

#include "tools/synth/AudioBuffer.h"
#include "tools/synth/Recipe.h"

namespace synth {

// Renders a whole recipe: every note, the echo and the reverb, then the master steps (DC
// removal, the loop seam or the effect's fades, normalising to the recipe's peak).
// Effects may not last 2 seconds or more; a loop is exactly its length and seamless: what
// rings past its end is folded back onto its start, as it would sound when repeated.
class Mixdown final {
 public:
  // The longest an effect may be, in seconds.
  static constexpr double kMaxEffectSeconds = 1.9;

  // Throws std::runtime_error when the recipe cannot be rendered as asked. A `gain` above 0
  // replaces the normalising gain (to hear one layer at its level in the whole mix).
  static AudioBuffer render(const Recipe& recipe, float gain = 0.0f);
};

}  // namespace synth
