#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

class AchievementManager;
class PictureTransfers;
class FacebookHelperApi;
class HostBridge;
class User;
struct ConfigTable;

// What the side panel reads and calls besides its host: the player record, the bridge to
// the host's Facebook operations, the session, the map node for the friends' heads, the
// friends' pictures and the achievement counters. The run's come from its globals.
struct SideDlgServices {
  // A picture fetched for a Facebook id: the status (200 = fetched) and the texture, which
  // the fetch has put into the texture cache under that id.
  using PictureDone = std::function<void(int status, std::shared_ptr<engine::Texture>)>;

  User& user;
  const ConfigTable& config;
  HostBridge& bridge;
  std::function<FacebookHelperApi*()> facebook;
  std::shared_ptr<AchievementManager> achievements;
  // The picture cached under a Facebook id, or null.
  std::function<std::shared_ptr<engine::Texture>(const std::string& id)> cachedPicture;
  std::function<void(const std::string& url, const std::string& id, PictureDone done)> fetchPicture;
  // The map node that carries the friends' heads, and the place of a level's button on it;
  // null / nothing while there is none.
  std::function<std::shared_ptr<engine::Node>()> mapNode;
  std::function<std::optional<engine::Vec2>(int level)> levelButtonPosition;

  // The run's: gUser, Config, hostServices(), the start-up's Facebook helper, the texture
  // cache and the run's picture downloader, gMapNode.
  static SideDlgServices fromRun();

  // A picture fetch over `transfers` (the run's when null): the picture lands in the texture
  // cache under the id, then `done` hears 200 and it; any failure answers its status and null.
  using FetchPicture =
      std::function<void(const std::string& url, const std::string& id, PictureDone done)>;
  static FetchPicture downloadPictures(PictureTransfers* transfers = nullptr);
};
