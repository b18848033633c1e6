/*
 * Runs a Chipmunk space in fixed steps and keeps its contents in line with what callers ask for. A
 * body's world pointer and removalPending flag state the wanted membership; sync() then adds or
 * removes the Chipmunk objects, which must wait while a step holds the space locked. A step
 * therefore runs in a set order: Chipmunk calls beginContact() for touching pairs, singleStep()
 * applies the changes queued meanwhile, notifyMoved() tells bodies their new positions, and
 * rethrowError() raises the first exception the callbacks threw.
 */
#include "engine/physics/PhysicsWorld.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/physics/ChipmunkInternals.h"

namespace engine {

namespace {

constexpr double kStep = PhysicsWorld::kStepSeconds;
// Frame times that are a hair short of a whole step (1/60 as a float) still make one.
constexpr double kStepTolerance = 1e-7;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The cast holds only if the user data was stored as a PhysicsBody pointer; a Chipmunk body
// without user data gives null.
PhysicsBody* bodyOf(cpBody* body) {
  return static_cast<PhysicsBody*>(cpBodyGetUserData(body));
}

// Debian's Chipmunk is built with its debug checks, and its first space prints a two-line
// banner on standard output, where the game's own trace goes. Standard output is sent to
// /dev/null for that one call; the game has a single thread, so nothing else is lost.
cpSpace* newSpaceQuietly() {
  static bool bannerShown = false;
  if (bannerShown) return cpSpaceNew();
  bannerShown = true;
  // Text already buffered must reach the real output before the descriptor is switched.
  std::fflush(stdout);
  int saved = dup(STDOUT_FILENO);
  int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved < 0 || sink < 0) {
    if (saved >= 0) close(saved);
    if (sink >= 0) close(sink);
    return cpSpaceNew();
  }
  dup2(sink, STDOUT_FILENO);
  close(sink);
  cpSpace* space = cpSpaceNew();
  // The banner may still sit in the stdio buffer; flushed after the switch back, it would show
  // after all.
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  return space;
}

}  // namespace

// A queued change runs later, when the body's state may have moved on, so the callers' lambdas
// check that state again.
void PhysicsWorldImpl::whenUnlocked(std::function<void()> change) {
  if (locked()) {
    afterStep.push_back(std::move(change));
  } else {
    change();
  }
}

// Compares what the body should have in the space with the inSpace flags and makes up the
// difference, so repeated calls do no harm. Call it only while the space is unlocked, as Chipmunk
// refuses additions and removals during a step.
void PhysicsWorldImpl::sync(PhysicsBody& body) {
  auto& b = PhysicsBodyImpl::of(body);
  cpSpace* s = space.get();
  bool wanted = b.world == self && !b.removalPending && b.enabled;
  if (wanted) {
    if (!b.bodyInSpace) {
      cpSpaceAddBody(s, b.body.get());
      b.bodyInSpace = true;
    }
    for (auto& shape : b.shapes) {
      if (!shape.inSpace) {
        cpSpaceAddShape(s, shape.shape.get());
        shape.inSpace = true;
      }
    }
    b.ensureMass();
  } else {
    // Shapes leave before the body they hang on, the reverse of the order in which they were
    // added.
    for (auto& shape : b.shapes) {
      if (shape.inSpace) {
        cpSpaceRemoveShape(s, shape.shape.get());
        shape.inSpace = false;
      }
    }
    if (b.bodyInSpace) {
      cpSpaceRemoveBody(s, b.body.get());
      b.bodyInSpace = false;
    }
  }
}

// Remove, add and remove again within one step queues this twice: the first run takes the body
// out, and the second finds its world cleared and returns.
void PhysicsWorldImpl::finishRemoval(const std::shared_ptr<PhysicsBody>& body) {
  auto& b = PhysicsBodyImpl::of(*body);
  // Added back before the step ended: nothing to do.
  if (b.world != self || !b.removalPending) return;
  b.removalPending = false;
  // With no world, sync() takes its removal branch.
  b.world = nullptr;
  sync(*body);
  std::erase(bodies, body);
}

// Call only from a catch block, where there is a current exception to keep.
void PhysicsWorldImpl::keepError() {
  if (!firstError) firstError = std::current_exception();
}

void PhysicsWorldImpl::rethrowError() {
  if (!firstError) return;
  auto error = firstError;
  // Cleared before the throw, or the next step would raise the same error again.
  firstError = nullptr;
  std::rethrow_exception(error);
}

// Chipmunk calls this from C code in the middle of a step, so no exception may leave it. A false
// result makes Chipmunk ignore the pair until it separates.
cpBool PhysicsWorldImpl::beginContact(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
  auto& world = *static_cast<PhysicsWorldImpl*>(data);
  cpBody* rawA = nullptr;
  cpBody* rawB = nullptr;
  cpArbiterGetBodies(arbiter, &rawA, &rawB);
  PhysicsBody* a = bodyOf(rawA);
  PhysicsBody* b = bodyOf(rawB);
  if (!a || !b) return cpFalse;
  auto& ia = PhysicsBodyImpl::of(*a);
  auto& ib = PhysicsBodyImpl::of(*b);
  if (ia.removalPending || ib.removalPending || !ia.enabled || !ib.enabled) return cpFalse;

  bool collide = masksCollide(ia.masks, ib.masks);
  // Without a report to make, the masks alone decide.
  if (!masksReportContact(ia.masks, ib.masks) || !world.onContactBegin) return collide;

  PhysicsContact contact;
  // These references keep both bodies alive while the handler runs, even if it drops its own.
  contact.a = a->shared_from_this();
  contact.b = b->shared_from_this();
  cpContactPointSet points = cpArbiterGetContactPointSet(arbiter);
  contact.normal = fromCp(points.normal);
  if (points.count > 0) contact.point = fromCp(points.points[0].pointA);

  // Stays true if the handler throws, leaving the decision to the masks.
  bool accepted = true;
  try {
    accepted = world.onContactBegin(contact);
  } catch (...) {
    world.keepError();
  }
  // The handler may have removed either body: then it no longer collides either.
  if (ia.removalPending || ib.removalPending) return cpFalse;
  // The handler can only veto: a pair that is reported but does not collide by its masks passes
  // through even if it returns true.
  return collide && accepted ? cpTrue : cpFalse;
}

void PhysicsWorldImpl::singleStep() {
  cpSpaceStep(space.get(), kStep);
  // Changes made by changes run at once, as the space is unlocked now.
  auto changes = std::move(afterStep);
  afterStep.clear();
  for (auto& change : changes) change();
}

void PhysicsWorldImpl::notifyMoved() {
  // A callback may add or remove bodies; walk a copy.
  auto snapshot = bodies;
  for (const auto& body : snapshot) {
    auto& b = PhysicsBodyImpl::of(*body);
    // The world is checked again for each body because an earlier callback in this loop may have
    // removed it.
    if (b.type != PhysicsBodyType::Dynamic || !b.bodyInSpace || b.world != self || !body->onMoved) {
      continue;
    }
    try {
      body->onMoved(body->position(), body->rotation());
    } catch (...) {
      keepError();
    }
  }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {
  // Both self and the handler's userData are plain pointers; they stay good because the world
  // cannot be copied and the impl keeps one heap address.
  impl_->self = this;
  impl_->space.reset(newSpaceQuietly());
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(impl_->space.get());
  handler->beginFunc = &PhysicsWorldImpl::beginContact;
  handler->userData = impl_.get();
}

PhysicsWorld::~PhysicsWorld() {
  // Queued changes are dropped, not run. Each body is then detached from the space by hand, since
  // bodies are shared and may outlive it.
  impl_->afterStep.clear();
  for (const auto& body : impl_->bodies) {
    auto& b = PhysicsBodyImpl::of(*body);
    b.world = nullptr;
    b.removalPending = false;
    impl_->sync(*body);
  }
  impl_->bodies.clear();
}

Vec2 PhysicsWorld::gravity() const {
  return fromCp(cpSpaceGetGravity(impl_->space.get()));
}

void PhysicsWorld::setGravity(Vec2 gravity) {
  // A NaN or infinite component leaves the old gravity in place.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
  cpSpaceSetGravity(impl_->space.get(), toCp(gravity));
}

void PhysicsWorld::addBody(const std::shared_ptr<PhysicsBody>& body) {
  if (!body) return;
  auto& b = PhysicsBodyImpl::of(*body);
  if (b.world == this) {
    // Removed and added back within one step: the removal is simply called off.
    b.removalPending = false;
    return;
  }
  if (b.world) {
    PhysicsWorld* other = b.world;
    if (other->isStepping()) {
      ENGINE_LOG_W("physics: a body cannot change worlds while its world steps; not added");
      return;
    }
    // That world is not stepping, so the removal completes at once and clears b.world before it is
    // set below.
    other->removeBody(body);
  }
  // Membership is recorded right away, even inside a step; only the Chipmunk side waits.
  b.world = this;
  impl_->bodies.push_back(body);
  impl_->whenUnlocked([impl = impl_.get(), body] {
    if (PhysicsBodyImpl::of(*body).world == impl->self) impl->sync(*body);
  });
}

void PhysicsWorld::removeBody(const std::shared_ptr<PhysicsBody>& body) {
  if (!body) return;
  auto& b = PhysicsBodyImpl::of(*body);
  if (b.world != this || b.removalPending) return;
  // The flag takes effect at once: beginContact() and bodies() disregard the body from here on,
  // though it stays in the list until finishRemoval().
  b.removalPending = true;
  impl_->whenUnlocked([impl = impl_.get(), body] { impl->finishRemoval(body); });
}

std::vector<std::shared_ptr<PhysicsBody>> PhysicsWorld::bodies() const {
  std::vector<std::shared_ptr<PhysicsBody>> out;
  for (const auto& body : impl_->bodies) {
    if (!PhysicsBodyImpl::of(*body).removalPending) out.push_back(body);
  }
  return out;
}

void PhysicsWorld::setContactBeginHandler(ContactBeginHandler handler) {
  impl_->onContactBegin = std::move(handler);
}

bool PhysicsWorld::autoStep() const {
  return impl_->autoStep;
}

void PhysicsWorld::setAutoStep(bool on) {
  impl_->autoStep = on;
  // Time gathered earlier is forgotten, so switching back on does not start with a leftover step.
  impl_->accumulated = 0;
}

// A frame of 0.04 s runs two steps and carries about 0.0067 s over to the next call. A stall of
// 0.5 s runs eight and drops the remaining 0.37 s or so.
void PhysicsWorld::step(float frameSeconds) {
  if (!impl_->autoStep || isStepping()) return;
  if (!(std::isfinite(frameSeconds) && frameSeconds > 0)) return;
  impl_->accumulated += frameSeconds;
  int steps = 0;
  while (impl_->accumulated + kStepTolerance >= kStep && steps < kMaxStepsPerCall) {
    impl_->singleStep();
    // The tolerance can let a step run on slightly too little time; the clamp keeps the rest from
    // going negative.
    impl_->accumulated = std::max(0.0, impl_->accumulated - kStep);
    ++steps;
  }
  if (impl_->accumulated >= kStep) impl_->accumulated = 0;  // a stall: drop what is left
  // Callbacks run once per call, after the last step, however many steps were made.
  if (steps > 0) impl_->notifyMoved();
  impl_->rethrowError();
}

// Leaves the accumulated time alone, so manual steps do not use up time gathered by step().
void PhysicsWorld::stepManual() {
  if (isStepping()) return;
  impl_->singleStep();
  impl_->notifyMoved();
  impl_->rethrowError();
}

bool PhysicsWorld::isStepping() const {
  return impl_->locked();
}

bool PhysicsWorld::debugDrawEnabled() const {
  return impl_->debugDraw;
}
void PhysicsWorld::setDebugDrawEnabled(bool on) {
  impl_->debugDraw = on;
}

PhysicsDebugShapes PhysicsWorld::debugShapes() const {
  PhysicsDebugShapes out;
  for (const auto& body : impl_->bodies) {
    auto& b = PhysicsBodyImpl::of(*body);
    // Bodies and shapes not currently in the space are left out, such as disabled ones or those
    // waiting to join.
    if (!b.bodyInSpace) continue;
    cpBody* cb = b.body.get();
    for (const auto& s : b.shapes) {
      if (!s.inSpace) continue;
      cpShape* shape = s.shape.get();
      switch (s.kind) {
        case PhysicsBodyImpl::ShapeKind::Circle:
          out.circles.push_back({fromCp(cpBodyLocalToWorld(cb, cpCircleShapeGetOffset(shape))),
                                 static_cast<float>(cpCircleShapeGetRadius(shape)),
                                 static_cast<float>(cpBodyGetAngle(cb) * kDegreesPerRadian)});
          break;
        case PhysicsBodyImpl::ShapeKind::Segment:
          out.segments.push_back({fromCp(cpBodyLocalToWorld(cb, cpSegmentShapeGetA(shape))),
                                  fromCp(cpBodyLocalToWorld(cb, cpSegmentShapeGetB(shape))),
                                  static_cast<float>(cpSegmentShapeGetRadius(shape))});
          break;
        case PhysicsBodyImpl::ShapeKind::Polygon: {
          int count = cpPolyShapeGetCount(shape);
          // Each side joins a vertex to the next, and the modulo closes the outline: with four
          // vertices, side 3 runs from vertex 3 to vertex 0.
          for (int i = 0; i < count; ++i) {
            out.segments.push_back(
                {fromCp(cpBodyLocalToWorld(cb, cpPolyShapeGetVert(shape, i))),
                 fromCp(cpBodyLocalToWorld(cb, cpPolyShapeGetVert(shape, (i + 1) % count))), 0});
          }
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace engine
