/*
 * Shows text by measuring it at once and rasterising it later. Setters that affect the size call
 * relayout(), which updates the layout and content size; those that affect only pixels just set
 * dirty_. draw() rebuilds the texture when dirty_ is set and otherwise reuses it. The text colour
 * is baked into the pixels, while the node's tint and opacity are applied as the texture is drawn.
 */
#include "engine/nodes/Label.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Returns null while there is no texture cache or no file name. Sizes are rounded to whole
// numbers, so 23.6 and 24 ask for the same font.
TTF_Font* fontFor(const std::string& file, float size) {
  TextureCache* cache = director().textureCache();
  if (!cache || file.empty()) return nullptr;
  return cache->fonts().font(file, static_cast<int>(std::lround(size)));
}

}  // namespace

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize, Size dimensions, TextHAlign hAlign,
                                            TextVAlign vAlign) {
  auto label = std::make_shared<Label>();
  label->text_ = text;
  label->fontFile_ = fontFile;
  label->fontSize_ = fontSize;
  label->dimensions_ = dimensions;
  label->paint_.hAlign = hAlign;
  label->paint_.vAlign = vAlign;
  label->relayout();
  return label;
}

Label::Label() {
  setAnchorPoint({0.5f, 0.5f});
  paint_.color = {255, 255, 255, 255};
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setFontFile(const std::string& fontFile) {
  if (fontFile == fontFile_) return;
  fontFile_ = fontFile;
  relayout();
}

void Label::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  relayout();
}

void Label::setTextColor(Color4B color) {
  if (color == paint_.color) return;
  paint_.color = color;
  dirty_ = true;
}

void Label::enableOutline(Color4B color, int width) {
  width = std::max(0, width);
  if (color == paint_.outlineColor && width == paint_.outlineWidth) return;
  // Compared before the new width is stored. The outline width goes into the measurement, so a
  // change needs a new layout, while a new colour needs only new pixels.
  bool sizeChanges = width != paint_.outlineWidth;
  paint_.outlineColor = color;
  paint_.outlineWidth = width;
  if (sizeChanges) {
    relayout();
  } else {
    dirty_ = true;
  }
}

void Label::setWidth(float width) {
  if (width == width_) return;
  width_ = width;
  relayout();
}

void Label::setDimensions(float width, float height) {
  Size d{std::max(0.0f, width), std::max(0.0f, height)};
  if (d == dimensions_) return;
  dimensions_ = d;
  relayout();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
  if (h == paint_.hAlign && v == paint_.vAlign) return;
  paint_.hAlign = h;
  paint_.vAlign = v;
  dirty_ = true;
}

// A box width takes precedence over the wrap width: with a box of 300 and a wrap width of 200,
// lines break at 300.
int Label::wrapWidth() const {
  float w = dimensions_.width > 0 ? dimensions_.width : width_;
  return static_cast<int>(std::lround(w));
}

// Measuring is cheap and done at once so layout code sees the new size; the pixels wait
// for the next draw, so several changes in a row cost one rasterisation.
void Label::relayout() {
  TTF_Font* font = fontFor(fontFile_, fontSize_);
  measuredWithoutFont_ = font == nullptr;
  layout_ = layoutText(font, text_, wrapWidth(), paint_.outlineWidth);
  float w = dimensions_.width > 0 ? dimensions_.width : (width_ > 0 ? width_ : layout_.width);
  float h = dimensions_.height > 0 ? dimensions_.height : static_cast<float>(layout_.height);
  // Empty text takes no width even when a wrap width is set; only an explicit box keeps its width.
  if (layout_.lines.empty() && dimensions_.width <= 0) w = 0;
  setContentSize({w, h});
  dirty_ = true;
}

void Label::draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) {
  // Made before the caches existed: measure again now that the font may be reachable.
  if (measuredWithoutFont_ && fontFor(fontFile_, fontSize_)) relayout();
  if (dirty_) {
    // Cleared before the attempt, so a label that cannot be rasterised is not tried again every
    // frame, only after its next change.
    dirty_ = false;
    texture_.reset();
    TTF_Font* font = fontFor(fontFile_, fontSize_);
    Size box = getContentSize();
    // Without a font, lines or a box with area, the old texture is already gone and the label
    // draws nothing.
    if (font && !layout_.lines.empty() && box.width > 0 && box.height > 0) {
      PixelImage pixels =
          rasterText(font, layout_, paint_, static_cast<int>(std::lround(box.width)),
                     static_cast<int>(std::lround(box.height)));
      ++renderCount_;
      texture_ = renderer.createTexture(pixels);
    }
  }
  if (!texture_ || opacity <= 0) return;
  // Drawn at the texture's own size, not the content size, which may be fractional; this avoids
  // stretching the glyphs.
  Size size{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  renderer.drawTexture(*texture_, {{0, 0}, size}, size, toWorld,
                       {tint.r, tint.g, tint.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)},
                       blend_);
}

}  // namespace engine
