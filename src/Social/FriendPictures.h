#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
class Texture;
}  // namespace engine

// Friends' pictures for rows and cards. The texture cache holds the pictures of the run
// under each friend's Facebook id; a download fetches a picture address and answers later
// on the game thread with a status (200: the picture's encoded bytes) and the caller's tag.
struct FriendPictures {
  using Done = std::function<void(int status, int tag, const std::string& bytes)>;
  using Download = std::function<void(const std::string& url, int tag, Done done)>;

  // The picture downloader of the run; empty where none is (then no row gets a picture).
  Download download;

  // The run's: the engine's texture cache and the game's picture downloader.
  static FriendPictures fromRun();

  // The cached picture under `id`, or null.
  static std::shared_ptr<engine::Texture> cached(const std::string& id);
  // Decodes downloaded bytes and keeps the picture in the cache under `id`; null when they
  // do not decode.
  static std::shared_ptr<engine::Texture> store(const std::string& id, const std::string& bytes);
  // Decodes downloaded bytes for one use only: nothing stays in the cache.
  static std::shared_ptr<engine::Texture> decode(const std::string& bytes);
  // Puts `picture` into `holder` (replacing what it held) at `scale`.
  static void show(engine::Node& holder, const std::shared_ptr<engine::Texture>& picture,
                   float scale);
};

// Where the run's picture downloader plugs in (set once at start-up).
void setFriendPictureDownload(FriendPictures::Download download);
