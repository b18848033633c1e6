#pragma once

#include <string>
#include <vector>

// What the start-up loading puts into the engine's caches before the first screen.

// A frame animation of the animation cache: frames `first`..`last` of `frameForm` (a
// printf form with the number in two digits), each shown `delay` seconds, giving back the
// sprite's own frame when it ends.
struct SplashAnimation {
  const char* name;
  const char* basePath;   // the frame list is basePath + ".plist", its texture beside it
  const char* frameForm;  // "huo_daiji_%02d.png"
  int first;
  int last;
  float delay;
};

// The 16 animations, in loading order.
const std::vector<SplashAnimation>& splashAnimations();
// The frame names of one animation, first to last.
std::vector<std::string> splashAnimationFrames(const SplashAnimation& animation);

// The 21 particle pictures put into the texture cache.
const std::vector<std::string>& splashParticlePictures();

// The level screen's sprite atlas.
inline constexpr const char* kSplashAtlas = "Tex/gamesceneui.plist";

// The 30 sound effects, by their resource names, in preloading order.
const std::vector<std::string>& splashSoundEffects();

// The file the sprite-frame cache reads for a frame list named as the game's data names
// it: "X.plist" is the atlas description "X.json" (a picture "X.png" beside it).
std::string atlasFileFor(const std::string& frameList);
