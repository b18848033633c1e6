#include <gtest/gtest.h>

#include <string>

#include "ExtrasFixture.h"
#include "engine/particles/OneShotParticles.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleTest : public extras::ExtrasTest {
 protected:
  // A burst without chance in its timing: every particle lives exactly `life`.
  static ParticleDesc burst(int count, float duration, float life) {
    ParticleDesc d;
    d.texture = "Particle/xx2.png";
    d.maxParticles = count;
    d.duration = duration;
    d.life = life;
    d.speed = 50;
    d.angleVariance = 180;
    return d;
  }
};

// 20 particles of 0.4 s emitted for 0.5 s: the last ones are born just before 0.5 s and
// gone by 0.9 s, and the system with them.
TEST_F(ParticleTest, OneShotLeavesAfterItsDurationPlusLife) {
  auto target = Node::create();
  target->setPosition(100, 200);
  scene->addChild(target, 3);
  auto system = ParticleSystem::create(burst(20, 0.5f, 0.4f));
  makeOneShot(*system);
  system->setPosition(target->getPosition());
  scene->addChild(system, target->getLocalZOrder() + 1);

  frames60(7);
  EXPECT_EQ(system->getParticleCount(), 20u);
  frames60(23);  // 0.5 s
  EXPECT_FALSE(system->isActive());
  EXPECT_GT(system->getParticleCount(), 0u);
  frames60(21);  // 0.85 s
  EXPECT_EQ(system->getParent(), scene.get());
  frames60(6);  // 0.95 s
  EXPECT_EQ(system->getParent(), nullptr);
  EXPECT_TRUE(system->isFinished());
  frames60(10);  // nothing runs on for a removed system
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// Ten times the total count a second: 60 particles reach 600 a second, so three frames
// (0.05 s) emit 30 of them, whatever rate the file asks for.
TEST_F(ParticleTest, OneShotEmitsAtTenTimesItsCountPerSecond) {
  ParticleDesc d = burst(60, 2, 5);
  d.emissionRate = 7;
  auto system = ParticleSystem::create(d);
  makeOneShot(*system);
  EXPECT_FLOAT_EQ(system->getEmissionRate(), 600);
  scene->addChild(system);
  frames60(3);
  EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 30, 1);
  frames60(3);
  EXPECT_EQ(system->getParticleCount(), 60u);  // full: the rest waits for room
}

// Effects draw their chance apart from the game: a burst on screen must not change the
// next draw a level makes from the shared source.
TEST_F(ParticleTest, EffectsLeaveTheGamesDrawsAlone) {
  director().seedRandom(42);
  Random expected(42);
  auto system = ParticleSystem::create(burst(30, 0.2f, 0.3f));
  scene->addChild(system);
  frames60(10);
  ASSERT_GT(system->getParticleCount(), 0u);
  EXPECT_EQ(director().random().range(0, 1000000), expected.range(0, 1000000));
}

TEST_F(ParticleTest, HelperPlacesTheBurstOverItsTarget) {
  auto board = Node::create();
  scene->addChild(board);
  auto bubble = Node::create();
  bubble->setPosition(40, 60);
  board->addChild(bubble, 10);
  auto over = playOneShotParticlesOver("Particle/suolian.plist", *bubble);
  EXPECT_EQ(over->getParent(), board.get());
  EXPECT_EQ(over->getPosition(), (Vec2{40, 60}));
  EXPECT_EQ(over->getLocalZOrder(), 11);
  EXPECT_EQ(over->getTotalParticles(), 12);
  EXPECT_FLOAT_EQ(over->getEmissionRate(), 120);
  EXPECT_TRUE(over->isAutoRemoveOnFinish());

  // An endless file fired once still ends: it emits its count once.
  auto flame = playOneShotParticles("Particle/siwangyan.plist", *board, {5, 5}, 20,
                                    "Particle/jinengjihuo_2.png");
  EXPECT_EQ(flame->getTexture(), textures->addImage("Particle/jinengjihuo_2.png"));
  frames60(120);
  EXPECT_EQ(flame->getParent(), nullptr);
  EXPECT_EQ(over->getParent(), nullptr);
}

TEST_F(ParticleTest, RunningSystemStaysWithinItsCountAndMovesByItsRules) {
  ParticleDesc d;
  d.maxParticles = 10;
  d.duration = -1;
  d.emissionRate = 100;
  d.life = 10;
  d.angle = 0;
  d.speed = 60;
  d.gravity = {0, -120};
  auto system = ParticleSystem::create(d);
  scene->addChild(system);
  frames60(120);
  ASSERT_EQ(system->getParticleCount(), 10u);
  EXPECT_TRUE(system->isActive());
  // The first one, born about 2 s ago: x = 60 t, y = -60 t^2.
  float oldest = 0;
  for (const auto& p : system->particles()) oldest = std::max(oldest, p.pos.x);
  EXPECT_NEAR(oldest, 120, 2);
  system->stopSystem();
  frames60(700);
  EXPECT_TRUE(system->isFinished());
  EXPECT_EQ(system->getParent(), scene.get());  // not a one-shot: it stays
}

TEST_F(ParticleTest, BrokenDescriptionsKeepDefaultsAndNeverFail) {
  extras::LogCapture log;
  std::vector<std::string> problems;
  auto d = parseParticleDesc(R"({"maxParticles": -3, "life": "long", "speed": 80, "colour": 1})",
                             "Particle/bad.json", &problems);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->maxParticles, ParticleDesc{}.maxParticles);
  EXPECT_EQ(d->life, ParticleDesc{}.life);
  EXPECT_EQ(d->speed, 80);
  EXPECT_EQ(problems.size(), 3u);  // two bad fields, one unknown
  EXPECT_EQ(log.lines.size(), 3u);
  for (const auto& line : log.lines) EXPECT_NE(line.find("Particle/bad.json"), std::string::npos);

  log.lines.clear();
  auto missing = playOneShotParticles("Particle/none.plist", *scene, {0, 0}, 1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Particle/none.json"), std::string::npos);
  frames60(2);
  EXPECT_EQ(missing->getParent(), nullptr);
}

}  // namespace
