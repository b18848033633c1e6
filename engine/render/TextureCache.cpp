/*
 * Keeps textures alive by key so that repeated requests share one, and falls back to a placeholder
 * when a file cannot be loaded. addImage tries the key, then the resolved path, and only then
 * load; addImageData decodes bytes and stores them through addPixels. textures_ owns its entries
 * while byPath_ only observes them, so the path index never keeps a picture alive. Queued requests
 * wait until pumpAsync sends them through addImage on the calling thread.
 */
#include "engine/render/TextureCache.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/render/ImageFile.h"

namespace engine {

// The renderer and the search paths are held by reference, so both must outlive the cache.
TextureCache::TextureCache(Renderer& renderer, const SearchPaths& paths)
    : renderer_(renderer), paths_(paths), fonts_(paths) {}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
  if (auto found = textures_.find(file); found != textures_.end()) return found->second;
  std::string path = paths_.fullPath(file);
  // One picture under two names (a short name and the full path an atlas gives) is still
  // read and decoded once.
  if (!path.empty()) {
    std::error_code ec;
    const std::string canonical = std::filesystem::weakly_canonical(path, ec).string();
    if (auto same = byPath_.find(canonical); same != byPath_.end()) {
      // The lock fails once the last owner has let go; the picture is then loaded again and its
      // path entry overwritten.
      if (auto texture = same->second.lock()) {
        textures_[file] = texture;
        return texture;
      }
    }
    // If the path cannot be made canonical, the plain one serves as both file to read and index
    // key.
    path = ec ? path : canonical;
  }
  std::string error = "not found";
  if (!path.empty()) {
    std::shared_ptr<Texture> texture = load(path, file, error);
    if (texture) {
      textures_[file] = texture;
      byPath_[path] = texture;
      return texture;
    }
  }
  // The placeholder is not stored under the name, so a later request looks for the file again;
  // only the log line is held back.
  if (reportedMissing_.insert(file).second) {
    ENGINE_LOG_E("picture \"%s\": %s; showing a placeholder", file.c_str(), error.c_str());
  }
  return placeholder();
}

namespace {

// The whole file, or its first `limit` bytes; empty when it cannot be read.
std::string readFile(const std::string& path, size_t limit = std::string::npos) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  if (limit != std::string::npos) {
    std::string head(limit, '\0');
    in.read(head.data(), static_cast<std::streamsize>(limit));
    // A file shorter than the limit yields just the bytes it has.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return {};
  return bytes;
}

// A PNG header up to its width and height.
constexpr size_t kPngHeaderBytes = 24;

}  // namespace

// A PNG's header is read now and the file again when the picture is first drawn, so one
// loaded ahead holds no bytes meanwhile; anything else is read and decoded now.
std::shared_ptr<Texture> TextureCache::load(const std::string& path, const std::string& name,
                                            std::string& error) {
  int width = 0, height = 0;
  if (pngSize(readFile(path, kPngHeaderBytes), width, height)) {
    // The path is captured by value because the reader may run long after this call has returned.
    auto read = [path] { return readFile(path); };
    if (auto texture = renderer_.createTextureLater(read, width, height, name)) return texture;
    error = "cannot upload";
    return nullptr;
  }
  std::string bytes = readFile(path);
  if (bytes.empty()) {
    error = "cannot be read";
    return nullptr;
  }
  PixelImage image;
  if (!decodeImage(bytes, image, error)) return nullptr;
  if (auto texture = renderer_.createTexture(image)) return texture;
  error = "cannot upload";
  return nullptr;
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
  // A failed upload leaves whatever the key held before.
  if (texture) textures_[key] = texture;
  return texture;
}

void TextureCache::addImageAsync(const std::string& file, LoadedCallback done) {
  pending_.emplace_back(file, std::move(done));
}

void TextureCache::pumpAsync() {
  // The queue is moved out first, so a callback that calls addImageAsync appends to a fresh vector
  // instead of disturbing this loop.
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& [file, done] : batch) {
    auto texture = addImage(file);
    if (!done) continue;
    std::string failure;
    try {
      done(texture);
      // Success ends the item here; the reporting below is reached only after a throw.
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
  // Forgetting the name lets a later failure log again. byPath_ stays, so a texture still held
  // elsewhere is found without reloading.
  reportedMissing_.erase(key);
  return textures_.erase(key) > 0;
}

void TextureCache::removeAll() {
  textures_.clear();
  byPath_.clear();
  reportedMissing_.clear();
}

void TextureCache::noteTexturesInUse() {
  inUse_.clear();
  for (const auto& [key, texture] : textures_) {
    // The map accounts for one reference, so a higher count means another owner.
    if (texture.use_count() > 1) inUse_.insert(key);
  }
}

size_t TextureCache::releaseNoLongerUsed() {
  size_t released = 0;
  for (const auto& key : inUse_) {
    // Looked up afresh, since the key may have been removed or its texture replaced after it was
    // noted.
    auto found = textures_.find(key);
    if (found != textures_.end() && found->second.use_count() == 1) {
      textures_.erase(found);
      ++released;
    }
  }
  inUse_.clear();
  // Entries of freed textures are swept out, or the index would grow with each path ever loaded.
  // erase returns the next iterator, which keeps the walk valid.
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    it = it->second.expired() ? byPath_.erase(it) : std::next(it);
  }
  return released;
}

const std::shared_ptr<Texture>& TextureCache::placeholder() {
  // Made on first need and kept outside textures_, so removeAll and releaseNoLongerUsed leave it
  // alone and isPlaceholder can compare pointers.
  if (!placeholder_)
    placeholder_ = renderer_.createTexture(makeSolidImage(64, 64, {255, 0, 255, 255}));
  return placeholder_;
}

bool TextureCache::isPlaceholder(const std::shared_ptr<Texture>& texture) const {
  // The null check keeps a null texture from matching a placeholder not made yet.
  return texture && texture == placeholder_;
}

}  // namespace engine
