/*
 * Fills the layer's content rectangle with one colour. The colour is stored as the node's own
 * colour and opacity, and draw() uses the combined values it is passed.
 */
#include "engine/nodes/ColorLayer.h"

namespace engine {

std::shared_ptr<ColorLayer> ColorLayer::create(Color4B color) {
  auto layer = std::make_shared<ColorLayer>();
  layer->setColor({color.r, color.g, color.b});
  layer->setOpacity(color.a);
  return layer;
}

std::shared_ptr<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
  auto layer = create(color);
  layer->setContentSize({width, height});
  return layer;
}

void ColorLayer::draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) {
  if (opacity <= 0) return;
  // Adding 0.5 rounds to the nearest step: opacity 0.5 gives 128.
  renderer.fillRect({{0, 0}, getContentSize()}, toWorld,
                    {tint.r, tint.g, tint.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)},
                    blend_);
}

}  // namespace engine
