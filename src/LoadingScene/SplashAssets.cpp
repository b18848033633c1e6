/*
 * Holds the lists of pictures, animations and sounds for the splash screen, and turns their
 * entries into concrete names. The three lists are constant tables built on first call and handed
 * out by reference, so callers can keep the reference for the rest of the run. An animation row
 * stores a name pattern and a number range instead of every frame, and a separate function expands
 * it. Another helper maps a frame list's name to the atlas file that stands for it.
 */
#include "LoadingScene/SplashAssets.h"

#include <cstdio>

#include "Common/ui/Res.h"

// The two whole numbers in each row are the first and last frame, both included, and must match
// the pictures that exist. Most rows have their own count, so a changed animation needs its range
// changed too.
const std::vector<SplashAnimation>& splashAnimations() {
  static const std::vector<SplashAnimation> table = {
      {"FireSkillStandby", "Anim/Skills/FireSkillStandby", "huo_daiji_%02d.png", 1, 15, 0.06f},
      {"WindSkillStandby", "Anim/Skills/WindSkillStandby", "feng_daiji_%02d.png", 1, 15, 0.06f},
      {"IceSkillStandby", "Anim/Skills/IceSkillStandby", "bing_daiji_%02d.png", 1, 15, 0.06f},
      {"FlashSkillStandby", "Anim/Skills/FlashSkillStandby", "shandian_daiji_%02d.png", 1, 16,
       0.06f},
      {"FireSkillUse", "Anim/Skills/FireSkillUse", "huo_shifang_%02d.png", 1, 10, 0.06f},
      {"WindSkillUse", "Anim/Skills/WindSkillUse", "feng_shifang_%02d.png", 1, 20, 0.0333f},
      {"IceSkillUse", "Anim/Skills/IceSkillUse", "bing_shifang_%02d.png", 1, 10, 0.1f},
      {"FlashSkillUse", "Anim/Skills/FlashSkillUse", "flash_shifang_%02d.png", 1, 11, 0.06f},
      {"Bucket", "Anim/Bucket/Bucket", "bucket_%02d.png", 1, 12, 0.06f},
      {"JSSD", "Anim/JSSD/JSSD", "jssd_%02d.png", 1, 14, 0.0333f},
      {"BubbleRemove", "Anim/BubbleRemove", "deaf_%02d.png", 1, 13, 0.0333f},
      {"RedBottleFull", "Anim/Bottle/RedBottleFull", "red_skill_full_%02d.png", 1, 14, 0.0333f},
      {"GreenBottleFull", "Anim/Bottle/GreenBottleFull", "green_skill_full_%02d.png", 1, 14,
       0.0333f},
      {"BlueBottleFull", "Anim/Bottle/BlueBottleFull", "blue_skill_full_%02d.png", 1, 14, 0.0333f},
      {"YellowBottleFull", "Anim/Bottle/YellowBottleFull", "yellow_skill_full_%02d.png", 1, 14,
       0.0333f},
      {"Phoenix", "Anim/Phoenix", "HYh_%02d.png", 1, 23, 0.0333f},
  };
  return table;
}

// The Phoenix row, with range 1 to 23, gives 23 names from HYh_01.png to HYh_23.png, in playing
// order. A range whose last number is below its first gives an empty list.
std::vector<std::string> splashAnimationFrames(const SplashAnimation& animation) {
  std::vector<std::string> names;
  for (int i = animation.first; i <= animation.last; ++i) {
    char buffer[128];
    // The row's pattern is used as the format itself, so it must hold exactly one integer
    // conversion such as %02d. A name longer than 127 characters would be cut short, not overflow
    // the buffer.
    std::snprintf(buffer, sizeof buffer, animation.frameForm, i);
    names.emplace_back(buffer);
  }
  return names;
}

// These are full relative paths, unlike the animation rows, whose frame names carry no folder.
const std::vector<std::string>& splashParticlePictures() {
  static const std::vector<std::string> pictures = {
      "Particle/guangdian1.png",
      "Particle/bingqiu.png",
      "Particle/xx2.png",
      "Particle/guangquan4.png",
      "Particle/shuijing.png",
      "Particle/shine_wucai.png",
      "Particle/suolian.png",
      "Particle/shine_jinshu.png",
      "Particle/shine_pengzhuang.png",
      "Particle/shine_baoxing3.png",
      "Particle/siwangyan.png",
      "Particle/jinengjihuo_1.png",
      "Particle/jinengjihuo_2.png",
      "Particle/jinengjihuo_3.png",
      "Particle/jinengjihuo_4.png",
      "Particle/tong_light.png",
      "Particle/fst_jineng_light_1.png",
      "Particle/fst_jineng_light_2.png",
      "Particle/fst_jineng_light_3.png",
      "Particle/fst_jineng_light_4.png",
      "Particle/yunqiu.png",
  };
  return pictures;
}

// The entries come from the shared resource constants, so a renamed sound file is changed there
// and not here.
const std::vector<std::string>& splashSoundEffects() {
  static const std::vector<std::string> effects = {
      Res::CLICK_EFFECT,
      Res::DlgInEffect,
      Res::DlgOutEffect,
      Res::HitAddBubbleEffect,
      Res::IceBreakEffect,
      Res::CrystalBreakEffect,
      Res::VaryBubbleChangeEffect,
      Res::HitDecBubbleEffect,
      Res::IronBreakEffect,
      Res::ChainBreakEffect,
      Res::ColorBubbleEffect,
      Res::DragonBubbleEffect,
      Res::WindEffect,
      Res::FlashEffect,
      Res::FireEffect,
      Res::IceEffect,
      Res::CollectStarEffect,
      Res::PetSavedEffect,
      Res::HitBubbleEffect1,
      Res::AttachBubbleEffect,
      Res::HitBucket2Effect,
      Res::SpiderInEffect,
      Res::ShootBubbleEffect,
      Res::AddScoreHitEffect1,
      Res::AddScoreHitEffect2,
      Res::AddScoreHitEffect3,
      Res::AddScoreHitEffect4,
      Res::AddScoreHitEffect5,
      Res::AddScoreHitEffect6,
      Res::AddScoreHitEffect7,
  };
  return effects;
}

// Swaps only the ending: "Anim/Phoenix.plist" has 18 characters, keeps the first 12 and becomes
// "Anim/Phoenix.json". A name without that ending comes back unchanged.
std::string atlasFileFor(const std::string& frameList) {
  static const std::string kPlist = ".plist";
  // The size test comes first because the sizes are unsigned: for a shorter name the subtraction
  // would wrap to a huge position and compare would throw. Being strict, it also leaves a bare
  // ".plist" as it is.
  if (frameList.size() > kPlist.size() &&
      frameList.compare(frameList.size() - kPlist.size(), kPlist.size(), kPlist) == 0) {
    return frameList.substr(0, frameList.size() - kPlist.size()) + ".json";
  }
  return frameList;
}
