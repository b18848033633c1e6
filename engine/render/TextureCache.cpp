#include "engine/render/TextureCache.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {

TextureCache::TextureCache(Renderer& renderer, const SearchPaths& paths)
    : renderer_(renderer), paths_(paths), fonts_(paths) {}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
  if (auto found = textures_.find(file); found != textures_.end()) return found->second;
  std::string path = paths_.fullPath(file);
  std::string error = "not found";
  PixelImage image;
  if (!path.empty() && loadImageFile(path, image, error)) {
    if (auto texture = renderer_.createTexture(image)) {
      textures_[file] = texture;
      return texture;
    }
    error = "cannot upload";
  }
  if (reportedMissing_.insert(file).second) {
    ENGINE_LOG_E("picture \"%s\": %s; showing a placeholder", file.c_str(), error.c_str());
  }
  return placeholder();
}

std::shared_ptr<Texture> TextureCache::addImageData(const std::string& key,
                                                    const std::string& bytes) {
  PixelImage image;
  std::string error;
  if (!decodeImage(bytes, image, error)) {
    ENGINE_LOG_E("picture data for \"%s\" does not decode: %s", key.c_str(), error.c_str());
    return nullptr;
  }
  return addPixels(key, image);
}

std::shared_ptr<Texture> TextureCache::addPixels(const std::string& key, const PixelImage& image) {
  auto texture = renderer_.createTexture(image);
  if (texture) textures_[key] = texture;
  return texture;
}

void TextureCache::addImageAsync(const std::string& file, LoadedCallback done) {
  pending_.emplace_back(file, std::move(done));
}

void TextureCache::pumpAsync() {
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& [file, done] : batch) {
    auto texture = addImage(file);
    if (!done) continue;
    std::string failure;
    try {
      done(texture);
      continue;
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown exception";
    }
    if (onCallbackError_) {
      onCallbackError_(failure);
    } else {
      ENGINE_LOG_E("picture \"%s\" loaded callback failed: %s", file.c_str(), failure.c_str());
    }
  }
}

std::shared_ptr<Texture> TextureCache::textureForKey(const std::string& key) const {
  auto found = textures_.find(key);
  return found == textures_.end() ? nullptr : found->second;
}

bool TextureCache::removeTextureForKey(const std::string& key) {
  reportedMissing_.erase(key);
  return textures_.erase(key) > 0;
}

void TextureCache::removeAll() {
  textures_.clear();
  reportedMissing_.clear();
}

const std::shared_ptr<Texture>& TextureCache::placeholder() {
  if (!placeholder_)
    placeholder_ = renderer_.createTexture(makeSolidImage(64, 64, {255, 0, 255, 255}));
  return placeholder_;
}

bool TextureCache::isPlaceholder(const std::shared_ptr<Texture>& texture) const {
  return texture && texture == placeholder_;
}

}  // namespace engine
