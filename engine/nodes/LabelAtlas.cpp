/*
 * Draws a string by copying one fixed-size cell of a glyph picture per byte of text. Both create()
 * overloads end in the one that takes a texture, which stores the grid and sets the content size.
 * draw() works out each source cell from the byte's distance to the start character.
 */
#include "engine/nodes/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas::LabelAtlas() {
  setAnchorPoint({0, 0});
}

std::shared_ptr<LabelAtlas> LabelAtlas::create(const std::string& text,
                                               const std::string& charMapFile, int itemWidth,
                                               int itemHeight, char startChar) {
  TextureCache* cache = director().textureCache();
  // Without a cache the label is still created and sized, but having no picture it draws nothing.
  if (!cache) ENGINE_LOG_E("char map \"%s\": no texture cache yet", charMapFile.c_str());
  return create(text, cache ? cache->addImage(charMapFile) : nullptr, itemWidth, itemHeight,
                startChar);
}

std::shared_ptr<LabelAtlas> LabelAtlas::create(const std::string& text,
                                               std::shared_ptr<Texture> charMap, int itemWidth,
                                               int itemHeight, char startChar) {
  auto label = std::make_shared<LabelAtlas>();
  label->charMap_ = std::move(charMap);
  label->itemWidth_ = std::max(0, itemWidth);
  label->itemHeight_ = std::max(0, itemHeight);
  // Kept unsigned to match the cast in draw(), so bytes above 0x7F are compared by their value
  // from 128 to 255.
  label->startChar_ = static_cast<unsigned char>(startChar);
  label->text_ = text;
  label->updateSize();
  return label;
}

void LabelAtlas::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  updateSize();
}

void LabelAtlas::updateSize() {
  // Counts bytes, not characters: a two-byte UTF-8 character takes up two cells.
  setContentSize({static_cast<float>(itemWidth_ * static_cast<int>(text_.size())),
                  static_cast<float>(text_.empty() ? 0 : itemHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) {
  if (!charMap_ || itemWidth_ <= 0 || itemHeight_ <= 0 || opacity <= 0) return;
  // Whole-number division ignores a partial cell at the right or bottom edge of the picture.
  const int columns = charMap_->width() / itemWidth_;
  const int rows = charMap_->height() / itemHeight_;
  if (columns <= 0 || rows <= 0) return;
  const Color4B modulate{tint.r, tint.g, tint.b, static_cast<uint8_t>(opacity * 255.0f + 0.5f)};
  const Size cell{static_cast<float>(itemWidth_), static_cast<float>(itemHeight_)};
  for (size_t i = 0; i < text_.size(); ++i) {
    // With a 160 by 32 picture, 16 by 16 cells and start character '0' (48), there are 10 columns
    // and 2 rows. 'A' (65) gives index 17, which is column 7 of row 1, so its source starts at
    // (112, 16).
    int index = static_cast<unsigned char>(text_[i]) - startChar_;
    if (index < 0 || index >= columns * rows) continue;
    Rect src{{static_cast<float>(index % columns * itemWidth_),
              static_cast<float>(index / columns * itemHeight_)},
             cell};
    // The position comes from i, not from the number of glyphs drawn, so a skipped character
    // leaves its gap.
    Affine at{1, 0, 0, 1, static_cast<float>(i) * cell.width, 0};
    renderer.drawTexture(*charMap_, src, cell, toWorld * at, modulate, BlendMode::Normal);
  }
}

}  // namespace engine
