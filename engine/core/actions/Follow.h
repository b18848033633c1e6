#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/core/actions/Action.h"

namespace engine {

// Moves the node it runs on (a layer, say) so that `followed`, a node inside it, stays at
// the centre of the design surface, without showing anything beyond `boundary` (in the
// node's coordinates) when one is given. Ends when the followed node is gone.
class Follow final : public Action {
 public:
  static std::shared_ptr<Follow> create(const std::shared_ptr<Node>& followed, Rect boundary = {});
  Follow(const std::shared_ptr<Node>& followed, Rect boundary);

  std::shared_ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;

 private:
  std::weak_ptr<Node> followed_;
  Rect boundary_;
  bool bounded_;
  Vec2 halfScreen_;
  float left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
};

}  // namespace engine
