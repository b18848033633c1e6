/*
 * Opens fonts on demand and keeps each one, by file and size, until the cache is destroyed.
 * Failures are remembered too.
 */
#include "engine/render/FontCache.h"

#include "engine/base/Log.h"

namespace engine {

FontCache::FontCache(const SearchPaths& paths) : paths_(paths) {
  initialised_ = TTF_Init() == 0;
  if (!initialised_) ENGINE_LOG_E("fonts: cannot start the font library: %s", TTF_GetError());
}

FontCache::~FontCache() {
  // Fonts must be closed before TTF_Quit() shuts the library down.
  fonts_.clear();
  if (initialised_) TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& file, int size) {
  auto key = std::make_pair(file, size);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
  // A failed pair is not tried again, even if the file turns up later.
  if (!initialised_ || failed_.count(key)) return nullptr;
  std::string path = paths_.fullPath(file);
  TTF_Font* font = (path.empty() || size <= 0) ? nullptr : TTF_OpenFont(path.c_str(), size);
  if (!font) {
    failed_.insert(key);
    ENGINE_LOG_E("font \"%s\" at size %d: %s", file.c_str(), size,
                 path.empty() ? "not found" : (size <= 0 ? "bad size" : TTF_GetError()));
    return nullptr;
  }
  fonts_.emplace(key, std::unique_ptr<TTF_Font, Closer>(font));
  // The cache keeps ownership; callers must not close the font.
  return font;
}

}  // namespace engine
