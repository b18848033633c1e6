/*
 * Draws children through a mask made by a separate stencil node. The stencil is not in the child
 * list, so this class passes enter, exit and cleanup on to it by hand, checking isRunning() so
 * that it is not entered or left twice. visit() draws the stencil first and then the clipped
 * content.
 */
#include "engine/nodes/ClippingNode.h"

namespace engine {

std::shared_ptr<ClippingNode> ClippingNode::create(std::shared_ptr<Node> stencil) {
  auto node = std::make_shared<ClippingNode>();
  node->setStencil(std::move(stencil));
  return node;
}

void ClippingNode::setStencil(std::shared_ptr<Node> stencil) {
  // Setting the same stencil again must not make it leave and re-enter the tree.
  if (stencil == stencil_) return;
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  stencil_ = std::move(stencil);
  if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  // Reverse of onEnter(): the stencil leaves before the node itself does.
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
                         Color3B parentTint) {
  if (!isVisible()) return;
  const Affine toWorld = toWorldFrom(parentToWorld);
  const float opacity = cascadeOpacity(parentOpacity);
  const Color3B tint = cascadeColor(parentTint);
  if (!stencil_) {
    visitChildrenAndSelf(renderer, toWorld, opacity, tint);
    return;
  }
  // The order is fixed: record the mask, switch to drawing through it, draw the content, then end
  // the clip so later nodes are unaffected.
  renderer.beginStencil(alphaThreshold_);
  // The stencil's shape matters, not how faded this node is.
  stencil_->visit(renderer, toWorld, 1.0f, Color3B{255, 255, 255});
  renderer.beginClipped(inverted_);
  visitChildrenAndSelf(renderer, toWorld, opacity, tint);
  renderer.endClip();
}

}  // namespace engine
