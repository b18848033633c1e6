#pragma once

// The Chipmunk side of the physics module. Included only by the module's own sources, so
// no Chipmunk type reaches game code.

#include <chipmunk/chipmunk.h>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct CpShapeFree {
  void operator()(cpShape* s) const { cpShapeFree(s); }
};
struct CpBodyFree {
  void operator()(cpBody* b) const { cpBodyFree(b); }
};
struct CpSpaceFree {
  void operator()(cpSpace* s) const { cpSpaceFree(s); }
};

inline cpVect toCp(Vec2 v) {
  return cpv(v.x, v.y);
}
inline Vec2 fromCp(cpVect v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

struct PhysicsBodyImpl {
  enum class ShapeKind { Circle, Segment, Polygon };
  struct Shape {
    std::unique_ptr<cpShape, CpShapeFree> shape;
    ShapeKind kind = ShapeKind::Circle;
    bool inSpace = false;
  };

  // Declared before the shapes so that the shapes are freed first.
  std::unique_ptr<cpBody, CpBodyFree> body;
  std::vector<Shape> shapes;
  PhysicsBodyType type = PhysicsBodyType::Dynamic;
  PhysicsMasks masks;
  int tag = 0;
  bool enabled = true;
  bool gravity = true;
  // The world that holds the body, and whether its removal waits for the step to end.
  PhysicsWorld* world = nullptr;
  bool removalPending = false;
  bool bodyInSpace = false;
  std::weak_ptr<Node> owner;

  static PhysicsBodyImpl& of(const PhysicsBody& body) { return *body.impl_; }
  // Gives a new Chipmunk shape its material, masks and owner, and takes it over.
  void attach(PhysicsBody& owner, cpShape* shape, ShapeKind kind, const PhysicsMaterial& m);
  // Puts shapes added while in a world into its space (after the step when inside one).
  void syncWithWorld(const std::shared_ptr<PhysicsBody>& self);
  // A static body's shapes sit in an index that must learn of a move, outside a step.
  void reindexIfStatic(const std::shared_ptr<PhysicsBody>& self);
  // A dynamic body must have mass to be stepped; one made of massless shapes gets mass 1
  // and an infinite moment.
  void ensureMass();
};

struct PhysicsWorldImpl {
  PhysicsWorld* self = nullptr;
  std::unique_ptr<cpSpace, CpSpaceFree> space;
  std::vector<std::shared_ptr<PhysicsBody>> bodies;
  PhysicsWorld::ContactBeginHandler onContactBegin;
  // Changes asked for inside a step, applied in order once it ends.
  std::vector<std::function<void()>> afterStep;
  std::exception_ptr firstError;
  bool autoStep = true;
  double accumulated = 0;
  bool debugDraw = false;

  bool locked() const { return cpSpaceIsLocked(space.get()); }
  // Runs `change` now, or after the running step.
  void whenUnlocked(std::function<void()> change);
  // Brings the space in line with what the body wants: in it while it belongs to this
  // world, is not being removed and is enabled; out of it otherwise.
  void sync(PhysicsBody& body);
  void finishRemoval(const std::shared_ptr<PhysicsBody>& body);
  void singleStep();
  void notifyMoved();
  void keepError();
  void rethrowError();

  static PhysicsWorldImpl& of(const PhysicsWorld& world) { return *world.impl_; }
  static cpBool beginContact(cpArbiter* arbiter, cpSpace* space, cpDataPointer data);
};

// Chipmunk's shape filter is a coarse first test; the exact rules of PhysicsMasks.h run in
// the contact callback. A pair passes the filter when it might collide or be reported.
inline cpShapeFilter filterFor(const PhysicsMasks& m) {
  return cpShapeFilterNew(CP_NO_GROUP, m.category, m.collision | m.contactTest);
}

}  // namespace engine
