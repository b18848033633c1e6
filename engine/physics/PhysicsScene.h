#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsDebugNode.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A scene that carries a physics world. While the scene runs (and the director is not
// paused) the world steps itself by the frame time, as long as its automatic stepping is
// on; code that steps by hand switches that off (PhysicsWorld::setAutoStep) and calls
// stepManual() from its own frame update. While the world's debug drawing is on, the
// shapes of every body are outlined over everything else in the scene.
//
// Bodies join the world through nodes that carry them (PhysicsNode, PhysicsBinding) given
// getPhysicsWorld().
class PhysicsScene : public Scene {
 public:
  static std::shared_ptr<PhysicsScene> create(const std::string& name = "");
  PhysicsScene();

  const std::shared_ptr<PhysicsWorld>& getPhysicsWorld() const { return world_; }

  void onEnter() override;
  void visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
             Color3B parentTint) override;

 private:
  std::shared_ptr<PhysicsWorld> world_;
  // Not a child: it never shows up in the scene's tree, and draws last.
  std::shared_ptr<PhysicsDebugNode> debugDraw_;
};

}  // namespace engine
