/*
 * Runs the map screen from creation to exit. `init()` builds the interface; `onEnter()` then
 * publishes the scene in the globals, takes over the shared map node, starts timers and listeners,
 * and picks one entry: the walk to a new level, the first start with its story, or the ordinary
 * entry with its offers. The choices are read from the gUser record and shown through ui_. The
 * entry branches use mapNode_, so it must be attached before they run.
 */
#include "WorldScene/WorldScene.h"

#include "Common/dialogs/MaskLayer.h"
#include "Common/progress/AchievementManager.h"
#include "Common/progress/SaveKeys.h"
#include "Common/progress/User.h"
#include "Common/run/EnginePause.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostQueries.h"
#include "Common/services/HostServices.h"
#include "Common/services/SocialServices.h"
#include "Common/ui/Action.h"
#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "LoadingScene/StartupHooks.h"
#include "LoadingScene/SwitchScene.h"
#include "Social/FBRankDlg.h"
#include "WorldScene/Hud/MapDialog.h"
#include "WorldScene/Hud/WorldSceneUI.h"
#include "WorldScene/Side/SideDlg.h"
#include "WorldScene/Timers/LifeTimers.h"
#include "WorldScene/Timers/SaleCycle.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/EventListenerKey.h"
#include "engine/core/EventListenerTouch.h"
#include "engine/core/Scene.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"

namespace {

constexpr const char* kSisterAndroid = "com.quorvel.tamblewick.gp";
constexpr const char* kSisterApple = "Tamblewick";
constexpr float kOfferDelay = 0.6f;

// Wall-clock time, because the sale and episode start times are saved and must still compare
// correctly after a restart.
int64_t now() {
  return engine::director().clock().epochSeconds();
}

// Null while there are no host services; the platform helpers below then answer no, or nothing.
HostBridge* bridge() {
  return hasHostServices() ? &hostServices().bridge : nullptr;
}

bool onAndroid() {
  return bridge() && bridge()->isAndroid();
}

// The sale, the promotion and the invitation run on Android and macOS only.
bool offersRun() {
  if (!bridge()) return false;
  const host::Platform p = bridge()->targetPlatform();
  return p == host::Platform::Android || p == host::Platform::Mac;
}

// The installed check of the sister game: no answer on platforms that have none.
std::optional<bool> sisterGameInstalled() {
  if (!bridge()) return std::nullopt;
  if (bridge()->isAndroid()) return isAppInstalled(*bridge(), kSisterAndroid);
  if (bridge()->hasIOSClasses()) return isAppInstalled(*bridge(), kSisterApple);
  return std::nullopt;
}

}  // namespace

WorldScene::WorldScene() = default;
WorldScene::~WorldScene() = default;

std::shared_ptr<engine::Scene> WorldScene::createScene() {
  auto scene = engine::Scene::create(kSceneName);
  scene->addChild(create());
  return scene;
}

// `init()` runs after the object has its shared owner, since `shared_from_this()` cannot work
// inside a constructor.
std::shared_ptr<WorldScene> WorldScene::create() {
  auto layer = std::make_shared<WorldScene>();
  layer->init();
  return layer;
}

WorldSceneUIApi* WorldScene::worldUi() {
  return ui_.get();
}

// ---- Creation: runs while the previous screen still runs ----

void WorldScene::init() {
  setName(kSceneName);
  // The achievements are updated before the side panel asks for them below, so that it does not
  // read old counts.
  if (gUser) AchievementManager(*gUser).updateAchievement();
  ui_ = WorldSceneUI::create(*this);
  ui_->addUI();
  if (SideDlg* side = ui_->sideDlg()) side->getAchievements();
  if (gUser) ui_->setGold(gUser->Gold);
  addChild(ui_, Config.UI_ZORDER);
  initCrossPromotion();
  initLife();
}

void WorldScene::initCrossPromotion() {
  if (!gUser || !gUser->EnableCrossPromotion) return;
  User& user = *gUser;
  // The answer has three values: true may pay the reward, false may bring up the dialog, and no
  // answer does neither here.
  const std::optional<bool> installed = sisterGameInstalled();
  if (installed == true && user.OpenCrossPromotion && !user.RewardCrossPromotion) {
    user.saveInt("Gold", user.Gold + 10);
    ui_->setGold(user.Gold);
    ui_->showInfoDlg(langText("ReceiveDiamond"));
    // Either of these two flags is enough to fail the test above, which keeps the reward from
    // being paid again on the next visit.
    user.saveBool("OpenCrossPromotion", false);
    user.saveBool("RewardCrossPromotion", true);
    if (hasHostServices()) hostServices().analytics.crossPromotionDownload();
  }
  if (user.from == "GameScene" && user.ShowCrossPromotionDialog && installed == false) {
    // Lowered before the dialog opens, so it comes once; `onEnter()` raises it again when the map
    // opens with the life shop.
    user.ShowCrossPromotionDialog = false;
    ui_->showCrossPromotionDlg({});
  }
}

// ---- Entry ----

void WorldScene::onEnter() {
  engine::Layer::onEnter();
  auto self = std::static_pointer_cast<WorldScene>(shared_from_this());
  gWorldSceneHandler = self;
  gCurrentScene = self;
  Action::openButtonLock();
  if (gUser) gUser->paying = false;

  // Called once directly because the scheduled ticks are a second apart.
  updateLife();
  attachMapNode();
  startTimers();
  installListeners();
  enableKeyboard();

  if (gUser && gLevelList && gUser->Level == Config.LEVEL_TOTAL &&
      gLevelList->has(Config.LEVEL_TOTAL) && gLevelList->at(Config.LEVEL_TOTAL).passed &&
      gUser->LevelFirstPass) {
    ui_->showNoMoreLevelDlgDlg();
  }
  if (onAndroid()) schedule([this](float) { updateOnSale(); }, 1.0f, "updateOnSale");
  if (gOpenDlg == "BuyLifeDlg") {
    if (gUser) gUser->ShowCrossPromotionDialog = true;
    ui_->showBuyLifeDlg();
    if (hasHostServices()) hostServices().analytics.recordNoLifeLevel();
    // The request is cleared once served, or the next entry would open the shop again.
    gOpenDlg.clear();
  }
  if (gUser && gUser->LevelFirstPass)
    delayCall(
        0.1f, [this] { rateGame(); }, *this);
  enterBranch();
  scheduleOnce([this](float) { facebookStartupCheck(); }, 1.0f, "facebookCheck");
  scheduleUpdate();
}

// Folds a wrong platform, a missing helper and an unanswered login query into null, so callers
// have one pointer to test.
FacebookHelperApi* WorldScene::loggedInFacebook() {
  if (!onAndroid()) return nullptr;
  FacebookHelperApi* facebook = StartupHooks::facebookHelper();
  return facebook && facebook->isFacebookLoggedIn().value_or(false) ? facebook : nullptr;
}

void WorldScene::facebookStartupCheck() {
  FacebookHelperApi* facebook = loggedInFacebook();
  if (!facebook || !gUser) return;
  gUser->FacebookID = facebook->getFacebookID().value_or("");
  if (SideDlg* side = ui_->sideDlg()) {
    side->getAllRequests();
    side->getScores();
  }
  if (mapNode_) mapNode_->getUserProfileImage();
  // A friends list that is already filled is kept; the download is asked for only when it is
  // empty.
  if (gUser->friendsList.empty()) facebook->downloadInfo();
}

void WorldScene::processFacebookConnection() {
  if (gUser) AchievementManager(*gUser).updateAchievement();
  if (SideDlg* side = ui_->sideDlg()) {
    side->hideConnectGroup();
    side->getAchievements();
  }
  // The panel's achievements have been refreshed by now whatever the login state; the rest needs a
  // confirmed login.
  if (!loggedInFacebook()) return;
  // A login from the ranking strip's Connect: the button invites from now on.
  if (auto* strip = dynamic_cast<FBRankDlg*>(gFBRankDlg.get());
      strip && strip->fbLabel() && gUser && gUser->loginFromRankDialog) {
    strip->fbLabel()->setString(langText("InviteFriends"));
  }
  // The friends list is tested once, after three seconds. If it is still empty, requests, scores
  // and heads are skipped and nothing here tries again.
  delayCall(
      3.0f,
      [this] {
        if (!gUser || gUser->friendsList.empty()) return;
        if (SideDlg* side = ui_->sideDlg()) {
          side->getAllRequests();
          side->getScores();
        }
        if (mapNode_) mapNode_->getUserProfileImage();
      },
      *this);
}

void WorldScene::processFacebookDisconnection() {}

void WorldScene::attachMapNode() {
  mapNode_ = std::dynamic_pointer_cast<Map>(gMapNode);
  if (!mapNode_) {
    Log::e("map: the map node is missing; making one");
    mapNode_ = Map::createMap();
    gMapNode = mapNode_;
  }
  // The node is kept in gMapNode between screens and may still hang under an earlier parent, so it
  // is detached before it is added here.
  mapNode_->removeFromParent(false);
  mapNode_->setScene(std::dynamic_pointer_cast<MapTapTarget>(shared_from_this()));
  mapNode_->setAnchorPoint({0, 0});
  addChild(mapNode_, 10);
  mapNode_->updateLvPoints();
  mapNode_->updateLocks();
}

void WorldScene::startTimers() {
  schedule([this](float) { updateLife(); }, 1.0f, "updateLife");
  schedule([this](float) { updateEpisode(); }, 1.0f, "updateEpisode");
}

void WorldScene::installListeners() {
  // The null checks let a repeated `onEnter()` keep the listeners it has; a second pair would
  // handle each touch and key twice.
  if (!touchListener_) {
    touchListener_ = engine::EventListenerTouch::create();
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touchListener_->onTouchMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touchListener_->onTouchEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    // A cancelled touch ends like a lifted one, so a drag that `onTouchBegan()` started is not
    // left open.
    touchListener_->onTouchCancelled = [this](const engine::Touch& t) { onTouchEnded(t); };
    engine::director().eventDispatcher().addListenerWithSceneGraphPriority(touchListener_, *this);
  }
  if (!keyListener_) {
    keyListener_ = engine::EventListenerKey::create();
    keyListener_->onKeyReleased = [this](engine::KeyCode key) {
      if (key == engine::KeyCode::Back) onBackKey();
    };
    engine::director().eventDispatcher().addListenerWithSceneGraphPriority(keyListener_, *this);
  }
}

// The order of the tests is the priority: a pending walk wins over the first start, and one branch
// runs per entry. Without a player record none does.
void WorldScene::enterBranch() {
  if (!gUser) return;
  User& user = *gUser;
  if (user.moveForward) {  // A: the walk to the level just opened
    PlayMusic(Res::MainBg, true);
    // At 11 the mask lies above the map node at 10, and it stays until `removeForwardMask()` takes
    // it away.
    forwardMaskLayer_ = MaskLayer::create(0, false);
    addChild(forwardMaskLayer_, 11);
    doMoveForward();
    return;
  }
  if (user.FirstEnter) {  // B: the first start
    // Saved before the story opens, so quitting halfway through does not bring the first start
    // back.
    user.saveBool("FirstEnter", false);
    mapNode_->setPosition(static_cast<float>(Config.INIT_MAP_X),
                          static_cast<float>(Config.INIT_MAP_Y) + gVisibleOrigin.y);
    // The story needs its panel; a game without one goes straight to level 1.
    if (Config.SHOW_STORY && !Config.Story.empty() && !Config.Story.front().empty() &&
        mapDialogFactory("Story")) {
      // Stories and pages are counted from 1 here; `showStoryPage()` subtracts one to index the
      // config.
      currentStory_ = 1;
      currentStoryPage_ = 1;
      currentStoryPageTotal_ = static_cast<int>(Config.Story.front().size());
      showStoryPage();
      PlayMusic(Res::StoryBgMusic, true);
    } else {
      startFirstGame();
    }
    return;
  }
  ordinaryEntry();  // C
}

void WorldScene::ordinaryEntry() {
  User& user = *gUser;
  PlayMusic(Res::MainBg, true);
  gameStart_ = true;
  const bool fromTitle = user.from == "MainScene";
  // `shown` lets at most one offer through, in the order episode, sale, cross promotion,
  // invitation. A step that returns true silences the ones after it.
  bool shown = priorityEpisodeUnlock();
  if (!shown && user.Level >= Config.ONSALE_START_LEVEL && offersRun()) shown = prioritySale();
  // Comparing with `!= true` lets an unknown install state through as well as a definite no.
  if (!shown && fromTitle && offersRun() && user.EnableCrossPromotion && user.EnterGamePromotion &&
      sisterGameInstalled() != true) {
    const int r = static_cast<int>(engine::director().random().range(1, 100));
    // The setting works as a percentage: 30 lets draws of 1 to 30 pass, and 0 lets none.
    if (user.EnterGamePromotionProbability >= r && Config.SHOW_START_CROSS_PROMOTION) {
      ui_->showCrossPromotionDlg({});
      shown = true;
    }
  }
  if (!shown && fromTitle && offersRun()) {
    const int r = static_cast<int>(engine::director().random().range(1, 3));
    if (r == 1 && loggedInFacebook()) ui_->showInviteFriendDlg();
  }
  enableKeyboard();
  mapNode_->showCurrentLv();
  popAvatar();
  if (fromTitle) user.LastLevel = user.Level;
  mapNode_->setPosition(static_cast<float>(user.MapX), static_cast<float>(user.MapY));
  mapNode_->preloadMap(static_cast<float>(user.MapY));
}

// Step 1: a paid lock opens (a payment is never lost, even when the game ended before the
// new-episode dialog closed); a lock just reached opens its dialog 0.6 s later; a wait that
// is over shows the new episode.
bool WorldScene::priorityEpisodeUnlock() {
  User& user = *gUser;
  if (user.CurrentLock != -1) {
    auto paid = user.MapLockUnlocked.find(user.CurrentLock);
    if (paid != user.MapLockUnlocked.end() && paid->second) {
      Log::i("map: lock %d was paid for and is still shut; it opens now", user.CurrentLock);
      // Drops a pending lock dialog too, which would otherwise ask on a later entry about a lock
      // already paid for.
      user.ShowEpisodeLockDlg = false;
      ui_->unlockMapLock();
      return true;
    }
  }
  if (user.ShowEpisodeLockDlg) {
    user.ShowEpisodeLockDlg = false;
    // The lock is read when the delay ends, not when it is set, so the dialog gets the value
    // current at that moment.
    delayCall(
        kOfferDelay, [this] { ui_->showUnlockDlg(gUser ? gUser->CurrentLock : 0); }, *this);
    return true;
  }
  // Here a remainder of exactly 0 counts as over, unlike the sale's wait: a start of 1000 with a
  // length of 600 is finished at 1600.
  if (user.UnlockStartTime != -1 &&
      waitLeft(user.UnlockStartTime, now(), Config.EPISODE_UNLOCK_TM) <= 0) {
    ui_->showNewEpisodeStartDlg();
    return true;
  }
  return false;
}

bool WorldScene::prioritySale() {
  User& user = *gUser;
  const bool fromTitle = user.from == "MainScene";
  const int64_t t = now();
  const SaleAtEntry sale = saleAtEntry({user.OnSaleStartTM, user.OnSaleWaitStartTM}, t, fromTitle,
                                       Config.ONSALE_TM, Config.ONSALE_WAIT_TM);
  switch (sale) {
    case SaleAtEntry::Nothing:
      return false;
    case SaleAtEntry::Ended:
      ui_->setSaleVisible(false);
      // Setting one stamp and clearing the other keeps sale and wait exclusive, which is how
      // `saleAtEntry()` tells them apart next time. Returning false gives the later offers their
      // turn.
      user.saveInt("OnSaleWaitStartTM", t);
      user.saveInt("OnSaleStartTM", -1);
      return false;
    case SaleAtEntry::Start: {
      user.saveInt("OnSaleStartTM", t);
      if (user.OnSaleWaitStartTM != -1) user.saveInt("OnSaleWaitStartTM", -1);
      // Held in a local because the draw and the save below both need the value from before the
      // flag is cleared.
      const bool first = user.FristTimeShowSuperSale;
      const int kind = drawSaleKind(first, user.FreshManSalePurchased, Config.OnSaleType,
                                    engine::director().random());
      if (first) user.saveBool("FristTimeShowSuperSale", false);
      user.saveInt("OnSaleType", kind);
      break;
    }
    case SaleAtEntry::Running:
      break;
  }
  ui_->setSaleVisible(true);
  // Away from the title the sale is only made visible, without its dialog, yet the true returned
  // below still holds back the later offers.
  if (fromTitle) {
    delayCall(
        kOfferDelay, [this] { ui_->showSuperSaleDlg(gUser ? gUser->OnSaleType : 1); }, *this);
  }
  return true;
}

void WorldScene::popAvatar() {
  const std::shared_ptr<engine::Node>& flag = mapNode_->userFlag();
  if (!flag || !gUser) return;
  using namespace engine;
  // Ends the endless bobbing left by an earlier call, which would keep moving the flag while it is
  // being placed.
  flag->stopAllActions();
  flag->setAnchorPoint({0.5f, 0.5f});
  flag->setPosition(mapNode_->avatarPosition(gUser->Level));
  flag->setScale(0);
  flag->setVisible(true);
  // After 0.2 s the flag grows from nothing to 1.2 and settles at 1.0, then starts to bob. The
  // callback holds it weakly: a strong pointer would make the flag own an action that owns the
  // flag.
  flag->runAction(Sequence::create(
      DelayTime::create(0.2f), ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.1f, 1.0f),
      DelayTime::create(0.2f), CallFunc::create([node = std::weak_ptr<Node>(flag)] {
        if (auto f = node.lock()) {
          // Up 12 and down 12 cancel out, so the flag does not drift however long it repeats.
          f->runAction(RepeatForever::create(
              Sequence::create(MoveBy::create(1, {0, 12}), MoveBy::create(1, {0, -12}))));
        }
      })));
}

// ---- Rating ----

void WorldScene::rateGame() {
  if (!gUser || gUser->from != "GameScene" || !mapDialogFactory("RateDlg")) return;
  User& user = *gUser;
  const std::vector<int>& levels = Config.RateLevels;
  for (size_t i = 0; i < levels.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    auto show = user.ShowRate.find(index);
    // The prompt is due one level after a listed one: an entry of 20 matches when Level is 21. An
    // index without a ShowRate entry counts as not to be asked.
    if (user.Level != levels[i] + 1 || show == user.ShowRate.end() || !show->second) continue;
    // The prompt holds the map (the walk, the timers, the glide) until it is answered.
    pauseGame();
    ui_->showRateDlg();
    // Saved when the prompt appears, not when it is answered, so closing the game on it does not
    // bring it back.
    user.saveBool(showRateKey(index), false);
    return;
  }
}

// ---- Story ----

void WorldScene::showStoryPage() {
  // `at()` throws when a counter is out of range, so both must be set first, as `enterBranch()`
  // does. After the last page currentStory_ is -1 and this must not be called.
  const StoryRecord& story = Config.Story.at(static_cast<size_t>(currentStory_ - 1));
  const StoryPage& page = story.at(static_cast<size_t>(currentStoryPage_ - 1));
  ui_->showStory(page.Char, page.Text);
}

// With three pages, the first two calls move to pages 2 and 3, and the third ends the story and
// starts the first game, just as `enterBranch()` does when there is no story.
void WorldScene::turnStoryPage() {
  if (currentStoryPage_ < currentStoryPageTotal_) {
    ++currentStoryPage_;
    ui_->clearStory();
    showStoryPage();
    return;
  }
  currentStory_ = -1;
  startFirstGame();
  ui_->closeStory();
}

// ---- Back key, pause, restore, exit ----

void WorldScene::onBackKey() {
  if (!keyboardEnabled_) return;
  ui_->showQuitDlg();
}

// The leading `::` in the body selects the global function; without it the method would call
// itself without end.
void WorldScene::pauseGame() {
  ::pauseGame();
}

void WorldScene::resumeGame() {
  ::resumeGame();
}

// Rebuilds the map by switching to the same scene. With `from` set to the map itself, the new
// entry counts neither as coming from the title nor from a level, so title offers and the rating
// prompt stay away.
void WorldScene::restoreProgress() {
  if (gUser) gUser->from = "WorldScene";
  SwitchScene(kSceneName);
}

void WorldScene::doLvEnter(int level) {
  ui_->doLvEnter(level);
}

void WorldScene::doLockBtnClick(int lock) {
  ui_->doLockBtnClick(lock);
}

// Does nothing when no mask is up, so it can be called whether or not a walk took place.
void WorldScene::removeForwardMask() {
  if (!forwardMaskLayer_) return;
  forwardMaskLayer_->removeFromParent();
  forwardMaskLayer_.reset();
}

void WorldScene::onExit() {
  if (engine::Audio* audio = engine::director().audio()) audio->stopMusic();
  // Cleared only while it still names this scene; if the next one has already entered and
  // registered itself, its entry must survive.
  if (gWorldSceneHandler.lock().get() == this) gWorldSceneHandler.reset();
  // The scheduled lambdas hold a bare `this`, so none may fire once the scene is gone.
  unscheduleAllCallbacks();
  unscheduleUpdate();
  walkEntryTimer_ = 0;
  facebookCheckTimer_ = 0;
  // The map node lives on in gMapNode after this scene, so its picture poll and level animation
  // have to be stopped explicitly.
  if (mapNode_) {
    mapNode_->stopUserProfileImagePoll();
    mapNode_->removeCurrentLvAnim();
  }
  engine::Layer::onExit();
}
