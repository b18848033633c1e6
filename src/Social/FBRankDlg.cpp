#include "Social/FBRankDlg.h"

#include <algorithm>

#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostQueries.h"
#include "Common/services/HostServices.h"
#include "Common/services/MyServer.h"
#include "Common/ui/GameLayout.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "LoadingScene/StartupHooks.h"
#include "engine/nodes/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kLayout = "Common/FBRankDlg";
constexpr const char* kCardLayout = "Common/RankFriendProfile";

void setText(const std::shared_ptr<engine::Node>& root, const char* name, const std::string& text) {
  if (auto label = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(root, name))) {
    label->setString(text);
  }
}

std::string textOf(const std::shared_ptr<engine::Node>& root, const char* name) {
  auto label = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(root, name));
  return label ? label->getString() : std::string();
}

}  // namespace

FBRankDlg::Services FBRankDlg::runServices() {
  Services s;
  s.sessionReady = [] {
    if (!hasHostServices() || !isNetworkConnected(hostServices().bridge).value_or(false)) {
      return false;
    }
    FacebookHelperApi* facebook = StartupHooks::facebookHelper();
    return facebook && facebook->isFacebookLoggedIn().value_or(false);
  };
  s.request = [](int level, const std::vector<std::string>& ids, RankDone done) {
    if (!gMyServer) return;
    gMyServer->getRank(level, ids,
                       [done = std::move(done)](const std::optional<std::vector<RankRecord>>& r) {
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
  if (button_) button_->setVisible(true);
  if (fbLabel_) fbLabel_->setString(langText("Connect"));
  setText(layout_, "HighScoreLabel", langText("HighScore"));
  if (view_) view_->setInnerContainerSize(view_->getContentSize());
}

void FBRankDlg::forgetIfAnotherPlayer() {
  const std::string id = gUser ? gUser->FacebookID : std::string();
  if (id == rankedFor_) return;
  // Scores and cards of the last account's friends are no one's business now.
  clear();
  rank_.clear();
  cards_.clear();
  myRanking_.reset();
  rankedFor_ = id;
}

void FBRankDlg::requestRanking(int level) {
  getRank(level);
}

void FBRankDlg::getRank(int level, std::function<void()> placed) {
  forgetIfAnotherPlayer();
  clear();
  if (!gUser || !services_.sessionReady || !services_.sessionReady()) return;
  if (gUser->friendsList.empty()) return;
  rankLevel_ = level;
  if (rank_.count(level)) {
    createRank(level, placed);
    return;
  }
  if (!services_.request) return;
  std::vector<std::string> ids;
  for (const auto& [id, info] : gUser->friendsList) ids.push_back(id);
  std::weak_ptr<int> alive = alive_;
  const std::string askedFor = rankedFor_;
  services_.request(level, ids,
                    [this, alive, level, askedFor,
                     placed = std::move(placed)](const std::optional<FriendRanking>& answer) {
                      if (!alive.lock()) return;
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
  list = rankFriends(std::move(list), gUser->friendsList, me, best);
  clear();
  if (!view_) return;
  const float width =
      std::max(view_->getContentSize().width, kCardWidth * static_cast<float>(list.size()));
  view_->setInnerContainerSize({width, kCardHeight});
  for (size_t j = 0; j < list.size(); ++j) {
    const auto& [id, score] = list[j];
    const bool mine = id == me;
    if (mine && placed) placed();
    std::string name;
    if (!mine) {
      auto it = gUser->friendsList.find(id);
      name = it != gUser->friendsList.end() ? it->second.name : std::string();
    }
    auto card = cardFor(id, mine ? langText("Me") : name);
    setText(card, "Num", std::to_string(j + 1) + ".");
    setText(card, "Score", std::to_string(mine ? best : score));
    card->setPosition(static_cast<float>(j) * kCardWidth, 0);
    view_->getInnerContainer()->addChild(card);
    shown_.push_back(card);
  }
}

std::shared_ptr<engine::Node> FBRankDlg::cardFor(const std::string& id, const std::string& name) {
  auto& card = cards_[id];
  if (!card) {
    card = loadGameLayout(kCardLayout).root;
    setText(card, "Name", name);
  }
  return card;
}

void FBRankDlg::clear() {
  for (auto& card : shown_) card->removeFromParent(false);
  shown_.clear();
}

std::optional<int> FBRankDlg::getMyRanking(int level) {
  forgetIfAnotherPlayer();
  auto it = rank_.find(level);
  myRanking_ = it == rank_.end() || !gUser ? std::nullopt : placeOf(it->second, gUser->FacebookID);
  return myRanking_;
}

std::optional<FBRankDlgApi::RankEntry> FBRankDlg::getFirstRankingFriend(int level) {
  auto it = rank_.find(level);
  if (it == rank_.end() || !myRanking_) return std::nullopt;
  return entryBehind(it->second, *myRanking_, 1);
}

std::optional<FBRankDlgApi::RankEntry> FBRankDlg::getSecondRankingFriend(int level) {
  auto it = rank_.find(level);
  if (it == rank_.end() || !myRanking_) return std::nullopt;
  return entryBehind(it->second, *myRanking_, 2);
}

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
