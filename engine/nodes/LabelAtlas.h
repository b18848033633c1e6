#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

// Text drawn from one picture of equally sized glyphs in character order, left to right
// and then down, starting at `startChar` (digits for counters, mostly). Characters the
// picture does not hold leave a blank cell.
class LabelAtlas : public Node {
 public:
  static std::shared_ptr<LabelAtlas> create(const std::string& text, const std::string& charMapFile,
                                            int itemWidth, int itemHeight, char startChar);
  static std::shared_ptr<LabelAtlas> create(const std::string& text,
                                            std::shared_ptr<Texture> charMap, int itemWidth,
                                            int itemHeight, char startChar);
  LabelAtlas();

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }

  void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) override;

 private:
  void updateSize();

  std::shared_ptr<Texture> charMap_;
  std::string text_;
  int itemWidth_ = 0;
  int itemHeight_ = 0;
  unsigned char startChar_ = '0';
};

}  // namespace engine
