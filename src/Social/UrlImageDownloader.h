#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"

namespace engine {
class Node;
class Scheduler;
class SearchPaths;
class Texture;
}  // namespace engine

// The run's picture transfers: one HTTP client for every picture address (http, https)
// and local picture files (a "file://" address, or a name looked up in the resource
// folders, as the simulated friends' pictures are). Answers come on the game thread, a
// frame or more after the request, in whatever order the transfers finish; a request
// whose owner has gone delivers nothing.
class PictureTransfers final {
 public:
  // Status 200 and the decoded picture, or another status and an empty picture: the HTTP
  // status, 404 for a missing file, 0 when the transfer failed or the bytes are no picture.
  using Answer = std::function<void(int status, const engine::PixelImage& picture)>;
  // The same for callers that decode themselves: status 200 and the encoded bytes.
  using BytesAnswer = std::function<void(int status, const std::string& bytes)>;

  PictureTransfers(engine::Scheduler& scheduler, const engine::SearchPaths& paths,
                   engine::HttpSettings http = {});
  ~PictureTransfers();
  PictureTransfers(const PictureTransfers&) = delete;
  PictureTransfers& operator=(const PictureTransfers&) = delete;

  void fetch(const std::string& address, Answer done, engine::HttpClient::OwnerToken owner);
  void fetchBytes(const std::string& address, BytesAnswer done,
                  engine::HttpClient::OwnerToken owner);
  size_t pending() const;

  // The run's transfers (set by the entry point); null while none is set.
  static void install(PictureTransfers* transfers);
  static PictureTransfers* installed();

 private:
  void deliverFile(const std::string& path, const BytesAnswer& done) const;

  engine::Scheduler& scheduler_;
  const engine::SearchPaths& paths_;
  engine::HttpClient http_;
  size_t filesPending_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Fetches a Facebook picture by its address and hands it over decoded. Callers make one
// per picture or one per batch and may start several downloads on one object; each
// callback runs once, on the game thread, with (status, the caller's tag, the picture).
// Only status 200 carries a picture. A caller whose target may go passes it as `owner`:
// once it has gone, the answer is dropped.
class UrlImageDownloader final {
 public:
  using Callback = std::function<void(int status, int tag, const engine::PixelImage& picture)>;
  static constexpr int kOwnPictureTag = 123;

  // Over the run's transfers, or the given ones.
  static std::shared_ptr<UrlImageDownloader> create(PictureTransfers* transfers = nullptr);
  explicit UrlImageDownloader(PictureTransfers* transfers) : transfers_(transfers) {}

  void downloadImageFromWeb(const std::string& address, Callback callback, int tag,
                            engine::HttpClient::OwnerToken owner = {});

 private:
  PictureTransfers* transfers_;
};

// The picture under `key` in the engine's texture cache (replacing what was there); null
// without a texture cache or for an empty picture.
std::shared_ptr<engine::Texture> cachePicture(const std::string& key,
                                              const engine::PixelImage& picture);
