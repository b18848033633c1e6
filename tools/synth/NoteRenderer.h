#pragma once

#include <cstdint>

#include "tools/synth/Bus.h"
#include "tools/synth/Recipe.h"

namespace synth {

// Plays single notes of a recipe's voices into a bus.
class NoteRenderer final {
 public:
  NoteRenderer(const Recipe& recipe, Bus& bus) : recipe_(recipe), bus_(bus) {}

  // `seed` fixes the noise and unison phases, so every build gives the same file.
  void render(const NoteEvent& note, uint64_t seed);

 private:
  const Recipe& recipe_;
  Bus& bus_;
};

}  // namespace synth
