/*
 * Wraps a Chipmunk body and its shapes behind an interface in degrees and pixels. The add methods
 * check their input, build a Chipmunk shape and pass it to attach(), which stores it;
 * syncWithWorld() then lets the world take it up. Plain values such as position, velocity and
 * masks are written to Chipmunk at once, while work that a running step forbids goes through the
 * world's whenUnlocked(). Those deferred closures hold a shared pointer to the body, so the body
 * must be owned by a shared_ptr, as create() arranges.
 */
#include "engine/physics/PhysicsBody.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/physics/ChipmunkInternals.h"

namespace engine {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

bool finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// The finite checks matter for infinity, which would pass the comparisons with 0. Zero is valid
// for all three values.
bool validMaterial(const PhysicsMaterial& m) {
  return std::isfinite(m.density) && m.density >= 0 && std::isfinite(m.restitution) &&
         m.restitution >= 0 && std::isfinite(m.friction) && m.friction >= 0;
}

bool reject(const char* what) {
  ENGINE_LOG_W("physics: %s; shape not added", what);
  return false;
}

// Stands in for Chipmunk's default velocity update, replacing the gravity argument with zero;
// damping and applied forces still act.
void velocityWithoutGravity(cpBody* body, cpVect, cpFloat damping, cpFloat dt) {
  cpBodyUpdateVelocity(body, cpvzero, damping, dt);
}

}  // namespace

// Chipmunk cannot simulate a dynamic body without mass, which is what shapes of density 0 leave.
// Mass 1 lets it move, and the infinite moment keeps it from turning.
void PhysicsBodyImpl::ensureMass() {
  if (type != PhysicsBodyType::Dynamic) return;
  if (!(cpBodyGetMass(body.get()) > 0)) {
    cpBodySetMass(body.get(), 1);
    cpBodySetMoment(body.get(), INFINITY);
  }
}

// Takes ownership of raw. The user data leads from a shape back to its PhysicsBody, and the shape
// starts as not in a space because storing it here does not add it to one.
void PhysicsBodyImpl::attach(PhysicsBody& owner, cpShape* raw, ShapeKind kind,
                             const PhysicsMaterial& m) {
  cpShapeSetDensity(raw, m.density);
  cpShapeSetElasticity(raw, m.restitution);
  cpShapeSetFriction(raw, m.friction);
  cpShapeSetFilter(raw, filterFor(masks));
  cpShapeSetUserData(raw, &owner);
  shapes.push_back({std::unique_ptr<cpShape, CpShapeFree>(raw), kind, false});
}

void PhysicsBodyImpl::syncWithWorld(const std::shared_ptr<PhysicsBody>& self) {
  if (!world) return;
  PhysicsWorldImpl::of(*world).whenUnlocked([self] {
    // The world is looked up again when the closure runs, as the body may have left it in the
    // meantime.
    if (auto* w = of(*self).world) PhysicsWorldImpl::of(*w).sync(*self);
  });
}

// Chipmunk does not refresh the bounds of static shapes on each step, so a moved static body would
// go on colliding at its old place without this. Dynamic bodies are reindexed by the step itself.
void PhysicsBodyImpl::reindexIfStatic(const std::shared_ptr<PhysicsBody>& self) {
  if (type != PhysicsBodyType::Static || !bodyInSpace || !world) return;
  PhysicsWorldImpl::of(*world).whenUnlocked([self] {
    auto& b = of(*self);
    if (b.bodyInSpace) cpSpaceReindexShapesForBody(cpBodyGetSpace(b.body.get()), b.body.get());
  });
}

PhysicsBody::PhysicsBody(Passkey, PhysicsBodyType type)
    : impl_(std::make_unique<PhysicsBodyImpl>()) {
  impl_->type = type;
  // A dynamic body starts with no mass or moment, because these come from the densities of its
  // shapes.
  impl_->body.reset(type == PhysicsBodyType::Static ? cpBodyNewStatic() : cpBodyNew(0, 0));
  cpBodySetUserData(impl_->body.get(), this);
}

PhysicsBody::~PhysicsBody() {
  // The world holds its bodies, so this only guards against a body freed inside a space.
  if (cpSpace* space = cpBodyGetSpace(impl_->body.get())) {
    for (auto& s : impl_->shapes) {
      // Chipmunk asserts that a shape being removed is in the space, so shapes that never joined
      // are skipped.
      if (s.inSpace) cpSpaceRemoveShape(space, s.shape.get());
    }
    cpSpaceRemoveBody(space, impl_->body.get());
  }
}

std::shared_ptr<PhysicsBody> PhysicsBody::create(PhysicsBodyType type) {
  return std::make_shared<PhysicsBody>(Passkey{}, type);
}

// Shapes are added after construction because the add methods call shared_from_this(). A rejected
// shape still yields a body, not nullptr, with shapeCount() at 0; the other factories behave
// alike.
std::shared_ptr<PhysicsBody> PhysicsBody::createCircle(float radius,
                                                       const PhysicsMaterial& material,
                                                       Vec2 offset) {
  auto body = create(PhysicsBodyType::Dynamic);
  body->addCircle(radius, material, offset);
  return body;
}

std::shared_ptr<PhysicsBody> PhysicsBody::createBox(Size size, const PhysicsMaterial& material,
                                                    Vec2 offset) {
  auto body = create(PhysicsBodyType::Dynamic);
  body->addBox(size, material, offset);
  return body;
}

std::shared_ptr<PhysicsBody> PhysicsBody::createPolygon(const std::vector<Vec2>& points,
                                                        const PhysicsMaterial& material,
                                                        Vec2 offset) {
  auto body = create(PhysicsBodyType::Dynamic);
  body->addPolygon(points, material, offset);
  return body;
}

std::shared_ptr<PhysicsBody> PhysicsBody::createEdgeSegment(Vec2 a, Vec2 b,
                                                            const PhysicsMaterial& material,
                                                            float borderWidth) {
  auto body = create(PhysicsBodyType::Static);
  body->addEdgeSegment(a, b, material, borderWidth);
  return body;
}

std::shared_ptr<PhysicsBody> PhysicsBody::createEdgeBox(Size size, const PhysicsMaterial& material,
                                                        float borderWidth, Vec2 offset) {
  auto body = create(PhysicsBodyType::Static);
  body->addEdgeBox(size, material, borderWidth, offset);
  return body;
}

bool PhysicsBody::addCircle(float radius, const PhysicsMaterial& material, Vec2 offset) {
  if (!(std::isfinite(radius) && radius > 0) || !finite(offset)) return reject("bad circle");
  if (!validMaterial(material)) return reject("bad material");
  impl_->attach(*this, cpCircleShapeNew(impl_->body.get(), radius, toCp(offset)),
                PhysicsBodyImpl::ShapeKind::Circle, material);
  impl_->syncWithWorld(shared_from_this());
  return true;
}

bool PhysicsBody::addBox(Size size, const PhysicsMaterial& material, Vec2 offset) {
  if (!(std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
        size.height > 0)) {
    return reject("bad box");
  }
  float hw = size.width / 2, hh = size.height / 2;
  // A 40 by 20 box gets corners at x = -20 and 20, y = -10 and 10 before the offset. The offset
  // and material are checked by addPolygon().
  return addPolygon({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}, material, offset);
}

bool PhysicsBody::addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                             Vec2 offset) {
  if (points.size() < 3 || !finite(offset)) return reject("polygon needs 3 points");
  if (!validMaterial(material)) return reject("bad material");
  std::vector<cpVect> verts;
  verts.reserve(points.size());
  for (Vec2 p : points) {
    if (!finite(p)) return reject("bad polygon point");
    verts.push_back(toCp(p + offset));
  }
  std::vector<cpVect> hull(verts.size());
  // Drops inner points and orders the rest counter-clockwise: a square's corners plus its centre
  // give a count of 4. The result array must have room for every input point.
  int count = cpConvexHull(static_cast<int>(verts.size()), verts.data(), hull.data(), nullptr, 0);
  // Points on one line, such as (0,0), (10,0), (20,0), enclose no area, and the centroid of such a
  // shape would need a division by zero.
  if (count < 3 || !(cpAreaForPoly(count, hull.data(), 0) > 0)) return reject("flat polygon");
  // The raw constructor takes the vertices as they are, so it relies on the convex,
  // counter-clockwise hull made above.
  impl_->attach(*this, cpPolyShapeNewRaw(impl_->body.get(), count, hull.data(), 0),
                PhysicsBodyImpl::ShapeKind::Polygon, material);
  impl_->syncWithWorld(shared_from_this());
  return true;
}

bool PhysicsBody::addEdgeSegment(Vec2 a, Vec2 b, const PhysicsMaterial& material,
                                 float borderWidth) {
  if (!finite(a) || !finite(b) || !(std::isfinite(borderWidth) && borderWidth >= 0)) {
    return reject("bad edge");
  }
  if (!validMaterial(material)) return reject("bad material");
  // Chipmunk wants a radius: a border 4 wide becomes 2 on each side of the line.
  impl_->attach(*this, cpSegmentShapeNew(impl_->body.get(), toCp(a), toCp(b), borderWidth / 2),
                PhysicsBodyImpl::ShapeKind::Segment, material);
  impl_->syncWithWorld(shared_from_this());
  return true;
}

bool PhysicsBody::addEdgeBox(Size size, const PhysicsMaterial& material, float borderWidth,
                             Vec2 offset) {
  if (!(std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
        size.height > 0) ||
      !finite(offset)) {
    return reject("bad edge box");
  }
  float hw = size.width / 2, hh = size.height / 2;
  Vec2 corners[4] = {offset + Vec2{-hw, -hh}, offset + Vec2{hw, -hh}, offset + Vec2{hw, hh},
                     offset + Vec2{-hw, hh}};
  for (int i = 0; i < 4; ++i) {
    // The modulo joins the last corner to the first. A bad material or width is refused at the
    // first side, before any is added.
    if (!addEdgeSegment(corners[i], corners[(i + 1) % 4], material, borderWidth)) return false;
  }
  return true;
}

size_t PhysicsBody::shapeCount() const {
  return impl_->shapes.size();
}

PhysicsBodyType PhysicsBody::type() const {
  return impl_->type;
}

// type() reports the new value at once, while Chipmunk's own type changes only when the space is
// unlocked. The closure reads the stored type when it runs, so after several changes within one
// step each closure applies the last one.
void PhysicsBody::setType(PhysicsBodyType type) {
  if (type == impl_->type) return;
  impl_->type = type;
  auto apply = [self = shared_from_this()] {
    auto& b = *self->impl_;
    cpBodySetType(b.body.get(),
                  b.type == PhysicsBodyType::Static ? CP_BODY_TYPE_STATIC : CP_BODY_TYPE_DYNAMIC);
    // Must follow cpBodySetType(), which recomputes the mass from the shapes when a body turns
    // dynamic.
    b.ensureMass();
  };
  if (impl_->world) {
    impl_->world->impl_->whenUnlocked(std::move(apply));
  } else {
    apply();
  }
}

Vec2 PhysicsBody::position() const {
  return fromCp(cpBodyGetPosition(impl_->body.get()));
}

// The position itself changes at once, even inside a step; only the reindexing of a static body
// may wait.
void PhysicsBody::setPosition(Vec2 position) {
  if (!finite(position)) return;
  cpBodySetPosition(impl_->body.get(), toCp(position));
  impl_->reindexIfStatic(shared_from_this());
}

float PhysicsBody::rotation() const {
  // The angle is not wrapped: after two full turns it reads 720, not 0.
  return static_cast<float>(cpBodyGetAngle(impl_->body.get()) * kDegreesPerRadian);
}

void PhysicsBody::setRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  cpBodySetAngle(impl_->body.get(), degrees / kDegreesPerRadian);
  impl_->reindexIfStatic(shared_from_this());
}

Vec2 PhysicsBody::velocity() const {
  return fromCp(cpBodyGetVelocity(impl_->body.get()));
}

void PhysicsBody::setVelocity(Vec2 velocity) {
  // A velocity on a static body would not move it but would still enter the contact solver and
  // push whatever touches it.
  if (!finite(velocity) || !isDynamic()) return;
  cpBodySetVelocity(impl_->body.get(), toCp(velocity));
}

float PhysicsBody::angularVelocity() const {
  return static_cast<float>(cpBodyGetAngularVelocity(impl_->body.get()) * kDegreesPerRadian);
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond) || !isDynamic()) return;
  cpBodySetAngularVelocity(impl_->body.get(), degreesPerSecond / kDegreesPerRadian);
}

bool PhysicsBody::gravityEnabled() const {
  return impl_->gravity;
}

void PhysicsBody::setGravityEnabled(bool enabled) {
  impl_->gravity = enabled;
  // Chipmunk has no gravity switch per body, so the velocity update function is swapped instead.
  cpBodySetVelocityUpdateFunc(impl_->body.get(),
                              enabled ? cpBodyUpdateVelocity : velocityWithoutGravity);
}

// Summed from the shapes rather than read from Chipmunk, where a static body's mass is infinite.
// The fallback of 1 matches ensureMass().
float PhysicsBody::mass() const {
  double total = 0;
  for (const auto& s : impl_->shapes) total += cpShapeGetMass(s.shape.get());
  if (total <= 0 && isDynamic()) return 1;
  return static_cast<float>(total);
}

int PhysicsBody::tag() const {
  return impl_->tag;
}
void PhysicsBody::setTag(int tag) {
  impl_->tag = tag;
}

PhysicsMasks PhysicsBody::masks() const {
  return impl_->masks;
}

void PhysicsBody::setMasks(const PhysicsMasks& masks) {
  impl_->masks = masks;
  // Changing a filter is allowed inside a step; the next step's pair test reads it.
  for (auto& s : impl_->shapes) cpShapeSetFilter(s.shape.get(), filterFor(masks));
}

// Goes through setMasks() so that the shapes' filters change too; writing the stored mask alone
// would leave them with the old value.
void PhysicsBody::setCategoryBitmask(uint32_t mask) {
  auto m = impl_->masks;
  m.category = mask;
  setMasks(m);
}

void PhysicsBody::setCollisionBitmask(uint32_t mask) {
  auto m = impl_->masks;
  m.collision = mask;
  setMasks(m);
}

void PhysicsBody::setContactTestBitmask(uint32_t mask) {
  auto m = impl_->masks;
  m.contactTest = mask;
  setMasks(m);
}

bool PhysicsBody::enabled() const {
  return impl_->enabled;
}

void PhysicsBody::setEnabled(bool enabled) {
  if (enabled == impl_->enabled) return;
  impl_->enabled = enabled;
  // For a body in no world only the flag is kept.
  impl_->syncWithWorld(shared_from_this());
}

PhysicsWorld* PhysicsBody::world() const {
  return impl_->removalPending ? nullptr : impl_->world;
}

void PhysicsBody::removeFromWorld() {
  // A second call while the removal is still pending does nothing.
  if (impl_->world && !impl_->removalPending) impl_->world->removeBody(shared_from_this());
}

void PhysicsBody::setOwner(std::weak_ptr<Node> owner) {
  // Held weakly, since a node that owns its binding already keeps the body alive and a strong
  // pointer back would form a cycle.
  impl_->owner = std::move(owner);
}
std::shared_ptr<Node> PhysicsBody::owner() const {
  return impl_->owner.lock();
}

}  // namespace engine
