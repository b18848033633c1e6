/*
 * Turns JSON atlas descriptions into named frames that share one texture, and hands them out by
 * name. The file loader finds a description through the texture cache's search paths and passes
 * its text to the text loader, which gets the picture from the texture cache and stores a frame
 * for each well-formed entry. Looking a frame up also tells its texture which rectangle is about
 * to be needed.
 */
#include "engine/render/SpriteFrameCache.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {

SpriteFrameCache::SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& jsonFile) {
  std::string path = textures_.searchPaths().fullPath(jsonFile);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    ENGINE_LOG_E("atlas \"%s\": not found", jsonFile.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The description's own folder goes along so its picture is found beside it: "res/ui/a.json"
  // naming "a.png" asks for "res/ui/a.png".
  return addSpriteFramesWithText(text.str(), std::filesystem::path(path).parent_path().string(),
                                 jsonFile);
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& json, const std::string& folder,
                                               const std::string& sourceName) {
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("texture") ||
      !doc["texture"].is_string() || !doc.contains("frames") || !doc["frames"].is_object()) {
    ENGINE_LOG_E("atlas \"%s\": not an atlas description (needs \"texture\" and \"frames\")",
                 sourceName.c_str());
    return false;
  }
  std::string picture = doc["texture"].get<std::string>();
  std::string picturePath =
      folder.empty() ? picture : (std::filesystem::path(folder) / picture).string();
  auto texture = textures_.addImage(picturePath);

  int skipped = 0;
  std::string firstSkipped;
  for (const auto& item : doc["frames"].items()) {
    const std::string& name = item.key();
    const auto& f = item.value();
    // An empty result marks the entry as malformed: a required key is absent, or a value is not a
    // number. The fallback covers only an absent optional key, so "offsetX": "3" rejects the
    // frame.
    auto number = [&](const char* key, bool required, float fallback) -> std::optional<float> {
      if (!f.is_object() || !f.contains(key)) {
        if (required) return std::nullopt;
        return fallback;
      }
      if (!f[key].is_number()) return std::nullopt;
      return f[key].get<float>();
    };
    auto x = number("x", true, 0), y = number("y", true, 0), w = number("w", true, 0),
         h = number("h", true, 0);
    bool ok = x && y && w && h && *w > 0 && *h > 0;
    std::optional<float> ox, oy, sw, sh;
    if (ok) {
      ox = number("offsetX", false, 0);
      oy = number("offsetY", false, 0);
      // The source size defaults to the trimmed size, so an untrimmed entry needs just x, y, w and
      // h.
      sw = number("sourceW", false, *w);
      sh = number("sourceH", false, *h);
      ok = ox && oy && sw && sh;
    }
    if (!ok) {
      if (skipped++ == 0) firstSkipped = name;
      continue;
    }
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = name;
    frame->texture = texture;
    frame->rect = {{*x, *y}, {*w, *h}};
    frame->offset = {*ox, *oy};
    frame->originalSize = {*sw, *sh};
    // A name already present is replaced; whoever holds the earlier frame keeps it through its
    // shared pointer.
    frames_[name] = frame;
  }
  if (skipped > 0) {
    ENGINE_LOG_E("atlas \"%s\": %d malformed frame(s) skipped, first \"%s\"", sourceName.c_str(),
                 skipped, firstSkipped.c_str());
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(const std::shared_ptr<SpriteFrame>& frame,
                                      const std::string& name) {
  if (frame) frames_[name] = frame;
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto found = frames_.find(name);
  if (found != frames_.end()) {
    // Asked for by name: about to be shown, so its part of the picture is wanted decoded.
    if (found->second->texture) found->second->texture->wantPart(found->second->rect);
    return found->second;
  }
  // insert reports true only for a new name, so a lookup repeated every frame logs once.
  if (reportedMissing_.insert(name).second) {
    ENGINE_LOG_E("sprite frame \"%s\" is not loaded", name.c_str());
  }
  return nullptr;
}

}  // namespace engine
