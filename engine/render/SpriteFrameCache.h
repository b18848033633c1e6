#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Sprite frames by name, filled from atlas descriptions (docs/formats/atlas.md).
class SpriteFrameCache final {
 public:
  explicit SpriteFrameCache(TextureCache& textures);

  // Reads an atlas description found through the search paths and adds its frames.
  // A missing or malformed file logs one line and adds nothing; a malformed frame entry
  // is skipped with one line for the file. True when the file was read.
  bool addSpriteFramesWithFile(const std::string& jsonFile);
  // The same from the text of a description; `folder` is where its picture is looked for.
  bool addSpriteFramesWithText(const std::string& json, const std::string& folder,
                               const std::string& sourceName);
  void addSpriteFrame(const std::shared_ptr<SpriteFrame>& frame, const std::string& name);

  // A missing frame logs one line (once per name) and gives null.
  std::shared_ptr<SpriteFrame> spriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
  void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
  void removeSpriteFrames() { frames_.clear(); }
  size_t size() const { return frames_.size(); }

 private:
  TextureCache& textures_;
  std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
  mutable std::set<std::string> reportedMissing_;
};

}  // namespace engine
