#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/TextRaster.h"

namespace engine {

// UTF-8 text in a TrueType font. The text is drawn into a texture once and again only
// when something that changes its pixels changes (text, font, size, colour, outline,
// wrap width, box, alignment); never per frame. The node's own colour and opacity tint
// that texture without re-drawing it.
//
// The content size is the text's size, or the box given by setDimensions (a height of 0
// keeps the text's height). A wrap width breaks lines between words.
class Label : public Node {
 public:
  static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                              float fontSize, Size dimensions = {},
                                              TextHAlign hAlign = TextHAlign::Left,
                                              TextVAlign vAlign = TextVAlign::Top);
  Label();

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontFile(const std::string& fontFile);
  const std::string& getFontFile() const { return fontFile_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setTextColor(Color4B color);
  Color4B getTextColor() const { return paint_.color; }
  void enableOutline(Color4B color, int width);
  void disableOutline() { enableOutline(paint_.outlineColor, 0); }
  // Wrap width in points (0: no wrapping); also the box width when no box is set.
  void setWidth(float width);
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  void setAlignment(TextHAlign h, TextVAlign v);
  void setHorizontalAlignment(TextHAlign h) { setAlignment(h, paint_.vAlign); }
  void setVerticalAlignment(TextVAlign v) { setAlignment(paint_.hAlign, v); }
  void setBlendMode(BlendMode blend) { blend_ = blend; }

  // How many times the text has been drawn into a texture.
  int getRenderCount() const { return renderCount_; }
  // Lines after wrapping (for layout code and tests).
  size_t getLineCount() const { return layout_.lines.size(); }

  void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) override;

 private:
  void relayout();
  int wrapWidth() const;

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 24;
  TextPaint paint_;
  Size dimensions_;
  float width_ = 0;
  BlendMode blend_ = BlendMode::Normal;
  TextLayout layout_;
  bool dirty_ = true;
  bool measuredWithoutFont_ = false;
  std::shared_ptr<Texture> texture_;
  int renderCount_ = 0;
};

}  // namespace engine
