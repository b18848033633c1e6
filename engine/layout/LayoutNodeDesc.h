#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/TextRaster.h"

namespace engine {

// One node of a layout file as read (docs/formats/layout.md), before any node is made.
// Optional fields left empty keep the made node's own default.
struct LayoutNodeDesc {
  enum class Type { Node, Sprite, Text, Button, LoadingBar, Panel, ScrollView, LabelAtlas };
  enum class Scroll { Vertical, Horizontal, Both };

  Type type = Type::Node;
  std::string path;  // "Root/Panel/BtnOk": where it sits in the file, for log lines

  // Every type.
  std::string name;
  int tag = -1;
  Vec2 position;
  std::optional<Vec2> anchor;
  std::optional<Size> size;
  Vec2 scale{1, 1};
  float rotation = 0;
  int opacity = 255;
  bool visible = true;
  int z = 0;
  Color3B color;

  // Sprite, LoadingBar: a picture file, or a sprite frame when `fromFrame`.
  std::string picture;
  bool fromFrame = false;
  bool flipX = false;
  bool flipY = false;
  bool additive = false;

  // Text, and the title of a Button.
  std::string text;
  std::string font;
  float fontSize = 24;
  Color4B textColor;
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  Color4B outlineColor{0, 0, 0, 255};
  int outlineWidth = 0;

  // Button: pictures are files, or sprite frames when `fromFrame`.
  std::string normal;
  std::string pressed;
  std::string disabled;
  bool enabled = true;

  // LoadingBar.
  float percent = 100;
  bool fromRight = false;

  // Panel.
  std::optional<Color4B> background;
  bool clipping = false;

  // ScrollView: `size` is the view, children go into the inner container.
  std::optional<Size> innerSize;
  Scroll direction = Scroll::Vertical;
  bool bounce = true;
  bool inertia = true;

  // LabelAtlas (text in `text`).
  std::string charMap;
  int itemWidth = 0;
  int itemHeight = 0;
  char startChar = '0';

  std::vector<LayoutNodeDesc> children;
};

const char* layoutTypeName(LayoutNodeDesc::Type type);

}  // namespace engine
