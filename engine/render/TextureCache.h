#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SearchPaths.h"

namespace engine {

// Pictures by file name (looked up through the search paths) or by a key of the caller's
// choosing (a downloaded picture under its owner's id, say). Each is loaded once, and a
// file reached under two names is loaded once too. Of a PNG file only the header is read
// when it is added; the file is read and decoded when the picture is first drawn: a picture
// loaded ahead costs next to nothing until it is shown, and its pixels from then on.
class TextureCache final {
 public:
  using LoadedCallback = std::function<void(const std::shared_ptr<Texture>&)>;

  TextureCache(Renderer& renderer, const SearchPaths& paths);

  // A picture file. A missing or unreadable one logs one line and gives the placeholder,
  // a magenta square, so the screen shows where art is missing instead of failing.
  std::shared_ptr<Texture> addImage(const std::string& file);
  // Encoded picture bytes stored under `key` (replacing what was there). Bytes that do not
  // decode log one line and give null; the key is then left as it was.
  std::shared_ptr<Texture> addImageData(const std::string& key, const std::string& bytes);
  std::shared_ptr<Texture> addPixels(const std::string& key, const PixelImage& image);
  // Queues a picture file; pumpAsync() loads it and runs the callback on the frame loop.
  void addImageAsync(const std::string& file, LoadedCallback done);
  // Loads what addImageAsync queued; the runner calls it once a frame. Callbacks may queue
  // more; those wait for the next call.
  void pumpAsync();

  // Null when nothing is stored under the key (no log: asking is how callers find out).
  std::shared_ptr<Texture> textureForKey(const std::string& key) const;
  bool removeTextureForKey(const std::string& key);
  void removeAll();

  // Letting go of a screen's own pictures: noteTexturesInUse() before the screen goes
  // remembers which pictures something besides the cache holds; releaseNoLongerUsed()
  // after it has gone drops those that only the cache holds now. Pictures loaded ahead and
  // not shown yet (only the cache holds them) are never noted, so they stay.
  void noteTexturesInUse();
  size_t releaseNoLongerUsed();

  const std::shared_ptr<Texture>& placeholder();
  bool isPlaceholder(const std::shared_ptr<Texture>& texture) const;

  // Where an exception thrown by an async callback goes (the Director's error hook);
  // unset, it is logged. Either way the remaining callbacks still run.
  void setCallbackErrorHandler(std::function<void(const std::string&)> handler) {
    onCallbackError_ = std::move(handler);
  }

  Renderer& renderer() { return renderer_; }
  const SearchPaths& searchPaths() const { return paths_; }
  // The fonts labels draw with live beside the pictures, on the same search paths.
  FontCache& fonts() { return fonts_; }

 private:
  Renderer& renderer_;
  const SearchPaths& paths_;
  std::shared_ptr<Texture> load(const std::string& path, const std::string& name,
                                std::string& error);

  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, std::weak_ptr<Texture>> byPath_;  // by canonical file path
  std::set<std::string> inUse_;
  std::set<std::string> reportedMissing_;
  std::shared_ptr<Texture> placeholder_;
  std::vector<std::pair<std::string, LoadedCallback>> pending_;
  std::function<void(const std::string&)> onCallbackError_;
  FontCache fonts_;
};

}  // namespace engine
