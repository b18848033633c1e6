/*
 * Fetches the friends' scores for a level, ranks them with the player's local best and lays them
 * out as a row of cards. `getRank` draws from `rank_` when the level is cached and otherwise asks
 * the server, whose answer reaches `createRank` later. `rank_` and `cards_` belong to the account
 * in `rankedFor_` and are dropped together when it changes. The ranking getters read only the
 * cache, so they have nothing to give for a level before its answer has come. The button leads to
 * a login or to the invite picker, depending on the session.
 */
#include "Social/FBRankDlg.h"

#include <algorithm>

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/ScreenLayer.h"
#include "Common/services/HostQueries.h"
#include "Common/services/HostServices.h"
#include "Common/services/MyServer.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "GameScene/Dialogs/GameWinDlg.h"
#include "GameScene/Dialogs/RetryDlg.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "LoadingScene/StartupHooks.h"
#include "Social/FriendPictures.h"
#include "Social/UrlImageDownloader.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kLayout = "Common/FBRankDlg";
constexpr const char* kCardLayout = "Common/RankFriendProfile";

// A layout without this label is passed over, so one missing text does not stop the rest.
void setText(const std::shared_ptr<engine::Node>& root, const char* name, const std::string& text) {
  if (auto label = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(root, name))) {
    label->setString(text);
  }
}

std::string textOf(const std::shared_ptr<engine::Node>& root, const char* name) {
  auto label = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(root, name));
  return label ? label->getString() : std::string();
}

// The screen layer the strip hangs in now, or null while it hangs nowhere.
ScreenLayer* screenOf(engine::Node& node) {
  for (engine::Node* n = node.getParent(); n; n = n->getParent()) {
    if (auto* screen = dynamic_cast<ScreenLayer*>(n)) return screen;
  }
  return nullptr;
}

}  // namespace

FBRankDlg::Services FBRankDlg::runServices() {
  Services s;
  // An unknown answer from the network or Facebook check counts as no, so a request goes out only
  // on a definite yes from both.
  s.sessionReady = [] {
    if (!hasHostServices() || !isNetworkConnected(hostServices().bridge).value_or(false)) {
      return false;
    }
    FacebookHelperApi* facebook = StartupHooks::facebookHelper();
    return facebook && facebook->isFacebookLoggedIn().value_or(false);
  };
  s.request = [](int level, const std::vector<std::string>& ids, RankDone done) {
    // Without a server `done` is never called, and the strip simply stays empty.
    if (!gMyServer) return;
    gMyServer->getRank(level, ids,
                       [done = std::move(done)](const std::optional<std::vector<RankRecord>>& r) {
                         // A failed request is passed on as `nullopt`, which keeps it apart from
                         // an answer with no scores in it.
                         if (!r) return done(std::nullopt);
                         FriendRanking ranking;
                         for (const auto& record : *r)
                           ranking.emplace_back(record.id, record.score);
                         done(ranking);
                       });
  };
  s.localBest = [](int level) -> int64_t {
    return gLevelList && gLevelList->has(level) ? gLevelList->at(level).highScore : -1;
  };
  s.onAndroid = [] { return hasHostServices() && hostServices().bridge.isAndroid(); };
  s.networkUp = [] {
    return hasHostServices() && isNetworkConnected(hostServices().bridge).value_or(false);
  };
  return s;
}

FBRankDlg::FBRankDlg(Services services) : services_(std::move(services)) {}

std::shared_ptr<FBRankDlg> FBRankDlg::create(Services services) {
  auto strip = std::make_shared<FBRankDlg>(std::move(services));
  strip->build();
  return strip;
}

void FBRankDlg::build() {
  setName("FBRankDlg");
  layout_ = loadGameLayout(kLayout).root;
  addChild(layout_);
  view_ = std::dynamic_pointer_cast<engine::ScrollView>(
      UILoader::seekNodeByName(layout_, "FriendView"));
  button_ = UILoader::seekNodeByName(layout_, "BtnConnectFacebook");
  fbLabel_ = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(layout_, "FBLabel"));
  if (!view_ || !button_ || !fbLabel_) {
    Log::e("%s lacks FriendView, BtnConnectFacebook or FBLabel", kLayout);
  }
  if (button_) {
    button_->setVisible(true);
    if (auto b = std::dynamic_pointer_cast<engine::Button>(button_)) {
      // The handler must not own the strip, because the strip owns the button through its layout.
      std::weak_ptr<engine::Node> weak = shared_from_this();
      Action::onClick(*b, [weak] {
        if (auto self = weak.lock())
          static_cast<FBRankDlg*>(self.get())->btnConnectToFacebookClicked();
      });
    }
  }
  if (fbLabel_) fbLabel_->setString(langText("Connect"));
  setText(layout_, "HighScoreLabel", langText("HighScore"));
  // The inner area starts as large as the view, so there is nothing to scroll until `createRank`
  // widens it.
  if (view_) view_->setInnerContainerSize(view_->getContentSize());
}

// No user counts as the empty id, so a logout is noticed as a change just like another account.
void FBRankDlg::forgetIfAnotherPlayer() {
  const std::string id = gUser ? gUser->FacebookID : std::string();
  if (id == rankedFor_) return;
  forgetFriends();
}

void FBRankDlg::forgetFriends() {
  // The cards come off the view first, while `shown_` still lists them; after that `cards_` lets
  // go of them.
  clear();
  rank_.clear();
  cards_.clear();
  myRanking_.reset();
  rankedFor_ = gUser ? gUser->FacebookID : std::string();
}

void FBRankDlg::requestRanking(int level) {
  getRank(level);
}

void FBRankDlg::getRank(int level, std::function<void()> placed) {
  forgetIfAnotherPlayer();
  // The old cards go before the checks below, so a return without a session or friends leaves an
  // empty strip and not another level's ranking.
  clear();
  if (!gUser || !services_.sessionReady || !services_.sessionReady()) return;
  if (gUser->friendsList.empty()) return;
  rankLevel_ = level;
  // A cached level needs no request but is still ranked again, because the local best may have
  // risen since.
  if (rank_.count(level)) {
    createRank(level, placed);
    return;
  }
  if (!services_.request) return;
  std::vector<std::string> ids;
  for (const auto& [id, info] : gUser->friendsList) ids.push_back(id);
  // The callback captures a raw `this`, and the answer may come after the strip is gone. `alive_`
  // dies with the strip, so a failed lock means `this` must not be touched.
  std::weak_ptr<int> alive = alive_;
  // The id is copied now, so the answer can be compared with the account that is current when it
  // arrives.
  const std::string askedFor = rankedFor_;
  services_.request(level, ids,
                    [this, alive, level, askedFor,
                     placed = std::move(placed)](const std::optional<FriendRanking>& answer) {
                      if (!alive.lock()) return;
                      // A failure is not cached, so the next `getRank` for this level asks again.
                      if (!answer) {
                        Log::w("get level rank fail, response nil");
                        return;
                      }
                      // Asked for another account: of no use now.
                      if (!gUser || gUser->FacebookID != askedFor || askedFor != rankedFor_) return;
                      rank_[level] = *answer;
                      createRank(level, placed);
                    });
}

void FBRankDlg::createRank(int level, const std::function<void()>& placed) {
  const std::string& me = gUser->FacebookID;
  const int64_t best = services_.localBest ? services_.localBest(level) : -1;
  FriendRanking& list = rank_[level];
  // The ranked list replaces the cached one, so the getters see the same order as the cards.
  list = rankFriends(std::move(list), gUser->friendsList, me, best);
  // Cleared again because another ranking may have been drawn while the request was under way.
  clear();
  // The cache is filled by now, so the ranking getters work even without a view.
  if (!view_) return;
  // The row is at least as wide as the view: 7 cards need 7 * 220 = 1540, while a short list keeps
  // the view's own width.
  const float width =
      std::max(view_->getContentSize().width, kCardWidth * static_cast<float>(list.size()));
  view_->setInnerContainerSize({width, kCardHeight});
  for (size_t j = 0; j < list.size(); ++j) {
    const auto& [id, score] = list[j];
    const bool mine = id == me;
    if (mine && placed) placed();
    std::string name = langText("Me");
    std::string url = gUser->ImageUrl;
    if (!mine) {
      // An id that is no longer in the friends list gets an empty name and no picture address.
      auto it = gUser->friendsList.find(id);
      name = it != gUser->friendsList.end() ? it->second.name : std::string();
      url = it != gUser->friendsList.end() ? it->second.url : std::string();
    }
    auto card = cardFor(id, name, url);
    setText(card, "Num", std::to_string(j + 1) + ".");
    // The player's card shows the local best, which can be ahead of the score the server returned.
    setText(card, "Score", std::to_string(mine ? best : score));
    // Cards stand edge to edge from the left: index 2 is numbered "3." and placed at x = 440.
    card->setPosition(static_cast<float>(j) * kCardWidth, 0);
    view_->getInnerContainer()->addChild(card);
    shown_.push_back(card);
  }
}

std::shared_ptr<engine::Node> FBRankDlg::cardFor(const std::string& id, const std::string& name,
                                                 const std::string& pictureUrl) {
  // `operator[]` adds a null entry for a new id, and the reference lets the code below fill it in
  // place.
  auto& card = cards_[id];
  if (card) return card;  // a reused card keeps its name and picture
  card = loadGameLayout(kCardLayout).root;
  // An empty node stands in for a layout that failed to load, so `createRank` can still place it.
  if (!card) card = engine::Node::create();
  setText(card, "Name", name);
  auto slot = UILoader::seekNodeByName(card, "ImageNode");
  if (!slot) return card;
  // A picture already in the cache saves the download.
  if (auto cached = FriendPictures::cached(id)) {
    FriendPictures::show(*slot, cached, 1.0f);
  } else if (!pictureUrl.empty()) {
    // The card is the target: a card forgotten since (a logout) drops the answer.
    std::weak_ptr<engine::Node> target = slot;
    UrlImageDownloader::create()->downloadImageFromWeb(
        pictureUrl,
        [target, id](int status, int, const engine::PixelImage& picture) {
          if (status != 200) return;  // the card stays without a picture
          // The picture is cached even when its card is gone, so a later card for this id can use
          // it.
          auto texture = cachePicture(id, picture);
          if (auto node = target.lock()) FriendPictures::show(*node, texture, 1.0f);
        },
        UrlImageDownloader::kOwnPictureTag, card);
  }
  return card;
}

std::shared_ptr<engine::Node> FBRankDlg::cardOf(const std::string& id) const {
  auto it = cards_.find(id);
  return it == cards_.end() ? nullptr : it->second;
}

void FBRankDlg::btnConnectToFacebookClicked() {
  if (!services_.onAndroid || !services_.onAndroid()) return;
  ScreenLayer* screen = screenOf(*this);
  DlgHost* host = screen ? screen->ui() : nullptr;
  if (!host) return;
  // The network is checked ahead of the session, because `sessionReady` is false without a network
  // too and would send the player to a login instead of the notice.
  if (!services_.networkUp || !services_.networkUp()) {
    host->showInfoDlg(langText("NetworkNotConnected"));
    return;
  }
  if (!services_.sessionReady || !services_.sessionReady()) {
    // Only the map's host has a connect dialog: a level offers no login.
    FacebookConnectDlgApi* connect = host->facebookConnectDlg();
    if (!connect) {
      Log::i("ranking strip: no Facebook login on this screen");
      return;
    }
    // The flag is set before the login starts, so it is already in place when the login reports
    // back.
    if (gUser) gUser->loginFromRankDialog = true;
    connect->facebookLogin();
    return;
  }
  inviteInPlaceOfHolder();
}

void FBRankDlg::inviteInPlaceOfHolder() {
  ScreenLayer* screen = screenOf(*this);
  DlgHost* host = screen ? screen->ui() : nullptr;
  if (!host) return;
  auto* screenNode = dynamic_cast<engine::Node*>(screen);
  // The invitation runs as the callback of a closing dialog, and the screen may be gone by then.
  // `host` is a raw pointer obtained from that screen, so it is used only while the screen is
  // alive.
  std::weak_ptr<engine::Node> alive = screenNode ? screenNode->shared_from_this() : nullptr;
  auto invite = [alive, host] {
    if (alive.lock()) host->showInviteFriendDlg();
  };
  if (screen->name() == "WorldScene") {
    // Closing the picker reopens the entry dialog for the same level.
    host->addRestore("EnterDlg");
    host->hideEnterDlg(invite);
    return;
  }
  // The strip hangs somewhere below its dialog, so the parents are searched upwards and the
  // nearest retry or win dialog is the one closed.
  for (engine::Node* n = getParent(); n; n = n->getParent()) {
    if (dynamic_cast<RetryDlg*>(n)) {
      // The retry dialog is noted for reopening before it is hidden; the win dialog below is
      // hidden without such a note.
      host->addRestore("RetryDlg");
      host->hideRetryDlg(invite);
      return;
    }
    if (dynamic_cast<GameWinDlg*>(n)) {
      host->hideGameWinDlg(invite);
      return;
    }
  }
  Log::w("ranking strip: no dialog holds it; no invitation");
}

void FBRankDlg::clear() {
  // Only the view lets go of the card; `cards_` still owns it, so the next ranking can reuse it
  // with its picture.
  for (auto& card : shown_) card->removeFromParent(false);
  shown_.clear();
}

std::optional<int> FBRankDlg::getMyRanking(int level) {
  forgetIfAnotherPlayer();
  auto it = rank_.find(level);
  // The place is kept in `myRanking_` for the two getters below. Call this for a level before
  // asking for the friends behind the player there, or they count from the place of an earlier
  // level.
  myRanking_ = it == rank_.end() || !gUser ? std::nullopt : placeOf(it->second, gUser->FacebookID);
  return myRanking_;
}

std::optional<FBRankDlgApi::RankEntry> FBRankDlg::getFirstRankingFriend(int level) {
  auto it = rank_.find(level);
  // Without a known place for the player there is no one to count from, so the answer is empty.
  if (it == rank_.end() || !myRanking_) return std::nullopt;
  return entryBehind(it->second, *myRanking_, 1);
}

std::optional<FBRankDlgApi::RankEntry> FBRankDlg::getSecondRankingFriend(int level) {
  auto it = rank_.find(level);
  if (it == rank_.end() || !myRanking_) return std::nullopt;
  // Counts two places behind the player, where `getFirstRankingFriend` counts one.
  return entryBehind(it->second, *myRanking_, 2);
}

// An uncached level answers false, the same as an id that is not in its ranking.
bool FBRankDlg::isUserRanked(int level, const std::string& id) const {
  auto it = rank_.find(level);
  if (it == rank_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&id](const auto& e) { return e.first == id; });
}

std::vector<FBRankDlg::CardText> FBRankDlg::shownCards() const {
  std::vector<CardText> out;
  for (const auto& card : shown_) {
    out.push_back({textOf(card, "Num"), textOf(card, "Name"), textOf(card, "Score")});
  }
  return out;
}
