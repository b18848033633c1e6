#pragma once

#include <string>

namespace artgen {

// Four shades of one hue: highlight side, body, shadow side and outline.
struct Tone {
  std::string light;
  std::string base;
  std::string dark;
  std::string line;
};

// Bubble colours 1..4: red (Fire), yellow (Flash), blue (Ice), green (Wind).
const Tone& bubbleTone(int colour);
// The word used in file names for colour 1..4: red, yellow, blue, green.
const char* colourWord(int colour);

namespace tone {
extern const Tone gold;
extern const Tone silver;
extern const Tone iron;
extern const Tone purple;
extern const Tone pink;
extern const Tone sky;
extern const Tone orange;
extern const Tone wood;
extern const Tone cream;
extern const Tone grey;
extern const Tone teal;
extern const Tone night;
extern const Tone violet;
extern const Tone leaf;
extern const Tone ocean;
}  // namespace tone

}  // namespace artgen
