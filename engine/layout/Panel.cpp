/*
 * Fills a panel's rectangle and, when clipping is on, confines the drawing of its subtree to that
 * rectangle. Without clipping the whole visit is left to Node.
 */
#include "engine/layout/Panel.h"

namespace engine {

std::shared_ptr<Panel> Panel::create(std::optional<Color4B> background, bool clipping) {
  auto panel = std::make_shared<Panel>();
  panel->background_ = background;
  panel->clipping_ = clipping;
  return panel;
}

void Panel::draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) {
  if (!background_) return;
  const Size s = getContentSize();
  const Color4B c = *background_;
  // Adding 127 rounds to the nearest value: 200 * 200 gives 40127 / 255 = 157, where plain
  // division would give 156.
  const auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
  renderer.fillRect({{0, 0}, s}, toWorld,
                    {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b),
                     static_cast<uint8_t>(c.a * opacity + 0.5f)});
}

void Panel::visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
                  Color3B parentTint) {
  if (!clipping_) {
    Node::visit(renderer, parentToWorld, parentOpacity, parentTint);
    return;
  }
  // This path bypasses Node::visit, so it checks visibility and works out the transform itself.
  if (!isVisible()) return;
  const Affine toWorld = toWorldFrom(parentToWorld);
  // The order is fixed: the rectangle drawn first is the clip shape, then come the contents, and
  // endClip must close the pair.
  renderer.beginStencil(0);
  renderer.fillRect({{0, 0}, getContentSize()}, toWorld, Color4B{255, 255, 255, 255});
  renderer.beginClipped(false);
  visitChildrenAndSelf(renderer, toWorld, cascadeOpacity(parentOpacity), cascadeColor(parentTint));
  renderer.endClip();
}

}  // namespace engine
