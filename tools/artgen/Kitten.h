#pragma once

#include "tools/artgen/Svg.h"

namespace artgen {

enum class Mood { Happy, Sad, Blink, Surprised };

// Parts of the head, for the skeleton that moves them apart.
inline constexpr int kKittenEars = 1;
inline constexpr int kKittenFace = 2;
inline constexpr int kKittenEyes = 4;
inline constexpr int kKittenMouth = 8;
inline constexpr int kKittenAll = 15;

// The game's kitten: an orange tabby with a cream muzzle. The head is drawn in a box `w`
// wide centred on (cx, cy); its height is about 0.86 w (ears included).
void kittenHead(SvgDoc& d, double cx, double cy, double w, Mood mood = Mood::Happy,
                int parts = kKittenAll);
// Only the kitten's eyes, for the skeleton's blink and cry slots.
void kittenEyes(SvgDoc& d, double cx, double cy, double w, Mood mood);
// A raised kitten paw, pad towards the viewer.
void kittenPaw(SvgDoc& d, double cx, double cy, double w, double rotationDeg);

}  // namespace artgen
