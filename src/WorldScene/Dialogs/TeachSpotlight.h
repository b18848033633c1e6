#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/Node.h"

namespace engine {
class ClippingNode;
class Label;
}  // namespace engine

// The entry dialog's start-booster teaching on the map: the screen darkened but for a disc
// over the taught tray, and the teaching text above it. It takes no touch: the dialog
// itself holds its other controls while the spotlight shows.
class TeachSpotlight final : public engine::Node {
 public:
  static constexpr const char* kStencil = "GameScene/Masks/180x180.png";
  static constexpr int kAlpha = 120;

  static std::shared_ptr<TeachSpotlight> create();

  // Lights `worldPoint` (the stencil's centre) and shows `text` above it.
  void light(engine::Vec2 worldPoint, const std::string& text);
  void off() { setVisible(false); }

 private:
  void init();

  std::shared_ptr<engine::ClippingNode> clip_;
  std::shared_ptr<engine::Node> hole_;
  std::shared_ptr<engine::Label> text_;
};
