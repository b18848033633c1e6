#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/render/SearchPaths.h"

namespace engine {

// Open TrueType fonts by file and pixel size, shared by every label.
class FontCache final {
 public:
  explicit FontCache(const SearchPaths& paths);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null (one log line per file and size) when the file is missing or not a font.
  TTF_Font* font(const std::string& file, int size);

 private:
  struct Closer {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  const SearchPaths& paths_;
  bool initialised_ = false;
  std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, Closer>> fonts_;
  std::set<std::pair<std::string, int>> failed_;
};

}  // namespace engine
