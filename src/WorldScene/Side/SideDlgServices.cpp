/*
 * Connects the side panel to the run's global objects and supplies the download behind its
 * friends' pictures. `fromRun()` binds the player record, config and bridge at once, so gUser must
 * be set before the call and outlive the result. The Facebook helper, texture cache and map node
 * sit behind lambdas instead and are looked up again at each use.
 */
#include "WorldScene/Side/SideDlgServices.h"

#include "Common/progress/AchievementManager.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostServices.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "LoadingScene/StartupHooks.h"
#include "Social/UrlImageDownloader.h"
#include "WorldScene/Map/MapNode.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

SideDlgServices::FetchPicture SideDlgServices::downloadPictures(PictureTransfers* transfers) {
  return [transfers](const std::string& url, const std::string& id, PictureDone done) {
    // `done` can be called before this function returns, so a caller must be ready for an
    // immediate answer.
    if (url.empty() || id.empty()) return done(404, nullptr);
    // The rows check that they are still listed; the picture stays cached for the run either
    // way, as every picture of a friend does.
    UrlImageDownloader::create(transfers)->downloadImageFromWeb(
        url,
        [id, done = std::move(done)](int status, int, const engine::PixelImage& picture) {
          auto texture = status == 200 ? cachePicture(id, picture) : nullptr;
          // A fetch that answered 200 but gave no texture is reported as 0, so `done` hears 200
          // only together with a picture.
          if (!texture) return done(status == 200 ? 0 : status, nullptr);
          done(200, texture);
        },
        0);
  };
}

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
      .fetchPicture = downloadPictures(),
      .mapNode = [] { return gMapNode; },
      .levelButtonPosition = [](int level) -> std::optional<engine::Vec2> {
        auto map = std::dynamic_pointer_cast<Map>(gMapNode);
        // Index 0 of the button list is never used: a list of 21 entries serves levels 1 to 20.
        if (!map || level < 1 || level >= static_cast<int>(map->lvBtnList().size()) ||
            !map->lvBtnList()[static_cast<size_t>(level)]) {
          return std::nullopt;
        }
        return map->levelButtonPosition(level);
      },
  };
}
