#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {
constexpr const char* kStepKey = "engine.physics.autoStep";
}  // namespace

std::shared_ptr<PhysicsScene> PhysicsScene::create(const std::string& name) {
  auto scene = std::make_shared<PhysicsScene>();
  scene->setName(name);
  return scene;
}

PhysicsScene::PhysicsScene()
    : world_(std::make_shared<PhysicsWorld>()), debugDraw_(PhysicsDebugNode::create(world_)) {}

void PhysicsScene::onEnter() {
  Scene::onEnter();
  // A timer of the scene: it pauses with the scene and the director, and stops with it.
  std::weak_ptr<PhysicsWorld> weak = world_;
  schedule(
      [weak](float dt) {
        // step() itself does nothing while automatic stepping is off.
        if (auto world = weak.lock()) world->step(dt);
      },
      0, kStepKey);
}

void PhysicsScene::visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
                         Color3B parentTint) {
  Scene::visit(renderer, parentToWorld, parentOpacity, parentTint);
  // Bodies live in world coordinates, the space the scene itself is placed in.
  if (isVisible() && world_->debugDrawEnabled())
    debugDraw_->visit(renderer, parentToWorld, 1.0f, Color3B{255, 255, 255});
}

}  // namespace engine
