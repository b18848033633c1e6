// Particle and skeleton files as a damaged or hand-edited one would arrive (the first byte
// picks which). What a description reads as then runs for a few seconds of frames: a
// system never holds more particles than its limit, and a skeleton plays each of its
// animations, looping, without a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/particles/ParticleDesc.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzInput.h"

namespace {

void runParticles(const std::string& text) {
  auto desc = engine::parseParticleDesc(text, "fuzz.json");
  if (!desc) return;
  auto system = engine::ParticleSystem::create(*desc);
  for (int frame = 0; frame < 120; ++frame) {
    system->update(1.0f / 60);
    if (system->getParticleCount() > static_cast<size_t>(std::max(system->getTotalParticles(), 0))) {
      fuzz::fail();
    }
  }
}

void runSkeleton(const std::string& text) {
  auto data = engine::parseSkeleton(text, "fuzz.json");
  if (!data) return;
  auto shared = std::make_shared<const engine::SkeletonData>(std::move(*data));
  auto skeleton = engine::SkeletonAnimation::createWithData(shared);
  for (const auto& entry : shared->animations) {
    skeleton->setAnimation(0, entry.first, true);
    for (int frame = 0; frame < 30; ++frame) skeleton->advance(1.0f / 60);
  }
  for (const auto& bone : shared->bones) (void)skeleton->bonePose(bone.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  if (size == 0) return 0;
  const std::string text = fuzz::text(data + 1, size - 1);
  if (data[0] & 1) {
    runParticles(text);
  } else {
    runSkeleton(text);
  }
  return 0;
}
