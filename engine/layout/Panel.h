#pragma once

#include <memory>
#include <optional>

#include "engine/core/Node.h"

namespace engine {

// A rectangle of its content size that holds other nodes: optionally filled with a colour,
// optionally clipping its children to itself.
class Panel : public Node {
 public:
  static std::shared_ptr<Panel> create(std::optional<Color4B> background = std::nullopt,
                                       bool clipping = false);
  Panel() = default;

  void setBackgroundColor(std::optional<Color4B> color) { background_ = color; }
  const std::optional<Color4B>& getBackgroundColor() const { return background_; }
  void setClippingEnabled(bool clipping) { clipping_ = clipping; }
  bool isClippingEnabled() const { return clipping_; }

  void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) override;
  void visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
             Color3B parentTint) override;

 private:
  std::optional<Color4B> background_;
  bool clipping_ = false;
};

}  // namespace engine
