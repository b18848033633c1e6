#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/physics/PhysicsMasks.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Node;
class PhysicsWorld;
struct PhysicsBodyImpl;
struct PhysicsWorldImpl;

enum class PhysicsBodyType { Static, Dynamic };

// A rigid body with one or more shapes. Pixel units with y up; angles in degrees,
// counter-clockwise; the position is the body's origin, around which shapes are placed by
// their offsets. A body acts only while it is in a world (PhysicsWorld::addBody) and
// enabled; the world keeps it alive until it is removed.
//
// Every setter may be called from a contact handler: what the running step cannot take
// (joining or leaving the world, a changed type, a moved static body's index, new shapes)
// is applied right after that step.
class PhysicsBody final : public std::enable_shared_from_this<PhysicsBody> {
  struct Passkey {};

 public:
  static std::shared_ptr<PhysicsBody> create(PhysicsBodyType type);
  // Dynamic bodies with one shape.
  static std::shared_ptr<PhysicsBody> createCircle(float radius,
                                                   const PhysicsMaterial& material = {},
                                                   Vec2 offset = {});
  static std::shared_ptr<PhysicsBody> createBox(Size size, const PhysicsMaterial& material = {},
                                                Vec2 offset = {});
  static std::shared_ptr<PhysicsBody> createPolygon(const std::vector<Vec2>& points,
                                                    const PhysicsMaterial& material = {},
                                                    Vec2 offset = {});
  // Static bodies made of edges.
  static std::shared_ptr<PhysicsBody> createEdgeSegment(Vec2 a, Vec2 b,
                                                        const PhysicsMaterial& material = {},
                                                        float borderWidth = 1);
  static std::shared_ptr<PhysicsBody> createEdgeBox(Size size, const PhysicsMaterial& material = {},
                                                    float borderWidth = 1, Vec2 offset = {});

  PhysicsBody(Passkey, PhysicsBodyType type);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // Shapes, in body coordinates. A shape that makes no sense (radius or size not above 0,
  // a polygon of fewer than 3 points, coordinates that are not finite) logs one line and is
  // not added: false.
  bool addCircle(float radius, const PhysicsMaterial& material, Vec2 offset = {});
  bool addBox(Size size, const PhysicsMaterial& material, Vec2 offset = {});
  // The convex hull of `points`.
  bool addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                  Vec2 offset = {});
  // A segment `borderWidth` thick with rounded ends; its mass is that of its thin area.
  bool addEdgeSegment(Vec2 a, Vec2 b, const PhysicsMaterial& material, float borderWidth = 1);
  // The four sides of a `size` rectangle centred on `offset`.
  bool addEdgeBox(Size size, const PhysicsMaterial& material, float borderWidth = 1,
                  Vec2 offset = {});
  size_t shapeCount() const;

  PhysicsBodyType type() const;
  bool isDynamic() const { return type() == PhysicsBodyType::Dynamic; }
  void setType(PhysicsBodyType type);

  Vec2 position() const;
  void setPosition(Vec2 position);
  float rotation() const;
  void setRotation(float degrees);
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // Whether the world's gravity acts on this body (dynamic bodies only; on by default).
  bool gravityEnabled() const;
  void setGravityEnabled(bool enabled);
  // Sum of the shapes' masses (density times area). A dynamic body whose shapes have no
  // mass (density 0) is given mass 1 and does not rotate.
  float mass() const;

  int tag() const;
  void setTag(int tag);

  PhysicsMasks masks() const;
  void setMasks(const PhysicsMasks& masks);
  uint32_t categoryBitmask() const { return masks().category; }
  uint32_t collisionBitmask() const { return masks().collision; }
  uint32_t contactTestBitmask() const { return masks().contactTest; }
  void setCategoryBitmask(uint32_t mask);
  void setCollisionBitmask(uint32_t mask);
  void setContactTestBitmask(uint32_t mask);

  // A disabled body stays in its world but neither moves nor touches anything.
  bool enabled() const;
  void setEnabled(bool enabled);

  // The world holding this body; nullptr when none (or once its removal was asked for).
  PhysicsWorld* world() const;
  // Leaves the world; inside a step, right after it. From then on the body reports no
  // contact. Nothing happens when the body is in no world.
  void removeFromWorld();

  // Called after each step of the world for a dynamic body in it, with its new position and
  // rotation (degrees, counter-clockwise). A node that follows the body hooks in here.
  std::function<void(Vec2 position, float rotationDegrees)> onMoved;

  // The node that carries this body (set by PhysicsBinding); a contact handler finds the
  // node, and its tag, from the body.
  void setOwner(std::weak_ptr<Node> owner);
  std::shared_ptr<Node> owner() const;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsBodyImpl;
  friend struct PhysicsWorldImpl;
  std::unique_ptr<PhysicsBodyImpl> impl_;
};

}  // namespace engine
