/*
 * Pins down which bodies bounce off each other and which contacts reach the handler, first as pure
 * mask arithmetic and then in a stepped world. The table test calls the two mask functions
 * directly, without any world. The parameterised drop builds an obstacle from its case, lets a
 * ball fall on it for 60 steps and compares the lowest height and the number of reports with the
 * case. The last test changes a peg's masks between drops while the peg stays in the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::PhysicsBody;
using engine::PhysicsMasks;
using engine::PhysicsMaterial;
using engine::PhysicsWorld;
using engine::Vec2;

// The level's bodies and their masks.
constexpr PhysicsMasks kFalling{0x880, 0x440, 0x320};
constexpr PhysicsMasks kBonus{0x880, 0xFF, 0xFF};
constexpr PhysicsMasks kPegUp{0x140, 0x80, 0x920};
// With no bit set these masks can match nothing, so the peg lets balls through while its body and
// shape stay in place.
constexpr PhysicsMasks kPegDown{0, 0, 0};
// The same three values as kPegUp, so the mask rules treat the two alike.
constexpr PhysicsMasks kSlot{0x140, 0x80, 0x920};
constexpr PhysicsMasks kRim{0x140, 0x80, 0};
constexpr PhysicsMasks kWall{0xE08, 0xE08, 0xE08};
constexpr int kBallTag = 6;

TEST(PhysicsMasks, RulesFollowTheLevelTable) {
  struct Pair {
    PhysicsMasks a, b;
    bool collide, report;
  };
  // The rows agree with a rule that needs a match both ways, reading the values as category,
  // collision and contact. Falling against rim: 0x140 & 0x440 = 0x40 and 0x880 & 0x80 = 0x80, so
  // they collide, but the rim's contact value is 0, so nothing is reported. Bonus against falling:
  // 0x880 & 0xFF = 0x80, yet 0x880 & 0x440 = 0, so they pass.
  const Pair pairs[] = {
      {kFalling, kWall, true, true},      {kFalling, kSlot, true, true},
      {kFalling, kRim, true, false},      {kFalling, kPegUp, true, true},
      {kFalling, kFalling, false, false}, {kFalling, kPegDown, false, false},
      {kBonus, kBonus, true, true},       {kBonus, kFalling, false, false},
      {kBonus, kRim, true, false},        {kBonus, kWall, true, true},
      {kSlot, kWall, false, false},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(engine::masksCollide(p.a, p.b), p.collide);
    // Swapping the arguments must not change the answer, as the order of a contact's two bodies
    // carries no meaning.
    EXPECT_EQ(engine::masksCollide(p.b, p.a), p.collide);
    EXPECT_EQ(engine::masksReportContact(p.a, p.b), p.report);
    EXPECT_EQ(engine::masksReportContact(p.b, p.a), p.report);
  }
}

enum class Obstacle { StaticCircle, StaticBox, FloorEdge, FloatingBall };

// One drop and its outcome. The two flags are independent: a rim bounces the ball without a
// report, and a contact the handler refuses is reported without a bounce.
struct DropCase {
  const char* name;
  PhysicsMasks ball;
  Obstacle obstacle;
  PhysicsMasks obstacleMasks;
  int obstacleTag;
  bool bounces;
  bool reported;
};

// A ball dropped from (100, 260) onto an obstacle centred on (100, 100).
class BallDrop : public testing::TestWithParam<DropCase> {
 protected:
  // Builds the obstacle but leaves adding it to the world to the caller. Masks and tag are set
  // last, the same way for each shape.
  std::shared_ptr<PhysicsBody> makeObstacle(const DropCase& c) {
    const PhysicsMaterial hard{100, 0.9f, 0.1f};
    std::shared_ptr<PhysicsBody> body;
    switch (c.obstacle) {
      case Obstacle::StaticCircle:
        body = PhysicsBody::create(engine::PhysicsBodyType::Static);
        body->addCircle(16, hard);
        break;
      case Obstacle::StaticBox:
        body = PhysicsBody::create(engine::PhysicsBodyType::Static);
        body->addPolygon({{-62, 0}, {62, 0}, {62, 18}, {-62, 18}}, hard);
        break;
      case Obstacle::FloorEdge:
        // With {0, 200} as its offset the 400 high box spans y 100 to 500, so the ball starts
        // inside it and lands on the lower edge.
        body = PhysicsBody::createEdgeBox({700, 400}, {100, 1, 0}, 2, {0, 200});
        break;
      case Obstacle::FloatingBall:
        body = PhysicsBody::createCircle(25, {1, 0.8f, 0.2f});
        // Without gravity it hovers at y 100 until something hits it, instead of falling along
        // with the dropped ball.
        body->setGravityEnabled(false);
        break;
    }
    body->setPosition({100, 100});
    body->setMasks(c.obstacleMasks);
    body->setTag(c.obstacleTag);
    return body;
  }
};

TEST_P(BallDrop, BouncesAndReportsAsTheMasksSay) {
  const DropCase& c = GetParam();
  PhysicsWorld world;
  world.setGravity({0, -1000});
  auto obstacle = makeObstacle(c);
  world.addBody(obstacle);
  auto ball = PhysicsBody::createCircle(25, {1, 0.8f, 0.2f});
  ball->setPosition({100, 260});
  ball->setMasks(c.ball);
  ball->setTag(kBallTag);
  world.addBody(ball);

  int reports = 0;
  world.setContactBeginHandler([&](const engine::PhysicsContact& contact) {
    // Counted before the answer is given, so a refused contact is still a report.
    ++reports;
    EXPECT_TRUE(contact.a == ball || contact.b == ball);
    // Two falling kinds never collide, whatever their masks say.
    return !(contact.a->tag() == kBallTag && contact.b->tag() == kBallTag);
  });

  // Tracked at each step, since a ball that bounced may be high up again when the loop ends.
  float lowest = ball->position().y;
  for (int i = 0; i < 60; ++i) {
    world.stepManual();
    lowest = std::min(lowest, ball->position().y);
  }
  if (c.bounces) {
    EXPECT_GT(lowest, 100) << "the ball went through";
  } else {
    // One second of free fall covers about 500 px, from 260 to roughly -240. Any push from the
    // obstacle would show as lost depth or sideways drift.
    EXPECT_LT(ball->position().y, -100) << "the ball was held up";
    EXPECT_NEAR(ball->position().x, 100, 0.01);
  }
  EXPECT_EQ(reports > 0, c.reported) << reports << " reports";
}

// The lambda at the end makes each name part of the test's name, so names must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Level, BallDrop,
    testing::Values(
        DropCase{"FallingThroughFalling", kFalling, Obstacle::FloatingBall, kFalling, kBallTag,
                 false, false},
        DropCase{"FallingThroughLoweredPeg", kFalling, Obstacle::StaticCircle, kPegDown, 11, false,
                 false},
        DropCase{"FallingOffRaisedPeg", kFalling, Obstacle::StaticCircle, kPegUp, 11, true, true},
        DropCase{"FallingOffRim", kFalling, Obstacle::StaticCircle, kRim, 120, true, false},
        DropCase{"FallingIntoSlot", kFalling, Obstacle::StaticBox, kSlot, 103, true, true},
        DropCase{"FallingOffWall", kFalling, Obstacle::FloorEdge, kWall, 3, true, true},
        DropCase{"BonusThroughBonusByRejection", kBonus, Obstacle::FloatingBall, kBonus, kBallTag,
                 false, true},
        DropCase{"BonusThroughFalling", kBonus, Obstacle::FloatingBall, kFalling, kBallTag, false,
                 false},
        DropCase{"BonusOffRim", kBonus, Obstacle::StaticCircle, kRim, 120, true, false},
        DropCase{"BonusOffRaisedPeg", kBonus, Obstacle::StaticCircle, kPegUp, 11, true, true}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST(PhysicsMasks, LoweringAPegLetsTheNextBallThrough) {
  PhysicsWorld world;
  world.setGravity({0, -1000});
  auto peg = PhysicsBody::create(engine::PhysicsBodyType::Static);
  peg->addCircle(16, {100, 0.9f, 0.1f});
  peg->setPosition({100, 100});
  peg->setMasks(kPegUp);
  world.addBody(peg);

  // Drops a fresh ball from y 200 and returns the lowest height of its centre. A bounce off the
  // peg's top keeps that above 100, while a free second of falling takes it to about -300.
  auto drop = [&] {
    auto ball = PhysicsBody::createCircle(25, {1, 0.8f, 0.2f});
    ball->setPosition({100, 200});
    ball->setMasks(kFalling);
    world.addBody(ball);
    float lowest = 1e9f;
    for (int i = 0; i < 60; ++i) {
      world.stepManual();
      lowest = std::min(lowest, ball->position().y);
    }
    // The world is reused, so a ball left behind could get in the way of the next drop.
    ball->removeFromWorld();
    return lowest;
  };
  EXPECT_GT(drop(), 100);
  // Changed on a body already in the world; the next drop must see it without the peg being added
  // again.
  peg->setMasks(kPegDown);
  EXPECT_LT(drop(), 0);
  peg->setMasks(kPegUp);
  EXPECT_GT(drop(), 100);
}

}  // namespace
