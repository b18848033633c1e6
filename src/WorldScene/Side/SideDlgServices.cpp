#include "WorldScene/Side/SideDlgServices.h"

#include <fstream>
#include <sstream>

#include "Common/progress/AchievementManager.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostServices.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "LoadingScene/StartupHooks.h"
#include "WorldScene/Map/MapNode.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace {

// Until the picture downloader serves the addresses, a picture address that names a file
// of the resources is read from there; anything else is not found.
void localPicture(const std::string& url, const std::string& id,
                  SideDlgServices::PictureDone done) {
  engine::TextureCache* cache = engine::director().textureCache();
  if (!cache || url.empty()) return done(404, nullptr);
  const std::string path = cache->searchPaths().fullPath(url);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return done(404, nullptr);
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto texture = cache->addImageData(id, bytes.str());
  if (!texture || cache->isPlaceholder(texture)) return done(404, nullptr);
  done(200, texture);
}

}  // namespace

SideDlgServices SideDlgServices::fromRun() {
  return SideDlgServices{
      .user = *gUser,
      .config = Config,
      .bridge = hostServices().bridge,
      .facebook = [] { return StartupHooks::facebookHelper(); },
      .achievements = std::make_shared<AchievementManager>(*gUser),
      .cachedPicture = [](const std::string& id) -> std::shared_ptr<engine::Texture> {
        engine::TextureCache* cache = engine::director().textureCache();
        return cache ? cache->textureForKey(id) : nullptr;
      },
      .fetchPicture = localPicture,
      .mapNode = [] { return gMapNode; },
      .levelButtonPosition = [](int level) -> std::optional<engine::Vec2> {
        auto map = std::dynamic_pointer_cast<Map>(gMapNode);
        if (!map || level < 1 || level >= static_cast<int>(map->lvBtnList().size()) ||
            !map->lvBtnList()[static_cast<size_t>(level)]) {
          return std::nullopt;
        }
        return map->levelButtonPosition(level);
      },
  };
}
