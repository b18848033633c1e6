/*
 * Exercises the physics world without nodes or a director: stepping, bouncing, contact handling,
 * changes made during a step, and lifetimes. Tests build bodies with two small helpers, add them
 * to a local world and drive it by step, which turns elapsed time into fixed steps, or by
 * stepManual, which does one. Results are read from positions, velocities and counters raised in
 * callbacks. Several tests change the world from inside the contact handler, where additions and
 * removals have to be settled by the end of the step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "TestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::PhysicsBody;
using engine::PhysicsBodyType;
using engine::PhysicsContact;
using engine::PhysicsMaterial;
using engine::PhysicsWorld;
using engine::Vec2;
using services_test::LogCapture;

// The ball has radius 25 and density 1 and belongs to no world yet. Tests that need contact
// reports set the contact bits themselves.
std::shared_ptr<PhysicsBody> ballAt(Vec2 position, float restitution = 0.8f) {
  auto ball = PhysicsBody::createCircle(25, {1, restitution, 0.2f});
  ball->setPosition(position);
  return ball;
}

// A flat edge 2000 px wide, so a ball cannot roll or bounce past its ends within these tests.
std::shared_ptr<PhysicsBody> floorAt(float y, float restitution) {
  auto floor = PhysicsBody::createEdgeSegment({-1000, 0}, {1000, 0}, {100, restitution, 0}, 2);
  floor->setPosition({0, y});
  return floor;
}

// Both ways of stepping advance the same fixed steps.
TEST(PhysicsWorld, StepModesAdvanceWholeFixedSteps) {
  // A way of driving the world and the number of fixed steps it should come to.
  struct Case {
    const char* name;
    std::function<void(PhysicsWorld&)> run;
    int expectedSteps;
  };
  const float f = 1.0f / 60.0f;
  const Case cases[] = {
      {"auto, one frame a step",
       [&](PhysicsWorld& w) {
         for (int i = 0; i < 30; ++i) w.step(f);
       },
       30},
      {"auto, slow frames",
       [&](PhysicsWorld& w) {
         // Each call brings two steps' worth of time, so 15 calls make 30 steps.
         for (int i = 0; i < 15; ++i) w.step(2 * f);
       },
       30},
      {"auto, fast frames",
       [&](PhysicsWorld& w) {
         // Half a step is too little to advance, so the remainder must be kept between calls: 60
         // halves make 30 steps.
         for (int i = 0; i < 60; ++i) w.step(f / 2);
       },
       30},
      {"auto, a stall", [&](PhysicsWorld& w) { w.step(10); }, PhysicsWorld::kMaxStepsPerCall},
      {"auto, nonsense times",
       [&](PhysicsWorld& w) {
         w.step(-1);
         // NaN fails every ordered comparison, so a plain check for negative times would not catch
         // it.
         w.step(NAN);
         w.step(0);
       },
       0},
      {"manual",
       [&](PhysicsWorld& w) {
         for (int i = 0; i < 30; ++i) w.stepManual();
       },
       30},
      {"auto off",
       [&](PhysicsWorld& w) {
         w.setAutoStep(false);
         for (int i = 0; i < 30; ++i) w.step(f);
       },
       0},
      {"switched at run time",
       [&](PhysicsWorld& w) {
         // Ten automatic steps and twenty manual ones make 30. If the ignored calls still counted,
         // the body would end near 50.
         for (int i = 0; i < 10; ++i) w.step(f);
         w.setAutoStep(false);
         for (int i = 0; i < 20; ++i) {
           w.step(f);  // ignored now
           w.stepManual();
         }
       },
       30},
  };

  // The reference: a body moving at 60 px/s moves 1 px per step.
  for (const auto& c : cases) {
    PhysicsWorld world;
    auto body = ballAt({0, 0});
    // With gravity off and a steady speed, the x position in pixels can be read directly as the
    // number of steps.
    body->setGravityEnabled(false);
    body->setVelocity({60, 0});
    world.addBody(body);
    c.run(world);
    EXPECT_NEAR(body->position().x, c.expectedSteps, 1e-3) << c.name;
  }
}

TEST(PhysicsWorld, AutoAndManualSteppingGiveTheSameFall) {
  PhysicsWorld a, b;
  for (auto* w : {&a, &b}) w->setGravity({0, -1000});
  auto ballA = ballAt({0, 500});
  auto ballB = ballAt({0, 500});
  a.addBody(ballA);
  b.addBody(ballB);
  for (int i = 0; i < 45; ++i) {
    a.step(1.0f / 60.0f);
    b.stepManual();
  }
  // Exact equality is meant: both worlds run the same 45 fixed steps, so not even rounding may
  // differ.
  EXPECT_EQ(ballA->position(), ballB->position());
  // The 45 steps last 0.75 s, but the bound uses 0.7 s, a fall of 245 px to y 255. The slack
  // allows for the error of stepping in fixed intervals.
  EXPECT_LT(ballA->position().y, 500 - 0.5f * 1000 * 0.7f * 0.7f);
}

// Restitution multiplies: a ball of 0.8 bounces off a floor of 1 with 0.8 and off a floor of
// 0.9 with 0.72.
TEST(PhysicsWorld, RestitutionsOfTwoBodiesMultiply) {
  for (float floorRestitution : {1.0f, 0.9f, 0.5f}) {
    PhysicsWorld world;
    auto floor = floorAt(0, floorRestitution);
    auto ball = ballAt({0, 100});
    // Without gravity the ball keeps its speed after the bounce, so the moment of measuring does
    // not matter. For a floor of 0.5 it leaves at 0.8 * 0.5 = 0.4 of its speed.
    ball->setGravityEnabled(false);
    ball->setVelocity({0, -600});
    world.addBody(floor);
    world.addBody(ball);
    // At 10 px per step the ball reaches the floor after about 8 steps and is on its way up for
    // the rest.
    for (int i = 0; i < 30; ++i) world.stepManual();
    EXPECT_NEAR(ball->velocity().y / 600, 0.8f * floorRestitution, 0.02) << floorRestitution;
  }
}

TEST(PhysicsWorld, ARejectedContactPassesThroughUntilSeparated) {
  PhysicsWorld world;
  world.setGravity({0, -1000});
  auto floor = floorAt(0, 1);
  // Category and contact bits are set on both bodies, because a report needs a match in both
  // directions.
  floor->setContactTestBitmask(1);
  floor->setCategoryBitmask(1);
  auto ball = ballAt({0, 100});
  ball->setCategoryBitmask(1);
  ball->setContactTestBitmask(1);
  world.addBody(floor);
  world.addBody(ball);
  int calls = 0;
  world.setContactBeginHandler([&](const PhysicsContact&) {
    ++calls;
    return false;
  });
  for (int i = 0; i < 60; ++i) world.stepManual();
  // The ball overlaps the floor for several steps, yet the handler is asked once and its refusal
  // holds for the whole passage.
  EXPECT_EQ(calls, 1);
  // Free fall over one second ends near -400, so the floor did not even slow the ball much.
  EXPECT_LT(ball->position().y, -200);
}

TEST(PhysicsWorld, ARemovalInsideTheHandlerEndsTheBodysContactsAfterTheStep) {
  PhysicsWorld world;
  world.setGravity({0, -1000});
  // The ball lands on the seam of two slots, touching both in the same step.
  for (float x : {-30.0f, 30.0f}) {
    // The boxes are 60 wide and centred on -30 and 30, so they meet at x 0, right below the ball.
    auto slot = PhysicsBody::create(PhysicsBodyType::Static);
    slot->addBox({60, 18}, {100, 0.9f, 0.1f});
    slot->setPosition({x, 0});
    slot->setTag(101);
    slot->setContactTestBitmask(0xFFFFFFFF);
    world.addBody(slot);
  }
  auto ball = ballAt({0, 60});
  ball->setTag(6);
  ball->setContactTestBitmask(0xFFFFFFFF);
  world.addBody(ball);
  int moved = 0;
  ball->onMoved = [&](Vec2, float) { ++moved; };

  int landings = 0;
  bool stillThereInside = false;
  world.setContactBeginHandler([&](const PhysicsContact& c) {
    // Tag 6 marks the ball, which may be either side of the contact.
    auto dropped = c.a->tag() == 6 ? c.a : c.b;
    ++landings;
    dropped->removeFromWorld();
    // Inside the handler the body already reports no world, although the step is still running.
    stillThereInside = world.isStepping() && dropped->world() == nullptr;
    return true;
  });
  // Stops at the first landing, so the checks below see the state right after that step.
  for (int i = 0; i < 60 && landings == 0; ++i) world.stepManual();
  // Both slots are touched in the same step, but once the ball is removed the second contact must
  // not reach the handler.
  ASSERT_EQ(landings, 1);
  EXPECT_TRUE(stillThereInside);
  EXPECT_EQ(ball->world(), nullptr);
  EXPECT_EQ(world.bodies().size(), 2u);
  // Taken after the landing step, so it makes no claim about a last move report within that step.
  const int movedBefore = moved;
  const Vec2 at = ball->position();
  for (int i = 0; i < 30; ++i) world.stepManual();
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(moved, movedBefore);
  EXPECT_EQ(ball->position(), at);
}

TEST(PhysicsWorld, ABodyAddedInsideTheHandlerJoinsAfterTheStep) {
  PhysicsWorld world;
  world.setGravity({0, -1000});
  auto floor = floorAt(0, 1);
  floor->setContactTestBitmask(0xFFFFFFFF);
  // The gap to the floor is about 15 px, which the ball falls through in some ten steps, well
  // within the 30 allowed.
  auto ball = ballAt({0, 40});
  ball->setContactTestBitmask(0xFFFFFFFF);
  world.addBody(floor);
  world.addBody(ball);
  std::shared_ptr<PhysicsBody> spawned;
  world.setContactBeginHandler([&](const PhysicsContact&) {
    // The pointer doubles as a flag, so later contacts do not spawn more bodies, and the loop
    // below ends once it is set.
    if (!spawned) {
      spawned = ballAt({500, 500});
      world.addBody(spawned);
    }
    return true;
  });
  for (int i = 0; i < 30 && !spawned; ++i) world.stepManual();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->world(), &world);
  // Belonging to the world is not enough; a further step must give the new body a falling speed,
  // which shows it is being simulated.
  world.stepManual();
  EXPECT_LT(spawned->velocity().y, 0);
}

TEST(PhysicsWorld, OnMovedFollowsDynamicBodiesOnly) {
  PhysicsWorld world;
  world.setGravity({0, -1000});
  auto floor = floorAt(0, 1);
  auto ball = ballAt({10, 300});
  ball->setAngularVelocity(90);
  std::vector<std::pair<Vec2, float>> seen;
  int floorMoves = 0;
  // Copies what each call passes on, so the last report can be compared with the body's final
  // state.
  ball->onMoved = [&](Vec2 p, float r) { seen.emplace_back(p, r); };
  floor->onMoved = [&](Vec2, float) { ++floorMoves; };
  world.addBody(floor);
  world.addBody(ball);
  for (int i = 0; i < 3; ++i) world.stepManual();
  world.step(2.0f / 60.0f);  // two steps, one report
  // Three manual steps give three reports and the double step gives one more. An ASSERT, because
  // back() on an empty vector is undefined.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.back().first, ball->position());
  EXPECT_FLOAT_EQ(seen.back().second, ball->rotation());
  // The turn counts steps and not reports: 90 degrees per second over 5 steps of 1/60 s is 7.5
  // degrees.
  EXPECT_NEAR(ball->rotation(), 90.0f * 5 / 60, 1e-3);
  EXPECT_EQ(floorMoves, 0);
}

TEST(PhysicsWorld, AThrowingCallbackDoesNotStopTheStep) {
  PhysicsWorld world;
  auto first = ballAt({0, 0});
  auto second = ballAt({100, 0});
  int secondMoves = 0;
  first->onMoved = [](Vec2, float) { throw std::runtime_error("node gone"); };
  second->onMoved = [&](Vec2, float) { ++secondMoves; };
  world.addBody(first);
  world.addBody(second);
  // The exception must come out of the step, but not before the second body has been told of its
  // move.
  EXPECT_THROW(world.stepManual(), std::runtime_error);
  EXPECT_EQ(secondMoves, 1);
  // Clearing the callback is enough to recover; the world needs no other repair after the throw.
  first->onMoved = nullptr;
  EXPECT_NO_THROW(world.stepManual());
  EXPECT_EQ(secondMoves, 2);

  auto floor = floorAt(-30, 1);
  floor->setContactTestBitmask(0xFFFFFFFF);
  second->setContactTestBitmask(0xFFFFFFFF);
  world.addBody(floor);
  world.setGravity({0, -1000});
  world.setContactBeginHandler([](const PhysicsContact&) -> bool { throw std::logic_error("x"); });
  bool threw = false;
  for (int i = 0; i < 60; ++i) {
    // Caught at each step so that the loop goes on and shows where the ball ends up. A handler
    // that throws gives no answer, and the contact then has to count as accepted.
    try {
      world.stepManual();
    } catch (const std::logic_error&) {
      threw = true;
    }
  }
  EXPECT_TRUE(threw);
  // The floor lies at y -30, so a ball that had fallen through would be far below it after a
  // second.
  EXPECT_GT(second->position().y, -30);  // the contact still held the ball up
}

TEST(PhysicsWorld, ADisabledBodyNeitherMovesNorTouches) {
  PhysicsWorld world;
  world.setGravity({0, -1000});
  auto floor = floorAt(0, 0.5f);
  auto ball = ballAt({0, 100});
  world.addBody(floor);
  world.addBody(ball);
  ball->setEnabled(false);
  for (int i = 0; i < 30; ++i) world.stepManual();
  // Exact equality, as a disabled body must not be touched by the steps at all, though it keeps
  // its place in the world.
  EXPECT_EQ(ball->position(), (Vec2{0, 100}));
  EXPECT_EQ(ball->world(), &world);
  ball->setEnabled(true);
  // The roles are swapped while both stay in the world: the ball falls again, and now the floor
  // must not stop it.
  floor->setEnabled(false);
  for (int i = 0; i < 60; ++i) world.stepManual();
  EXPECT_LT(ball->position().y, -100);
}

TEST(PhysicsWorld, DebugShapesAreInWorldCoordinates) {
  PhysicsWorld world;
  world.setDebugDrawEnabled(true);
  EXPECT_TRUE(world.debugDrawEnabled());
  // A box of 100 by 50 centred on (360, 25) reaches from x 310 to 410 and from y 0 to 50. Its
  // border of 4 comes back as a radius of 2.
  auto walls = PhysicsBody::createEdgeBox({100, 50}, {}, 4);
  walls->setPosition({360, 25});
  auto slot = PhysicsBody::create(PhysicsBodyType::Static);
  slot->addBox({20, 10}, {}, {5, 0});
  slot->setPosition({100, 100});
  auto ball = ballAt({10, 20});
  // The order of adding matters below: segments 0 to 3 are read as the walls and 4 to 7 as the
  // slot.
  for (auto& b : {walls, slot, ball}) world.addBody(b);

  auto shapes = world.debugShapes();
  ASSERT_EQ(shapes.circles.size(), 1u);
  EXPECT_EQ(shapes.circles[0].center, (Vec2{10, 20}));
  EXPECT_EQ(shapes.circles[0].radius, 25);
  ASSERT_EQ(shapes.segments.size(), 8u);
  float minX = 1e9f, maxY = -1e9f;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shapes.segments[i].radius, 2);
    minX = std::min({minX, shapes.segments[i].a.x, shapes.segments[i].b.x});
    maxY = std::max({maxY, shapes.segments[i].a.y, shapes.segments[i].b.y});
  }
  EXPECT_EQ(minX, 310);
  EXPECT_EQ(maxY, 50);
  float slotMinX = 1e9f;
  for (size_t i = 4; i < 8; ++i) slotMinX = std::min(slotMinX, shapes.segments[i].a.x);
  // Position 100 plus the shape's offset 5 minus half the width of 20 gives 95.
  EXPECT_EQ(slotMinX, 95);
}

TEST(PhysicsWorld, NonsenseShapesAreRefusedWithALine) {
  LogCapture log;
  auto body = PhysicsBody::create(PhysicsBodyType::Dynamic);
  EXPECT_FALSE(body->addCircle(0, {}));
  EXPECT_FALSE(body->addCircle(NAN, {}));
  // Two points enclose no area, and neither do the three on one line in the next call.
  EXPECT_FALSE(body->addPolygon({{0, 0}, {1, 1}}, {}));
  EXPECT_FALSE(body->addPolygon({{0, 0}, {1, 1}, {2, 2}}, {}));  // flat
  EXPECT_FALSE(body->addBox({-1, 5}, {}));
  // The shape is fine here, but the material's density is negative.
  EXPECT_FALSE(body->addCircle(5, {-1, 0.5f, 0.5f}));
  // Six refused calls give six lines, and none of them may leave a shape behind.
  EXPECT_EQ(log.lines().size(), 6u);
  EXPECT_EQ(body->shapeCount(), 0u);

  // A dynamic body of edges alone still steps (with a stand-in mass).
  auto edges = PhysicsBody::create(PhysicsBodyType::Dynamic);
  edges->addEdgeSegment({0, 0}, {10, 0}, {0, 0.5f, 0.5f});
  // Edges have no area to take a mass from, and a mass of zero would mean a division by zero when
  // forces are applied.
  EXPECT_EQ(edges->mass(), 1);
  PhysicsWorld world;
  world.setGravity({0, -100});
  world.addBody(edges);
  for (int i = 0; i < 10; ++i) world.stepManual();
  // Checked apart from the next line because negative infinity would pass as being below zero.
  EXPECT_TRUE(std::isfinite(edges->position().y));
  EXPECT_LT(edges->position().y, 0);
}

TEST(PhysicsWorld, BodiesOutliveTheirWorldAndCanChangeWorlds) {
  auto ball = ballAt({0, 0});
  // Held by a pointer so that the test can destroy this world at a chosen moment, while the first
  // one ends with its scope.
  auto other = std::make_unique<PhysicsWorld>();
  {
    PhysicsWorld first;
    first.addBody(ball);
    EXPECT_EQ(ball->world(), &first);
    other->addBody(ball);  // leaves the first world
    EXPECT_EQ(ball->world(), other.get());
    EXPECT_TRUE(first.bodies().empty());
    // Goes back so that the first world is destroyed with the body still in it.
    first.addBody(ball);
  }
  // The dying world must clear the body's pointer to it, or the body would be left with a dangling
  // one.
  EXPECT_EQ(ball->world(), nullptr);
  EXPECT_TRUE(other->bodies().empty());
  // Without a world the body still takes and returns a position, and it can join another world
  // afterwards.
  ball->setPosition({5, 5});
  EXPECT_EQ(ball->position(), (Vec2{5, 5}));
  other->addBody(ball);
  other.reset();
  EXPECT_EQ(ball->world(), nullptr);
}

TEST(PhysicsWorld, ChangingTypeAtRunTimeKeepsTheBodyWorking) {
  PhysicsWorld world;
  world.setGravity({0, -1000});
  auto ball = ballAt({0, 100});
  // Turned static before it joins, so the world first meets it as a body that gravity does not
  // move.
  ball->setType(PhysicsBodyType::Static);
  world.addBody(ball);
  for (int i = 0; i < 10; ++i) world.stepManual();
  EXPECT_EQ(ball->position(), (Vec2{0, 100}));
  ball->setType(PhysicsBodyType::Dynamic);
  // The mass has to be back after the switch: a circle of radius 25 at density 1 has pi * 625,
  // about 1963.
  EXPECT_GT(ball->mass(), 1900);
  for (int i = 0; i < 10; ++i) world.stepManual();
  EXPECT_LT(ball->position().y, 100);
}

}  // namespace
