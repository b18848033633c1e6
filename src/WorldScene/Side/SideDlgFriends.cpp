// The friends tab: the friends who play, in the host's order, and their heads on the map.
#include <algorithm>
#include <climits>

#include "Common/progress/User.h"
#include "Common/services/HostBridge.h"
#include "Common/ui/GameLayout.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "WorldScene/Dialogs/MapDialogHost.h"
#include "WorldScene/Side/SideDlg.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

// Asks the host for the scores and turns the answer into the ranked list, with the friends' heads
// placed on the map beside it. The rows stay until a usable answer arrives, which then replaces
// them all. Pictures already cached are shown while the rows are built; the others are fetched
// afterwards, and a friend's head goes up only once there is a picture for it. Each request
// carries a generation number, so only the answer to the latest one is used. The friend ids
// gathered with the list are also the recipients when lives are sent to everyone.
constexpr const char* kString = "Ljava/lang/String;";
constexpr const char* kRowLayout = "WorldScene/MessageSocialProfile";
constexpr const char* kHeadLayout = "WorldScene/UserNode";
constexpr float kHeadAbove = 80;

void setLabel(const std::shared_ptr<engine::Node>& root, const char* name,
              const std::string& text) {
  if (auto label = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(root, name))) {
    label->setString(text);
  }
}

// Both the check for an existing head and the naming of a new one use this, so they must agree on
// the form.
std::string headName(const std::string& id) {
  return "FriendHead_" + id;
}

}  // namespace

// Heads already on the map are left there, and the generation does not move: an answer still
// awaited can fill the list again.
void SideDlg::clearFriends() {
  if (socialView_) socialView_->getInnerContainer()->removeAllChildren();
  socialList_.clear();
  socialFriendsIds_.clear();
  rankNum_ = 0;
}

void SideDlg::getScores() {
  forgetIfAnotherAccount();
  if (!android()) return;
  // After two quick calls the numbers are 1 and 2; an answer carrying 1 no longer matches and is
  // dropped, whichever arrives first.
  const int generation = ++scoresGeneration_;
  const int handle = hostCallback([this, generation](const std::string& text) {
    if (generation == scoresGeneration_) onScores(text);
  });
  if (!services_.bridge.callStaticMethod("getScores", nlohmann::json::array({handle}), "(I)V").ok) {
    // No answer will come for a call that failed, so its callback has to be given back here.
    services_.bridge.releaseCallback(handle);
    Log::w("failed to call getScores");
  }
}

void SideDlg::onScores(const std::string& text) {
  // "error" is a host that could not answer: the list stays as it was.
  if (text == "error") return;
  clearFriends();
  const std::vector<ScoreRecord> records = parseScoreRecords(text);
  if (records.empty()) {
    // The notice is shared with the other tabs, so it is touched only while this tab is the
    // selected one.
    if (selected_ == Tab::Social) {
      setNotice(true, "NoRank");
      if (sendAllFriendsLifeBtn_) sendAllFriendsLifeBtn_->setVisible(false);
    }
    return;
  }
  if (selected_ == Tab::Social) setNotice(false, "NoRank");
  rankNum_ = static_cast<int>(records.size());
  float height = kRowPitch * static_cast<float>(records.size());
  if (socialView_) {
    // Ten records need 1380; a shorter list takes the view's own height so that it still starts at
    // the top.
    height = std::max(socialView_->getContentSize().height, height);
    socialView_->setInnerContainerSize({socialView_->getContentSize().width, height});
    socialView_->scrollToTop(0);
  }
  FacebookHelperApi* facebook = services_.facebook ? services_.facebook() : nullptr;
  // The helper's id comes first; the saved one stands in when there is no helper or it has no id.
  const std::string me = facebook ? facebook->getFacebookID().value_or(services_.user.FacebookID)
                                  : services_.user.FacebookID;
  socialFriendsIds_ = listedFriendIds(records, me);
  // Holds indices, not rows. They fit socialList_ as well, because each record adds exactly one
  // row in the same order.
  std::vector<size_t> uncached;
  for (size_t i = 0; i < records.size(); ++i) {
    const ScoreRecord& record = records[i];
    const int place = static_cast<int>(i) + 1;
    auto node = loadGameLayout(kRowLayout).root;
    if (!node) node = engine::Node::create();
    auto medal = std::dynamic_pointer_cast<engine::Sprite>(UILoader::seekNodeByName(node, "Medal"));
    // There are three cases: no value hides the medal, an empty name shows it with the layout's
    // own picture, and any other name replaces the frame.
    const auto frame = medalFrameForPlace(place);
    if (medal) {
      medal->setVisible(frame.has_value());
      if (frame && !frame->empty()) medal->setSpriteFrame(*frame);
    }
    setLabel(node, "RankLabel", std::to_string(place));
    setLabel(node, "NameLabel", record.name);
    setLabel(node, "LevelLabel", "Lv." + record.score);
    // With a height of 1380, place 1 sits at 1247 and place 2 at 1109.
    node->setPosition(0, height - kRowPitch * static_cast<float>(place) + 5);
    if (socialView_) socialView_->getInnerContainer()->addChild(node);
    socialList_.push_back({record, node});
    auto cached = services_.cachedPicture ? services_.cachedPicture(record.id) : nullptr;
    if (cached) {
      showPicture(UILoader::seekNodeByName(node, "ImageNode"), cached);
      // The player's own row gets its picture but no head on the map.
      if (record.id != me) placeHead(record, cached);
    } else {
      uncached.push_back(i);
    }
  }
  getSocialRankImage(uncached);
}

void SideDlg::getSocialRankImage(const std::vector<size_t>& uncached) {
  const User& user = services_.user;
  // An empty friends list stops the player's own picture too, not just the friends'.
  if (user.friendsList.empty() || !services_.fetchPicture) return;
  FacebookHelperApi* facebook = services_.facebook ? services_.facebook() : nullptr;
  const std::string me =
      facebook ? facebook->getFacebookID().value_or(user.FacebookID) : user.FacebookID;
  for (size_t i : uncached) {
    const SocialRow& row = socialList_[i];
    // A copy, since the callback can run after socialList_ has been emptied or refilled.
    const ScoreRecord record = row.record;
    std::string url;
    // The player is not looked up in the friends list; the address comes from the user data, and
    // only on Android.
    if (record.id == me) {
      if (!android() || user.ImageUrl.empty()) continue;
      url = user.ImageUrl;
    } else {
      auto known = user.friendsList.find(record.id);
      if (known == user.friendsList.end()) continue;  // neither a picture nor a head
      url = known->second.url;
    }
    // Held weakly, so a picture still on its way does not keep a removed row alive.
    std::weak_ptr<engine::Node> weakRow = row.node;
    const bool friendRow = record.id != me;
    services_.fetchPicture(url, record.id,
                           whileAliveTexture([this, weakRow, record, friendRow](
                                                 int status, std::shared_ptr<engine::Texture> t) {
                             auto node = weakRow.lock();
                             if (status != 200 || !t || !node) return;
                             // A newer answer has replaced the rows: this picture has no row of its
                             // own now.
                             const bool listed = std::any_of(
                                 socialList_.begin(), socialList_.end(),
                                 [&node](const SocialRow& r) { return r.node == node; });
                             if (!listed) return;
                             showPicture(UILoader::seekNodeByName(node, "ImageNode"), t);
                             if (friendRow) placeHead(record, t);
                           }));
  }
}

void SideDlg::showPicture(const std::shared_ptr<engine::Node>& imageNode,
                          const std::shared_ptr<engine::Texture>& texture) {
  if (!imageNode || !texture) return;
  // Clears the slot first, so showing a picture again replaces the old one instead of stacking on
  // it.
  imageNode->removeAllChildren();
  auto picture = engine::Sprite::createWithTexture(texture);
  // Fit the round slot whatever size the picture came in.
  const engine::Size size = picture->getContentSize();
  // Scales by the longer side to 96 and keeps the proportions: 200 by 100 is scaled by 0.48 to 96
  // by 48. An empty texture is left unscaled to avoid dividing by zero.
  const float longest = std::max(size.width, size.height);
  if (longest > 0) picture->setScale(96.0f / longest);
  imageNode->addChild(picture);
}

// Gives up quietly when the map, the level or the button's position is not to be had. Nothing is
// added to the map before all of them are known, so a later answer can try again.
void SideDlg::placeHead(const ScoreRecord& row, const std::shared_ptr<engine::Texture>& texture) {
  auto map = services_.mapNode ? services_.mapNode() : nullptr;
  if (!map || !services_.levelButtonPosition) return;
  // One head per friend in a run, where the first answer put it.
  if (map->getChildByName(headName(row.id))) return;
  const auto level = headLevel(row, INT_MAX);
  if (!level) return;
  const auto at = services_.levelButtonPosition(*level);
  if (!at) return;
  auto head = loadGameLayout(kHeadLayout).root;
  if (!head) return;
  head->setName(headName(row.id));
  head->setAnchorPoint({0.5f, 0.5f});
  // The head floats over the level button: a button at y 300 puts it at 380.
  head->setPosition(at->x, at->y + kHeadAbove);
  if (auto slot = UILoader::seekNodeByName(head, "ImageNode")) {
    // This multiplies with the fit in showPicture, so the longer side comes out at 96 times 0.85,
    // or 81.6, inside the head.
    slot->setScale(0.85f);
    showPicture(slot, texture);
  }
  map->addChild(head, kHeadZ);
}

void SideDlg::sendAllFriendsLifeBtnClicked() {
  if (!android()) return;
  if (!networkUp()) {
    host_.showInfoDlg(langText("NetworkNotConnected"));
    return;
  }
  // With no friend listed there is nobody to send to: the host is not asked.
  if (socialFriendsIds_.empty()) {
    Log::i("friends: send all with no friend listed: nothing sent");
    return;
  }
  // One successful send counts once, however many friends it went to. The count is widened to 64
  // bits before the addition.
  const int handle = hostCallback([this](const std::string& answer) {
    if (answer != "success") return;
    User& user = services_.user;
    user.saveInt("SendLifeCount", int64_t{user.SendLifeCount} + 1);
  });
  // The signature has to match the arguments in order: the joined ids, the object id, then the
  // callback handle as an int.
  if (!services_.bridge
           .callStaticMethod("sendLife",
                             nlohmann::json::array({sendAllIdText(socialFriendsIds_),
                                                    services_.config.LifeGraphObjectID, handle}),
                             std::string("(") + kString + kString + "I)V")
           .ok) {
    services_.bridge.releaseCallback(handle);
    Log::w("failed to call sendLife");
  }
}
