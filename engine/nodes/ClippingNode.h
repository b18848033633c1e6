#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (or, inverted, only where it does
// not). The stencil is not a child: it is drawn in this node's coordinates, never shown,
// and runs its actions while this node is in the running tree. A pixel of the stencil
// counts where its alpha is above the threshold; the default 1 counts the stencil's whole
// shape, transparent parts of its pictures included. Without a stencil nothing is clipped.
class ClippingNode : public Node {
 public:
  static std::shared_ptr<ClippingNode> create(std::shared_ptr<Node> stencil = nullptr);
  ClippingNode() = default;

  void setStencil(std::shared_ptr<Node> stencil);
  const std::shared_ptr<Node>& getStencil() const { return stencil_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
             Color3B parentTint) override;

 private:
  std::shared_ptr<Node> stencil_;
  float alphaThreshold_ = 1;
  bool inverted_ = false;
};

}  // namespace engine
