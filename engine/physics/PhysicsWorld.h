#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

// Two bodies that have begun to touch. `normal` points from `a` towards `b`.
struct PhysicsContact {
  std::shared_ptr<PhysicsBody> a;
  std::shared_ptr<PhysicsBody> b;
  Vec2 point;
  Vec2 normal;
};

// Shapes in world coordinates, for a debug overlay. Polygons and edge boxes come as their
// sides.
struct PhysicsDebugShapes {
  struct Circle {
    Vec2 center;
    float radius = 0;
    float rotationDegrees = 0;
  };
  struct Segment {
    Vec2 a;
    Vec2 b;
    float radius = 0;
  };
  std::vector<Circle> circles;
  std::vector<Segment> segments;
};

// A world of bodies stepped in fixed steps of 1/60 second (Chipmunk underneath; no Chipmunk
// type leaks out of this module). Two ways to step, switchable at any time:
//
// - automatic (the default): step(frameSeconds) each frame (a PhysicsScene makes that call
//   for its world); the frame times add up and the world advances in whole fixed steps, at
//   most kMaxStepsPerCall per call (a long stall drops the excess instead of freezing the
//   game in catch-up);
// - manual: stepManual() advances exactly one fixed step, whatever the auto setting.
//   step() does nothing while automatic stepping is off.
//
// Contacts: see PhysicsMasks.h for which pairs collide and which are reported. The
// contact-begin handler runs inside the step, once when two bodies begin to touch; it
// returns false to reject the contact, and the two then pass through each other until they
// have separated. A body whose removal was asked for reports no further contacts.
//
// Errors: an exception from the contact handler or an onMoved callback does not stop the
// step or the other callbacks; the first one is rethrown when step()/stepManual() returns.
class PhysicsWorld final {
 public:
  static constexpr float kStepSeconds = 1.0f / 60.0f;
  static constexpr int kMaxStepsPerCall = 8;

  using ContactBeginHandler = std::function<bool(const PhysicsContact&)>;

  PhysicsWorld();
  // Bodies still in the world are let go (they stay valid, in no world).
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Pixel units per second squared, y up: (0, -1000) pulls down.
  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  // A body in another world leaves that world first. Inside a step the body joins after it.
  void addBody(const std::shared_ptr<PhysicsBody>& body);
  void removeBody(const std::shared_ptr<PhysicsBody>& body);
  // The bodies in the world, in the order they were added.
  std::vector<std::shared_ptr<PhysicsBody>> bodies() const;

  void setContactBeginHandler(ContactBeginHandler handler);

  bool autoStep() const;
  void setAutoStep(bool on);
  void step(float frameSeconds);
  void stepManual();
  // True while a step runs (inside contact handlers).
  bool isStepping() const;

  // The debug-draw switch: while on, a PhysicsScene outlines this world's shapes.
  bool debugDrawEnabled() const;
  void setDebugDrawEnabled(bool on);
  PhysicsDebugShapes debugShapes() const;

 private:
  friend class PhysicsBody;
  friend struct PhysicsBodyImpl;
  friend struct PhysicsWorldImpl;
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
