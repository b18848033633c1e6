/*
 * Turns a colour number or a tone's name into the hex strings that the drawing code puts into SVG.
 * Colour lookups index two parallel tables, so tone and file word must keep the same order: red,
 * yellow, blue, green.
 */
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {
const Tone kBubble[4] = {
    {"#FF9A8A", "#F0433F", "#B8182F", "#6E0A1E"},  // red: darkest of the four
    {"#FFF6B0", "#FFCB2E", "#E88E00", "#7E4A00"},  // yellow: lightest
    {"#A8DCFF", "#2F8DF2", "#1A4DB5", "#0C2A6E"},  // blue
    {"#C8F7A4", "#43CF62", "#1B8C3C", "#0B4F22"},  // green: lighter than red, darker than yellow
};
}  // namespace

const Tone& bubbleTone(int colour) {
  // The mask wraps instead of failing: 1 gives index 0, 4 gives 3, 5 wraps to red and 0 wraps to
  // green.
  return kBubble[(colour - 1) & 3];
}

const char* colourWord(int colour) {
  static const char* words[4] = {"red", "yellow", "blue", "green"};
  return words[(colour - 1) & 3];
}

namespace tone {
// Namespace-level constants are private to their file by default. The extern declarations in
// Palette.h make these linkable, so a new tone needs one there too.
const Tone gold{"#FFF4B8", "#FFC83A", "#E08600", "#7A4300"};
const Tone silver{"#FFFFFF", "#D5DEE6", "#8E9CA8", "#3E4A55"};
const Tone iron{"#E6ECF0", "#9AA6B0", "#58636D", "#262D33"};
const Tone purple{"#E2C8FF", "#9B5CE6", "#6430A8", "#341463"};
const Tone pink{"#FFD0E6", "#FF6FAE", "#D23C80", "#7A1746"};
const Tone sky{"#E4F6FF", "#8FD3FF", "#4C9BE0", "#23568C"};
const Tone orange{"#FFD7A0", "#FF9A2E", "#E0620C", "#7A2E00"};
const Tone wood{"#F6D4A2", "#D99A5B", "#A5652E", "#5A3313"};
const Tone cream{"#FFFDF4", "#FFF1CF", "#F0D49A", "#9A7440"};
const Tone grey{"#F2F2F2", "#C4C7CC", "#8A8F96", "#4A4E55"};
const Tone teal{"#C6FFF4", "#35D1C0", "#15968C", "#08524C"};
const Tone night{"#8C7AA8", "#4E3E66", "#2A1F3A", "#120C1A"};
const Tone violet{"#D2CBFF", "#8A7BF5", "#5A49D6", "#2C1F80"};
const Tone leaf{"#DDFFB8", "#6ED64A", "#2F9E2A", "#145214"};
const Tone ocean{"#C4E8FF", "#48A8F5", "#1F6FD0", "#0F3A7A"};
}  // namespace tone

}  // namespace artgen
