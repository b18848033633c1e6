#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// One picture of an atlas. `rect` is where it sits in the texture (pixels, y down from the
// top row). Atlases trim transparent borders: `originalSize` is the size before trimming
// and `offset` how far the trimmed rectangle's centre sits from the original's (y up).
struct SpriteFrame {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vec2 offset;
  Size originalSize;

  // A whole texture as one untrimmed frame.
  static std::shared_ptr<SpriteFrame> ofTexture(std::shared_ptr<Texture> texture,
                                                std::string name = {});
  // Where the trimmed rectangle lands inside (0,0)..originalSize, in local points (y up).
  Vec2 trimmedOrigin() const {
    return {(originalSize.width - rect.size.width) / 2 + offset.x,
            (originalSize.height - rect.size.height) / 2 + offset.y};
  }
};

}  // namespace engine
