/*
 * Checks the resource files themselves rather than the engine: particle descriptions, skeletons,
 * atlases and the pictures they name. The names stand in tables below, so an effect or animation
 * that is added to the game is covered once it is added here too. Two tests read a file's text
 * from the resource directory and hand it to the parser, expecting an empty list of problems. The
 * other two go through SkeletonAnimation, one comparing poses and one looking at drawn pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ImageFile.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

const std::filesystem::path kRes = PLINKORA_RES_DIR_FOR_TESTS;

// A file that cannot be opened gives an empty string and no failure of its own, so callers check
// that the file exists or that parsing succeeded. Binary mode keeps the bytes as they are on disk.
std::string readRes(const std::string& name) {
  std::ifstream in(kRes / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShippedFilesTest : public extras::ExtrasTest {};

// Every effect the game names, with the pictures it draws them with.
TEST_F(ShippedFilesTest, ParticleDescriptionsLoadAndTheirPicturesExist) {
  const char* effects[] = {
      "bingqiu",  "current_lv",      "fst_jineng_light", "jinengjihuo_red",  "lv_open",
      "shine2",   "shine_baogxing3", "shine_jinshu",     "shine_pengzhuang", "shine_wucai",
      "shuijing", "siwangyan",       "suolian",          "tong_light",       "yunqiu"};
  for (const char* effect : effects) {
    // The game names effects by .plist, but the description read is a .json beside it:
    // Particle/suolian.plist becomes Particle/suolian.json.
    const std::string file =
        ParticleSystem::descriptionFile(std::string("Particle/") + effect + ".plist");
    // ASSERT ends the whole test, so effects later in the list are not looked at once a file is
    // missing. The EXPECTs below let the loop go on.
    ASSERT_TRUE(std::filesystem::exists(kRes / file)) << file;
    std::vector<std::string> problems;
    auto desc = parseParticleDesc(readRes(file), file, &problems);
    ASSERT_TRUE(desc) << file;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(std::filesystem::exists(kRes / desc->texture)) << file << ": " << desc->texture;
    EXPECT_GT(desc->maxParticles, 0) << file;
  }
  // Pictures put in place of a file's own by the skill effects.
  for (int i = 1; i <= 4; ++i) {
    // Four numbers and two bases make eight pictures, from jinengjihuo_1.png to
    // fst_jineng_light_4.png.
    for (const char* base : {"Particle/jinengjihuo_", "Particle/fst_jineng_light_"}) {
      const std::string picture = base + std::to_string(i) + ".png";
      EXPECT_TRUE(std::filesystem::exists(kRes / picture)) << picture;
    }
  }
}

struct Character {
  const char* skeleton;
  const char* atlas;
  std::vector<const char*> loops;  // played looping: must join up end to start
  // These are checked for existence only; their last pose may differ from their first.
  std::vector<const char*> oneShots;
};

const Character kCharacters[] = {
    {"Anim/Cat/paopao.json", "Anim/Cat/paopao.atlas", {"daiji", "huangu", "ku"}, {}},
    {"Anim/Girl/skeleton.json",
     "Anim/Girl/skeleton.atlas",
     {"daiji", "zhishi", "shengli", "shibai"},
     {"fashe"}},
};

TEST_F(ShippedFilesTest, SkeletonsLoadWithEveryFrameAndAnimation) {
  for (const Character& c : kCharacters) {
    std::vector<std::string> problems;
    auto data = parseSkeleton(readRes(c.skeleton), c.skeleton, &problems);
    ASSERT_TRUE(data) << c.skeleton;
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The atlas is named twice, by the game's path and inside the skeleton file. Both must come
    // out as the same description file, or frames would be looked up in an atlas that was not
    // loaded.
    const std::string atlas = SkeletonAnimation::atlasDescriptionFile(c.atlas);
    EXPECT_EQ(atlas, data->atlas);
    // The frames must be in the cache before the loop below asks for them, so a failure here stops
    // the test.
    ASSERT_TRUE(frames->addSpriteFramesWithFile(atlas)) << atlas;
    for (const std::string& frame : data->frameNames())
      EXPECT_TRUE(frames->hasSpriteFrame(frame)) << c.skeleton << ": " << frame;
    for (const auto* list : {&c.loops, &c.oneShots})
      for (const char* name : *list)
        EXPECT_TRUE(data->findAnimation(name)) << c.skeleton << ": " << name;
  }
}

// A loop whose last pose differs from its first jumps at every turn.
TEST_F(ShippedFilesTest, LoopingAnimationsJoinUpCleanly) {
  for (const Character& c : kCharacters) {
    auto skeleton = SkeletonAnimation::create(c.skeleton, c.atlas);
    const SkeletonData& data = skeleton->data();
    for (const char* name : c.loops) {
      // Played without looping on purpose: after its full duration a one-shot holds its last pose,
      // while a looping one would have wrapped to the start and the comparison would prove
      // nothing.
      skeleton->setAnimation(0, name, false);
      // No time passes here; this gives the pose at time 0, which is the reference for the end.
      skeleton->advance(0);
      std::vector<SkeletonAnimation::BonePose> first;
      std::vector<SkeletonAnimation::SlotPose> firstSlots;
      for (const auto& b : data.bones) first.push_back(skeleton->bonePose(b.name));
      for (const auto& s : data.slots) firstSlots.push_back(skeleton->slotPose(s.name));
      skeleton->advance(data.findAnimation(name)->duration);
      for (size_t i = 0; i < data.bones.size(); ++i) {
        const auto end = skeleton->bonePose(data.bones[i].name);
        const std::string where = std::string(c.skeleton) + " " + name + " " + data.bones[i].name;
        EXPECT_NEAR(end.x, first[i].x, 1e-3) << where;
        EXPECT_NEAR(end.y, first[i].y, 1e-3) << where;
        EXPECT_NEAR(end.rotation, first[i].rotation, 1e-3) << where;
        // Scale is a factor, so its tolerance is tighter: an error of 1e-4 moves a point 100 units
        // out by 0.01.
        EXPECT_NEAR(end.scaleX, first[i].scaleX, 1e-4) << where;
        EXPECT_NEAR(end.scaleY, first[i].scaleY, 1e-4) << where;
      }
      for (size_t i = 0; i < data.slots.size(); ++i) {
        const auto end = skeleton->slotPose(data.slots[i].name);
        const std::string where = std::string(c.skeleton) + " " + name + " " + data.slots[i].name;
        // Frames are swapped, not blended, so the names must match exactly.
        EXPECT_EQ(end.frame, firstSlots[i].frame) << where;
        EXPECT_NEAR(end.opacity, firstSlots[i].opacity, 1e-3) << where;
      }
    }
  }
}

// The girl stands upright where she is put: her head is above her feet, nothing of her
// far above the crown.
TEST_F(ShippedFilesTest, GirlIsDrawnUprightAtHerPosition) {
  const Color4B sky{10, 20, 30, 255};
  scene->addChild(ColorLayer::create(sky));
  auto girl = SkeletonAnimation::create("Anim/Girl/skeleton.json", "Anim/Girl/skeleton.atlas");
  girl->setPosition(360, 300);
  scene->addChild(girl);
  girl->setAnimation(0, "daiji", true);
  frames60(1);
  director().render(*renderer);
  const PixelImage image = renderer->readPixels();
  auto at = [&](float x, float y) {
    // Two design points a pixel; rows run down from the top.
    return pixelAt(image, static_cast<int>(x / 2), kHeight - 1 - static_cast<int>(y / 2));
  };
  // The heights are offsets from her position, so the face is sampled at y = 512. Drawn upside
  // down she would hang below 300 and this point would show sky. Only "not sky" is asked, which
  // leaves the artwork's colours free to change.
  EXPECT_NE(at(360, 300 + 212), sky) << "face";
  EXPECT_NE(at(360, 300 + 140), sky) << "dress";
  EXPECT_NE(at(346, 300 + 20), sky) << "left leg";
  EXPECT_EQ(at(360, 300 + 320), sky) << "above the crown";
  EXPECT_EQ(at(360, 300 - 30), sky) << "below the feet";
}

}  // namespace
