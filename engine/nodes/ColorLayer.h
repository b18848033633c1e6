#pragma once

#include <memory>

#include "engine/core/Layer.h"

namespace engine {

// A solid colour, the design size unless given another.
class ColorLayer : public Layer {
 public:
  static std::shared_ptr<ColorLayer> create(Color4B color);
  static std::shared_ptr<ColorLayer> create(Color4B color, float width, float height);
  ColorLayer() = default;

  void setBlendMode(BlendMode blend) { blend_ = blend; }
  void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) override;

 private:
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
