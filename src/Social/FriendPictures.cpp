/*
 * Holds the run's picture downloader and turns downloaded bytes into textures, through the
 * engine's texture cache. Pickers take a copy of the downloader, then use cached() before a
 * download and store() or decode() after it.
 */
#include "Social/FriendPictures.h"

#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

// A function static, so it exists at first use, whatever the start-up order.
FriendPictures::Download& runDownload() {
  static FriendPictures::Download download;
  return download;
}

engine::TextureCache* cache() {
  return engine::director().textureCache();
}

}  // namespace

void setFriendPictureDownload(FriendPictures::Download download) {
  runDownload() = std::move(download);
}

FriendPictures FriendPictures::fromRun() {
  // Copies the downloader: one set later does not reach objects made before.
  return {runDownload()};
}

std::shared_ptr<engine::Texture> FriendPictures::cached(const std::string& id) {
  if (id.empty() || !cache()) return nullptr;
  return cache()->textureForKey(id);
}

std::shared_ptr<engine::Texture> FriendPictures::store(const std::string& id,
                                                       const std::string& bytes) {
  if (id.empty() || !cache()) return nullptr;
  return cache()->addImageData(id, bytes);
}

std::shared_ptr<engine::Texture> FriendPictures::decode(const std::string& bytes) {
  if (!cache()) return nullptr;
  // Decoded through the cache under a key of its own, then let go of at once.
  const std::string key = "friend-picture-once";
  auto picture = cache()->addImageData(key, bytes);
  // The returned shared pointer keeps the texture alive.
  cache()->removeTextureForKey(key);
  return picture;
}

void FriendPictures::show(engine::Node& holder, const std::shared_ptr<engine::Texture>& picture,
                          float scale) {
  // Emptied before the null test, so a failed picture leaves no old one behind.
  holder.removeAllChildren();
  if (!picture) return;
  auto sprite = engine::Sprite::createWithTexture(picture);
  if (!sprite) return;
  sprite->setScale(scale);
  holder.addChild(sprite);
}
