#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Common/services/SocialServices.h"
#include "Social/AchievementClaim.h"
#include "Social/RequestRecords.h"
#include "Social/ScoreRecords.h"
#include "WorldScene/Side/SideDlgServices.h"
#include "engine/core/Node.h"

namespace engine {
class Button;
class Label;
class ScrollView;
class Sprite;
class Texture;
}  // namespace engine

class MapDialogHost;

// The map's side panel: beyond the right edge of the screen with only its three tabs
// showing (messages, friends, achievements). A tab slides it in; the selected tab or the
// dim mask slides it out. The messages tab is the inbox of Facebook game requests, the
// friends tab the friends' list with their places and levels (and their heads on the map),
// the achievements tab the rewards to claim. One panel per map visit, added to the map
// host at z 0.
class SideDlg final : public engine::Node, public SideDlgApi {
 public:
  static constexpr const char* kLayout = "WorldScene/SideDlg";
  static constexpr float kClosedX = 958;
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr int kOpenZ = 201;  // DLG_Z + 1, above the dim mask
  static constexpr int kClosedZ = 2;
  static constexpr float kRowPitch = 138;
  static constexpr float kRowOutSeconds = 0.2f;
  static constexpr float kMessageSlide = 700;
  static constexpr float kHelpSlide = 500;
  static constexpr float kClaimDelay = 0.4f;
  static constexpr int kHeadZ = 12;

  enum class Tab { None, Message, Social, Achievement };

  static std::shared_ptr<SideDlg> create(MapDialogHost& host, SideDlgServices services);
  SideDlg(MapDialogHost& host, SideDlgServices services);
  ~SideDlg() override;

  // ---- The panel ----
  void selectTab(Tab tab);
  void hide();
  bool sideDlgActive() const override { return sideDlgActive_; }
  Tab selectedTab() const { return selected_; }
  void refreshAchievementBadge() override { getAchievements(); }
  // After a login on the map: the connect group goes until a tab is chosen again.
  void hideConnectGroup();
  // The three tabs take touches or not (off while the first start's story plays).
  void setTabsTouch(bool on);
  // Takes every trace of the last account off the panel (a logout): the inbox rows and
  // their badge, the friends' rows and their ids; answers and pictures still on their way
  // for them are dropped. An open tab shows its connect group and empty notice again.
  void forgetAccount();

  // ---- Messages ----
  void getAllRequests();
  void removeMessage();
  int messageNum() const { return messageNum_; }

  // ---- Friends ----
  void getScores();
  struct SocialRow {
    ScoreRecord record;
    std::shared_ptr<engine::Node> node;
  };
  const std::vector<SocialRow>& socialList() const { return socialList_; }
  const std::vector<std::string>& socialFriendsIds() const { return socialFriendsIds_; }
  int rankNum() const { return rankNum_; }

  // ---- Achievements ----
  void getAchievements();
  void initAchievement();

  // Nodes, for the host (the story switches the tabs' touch off) and tests.
  engine::Button* messageBtn() const { return messageBtn_.get(); }
  engine::Button* socialBtn() const { return socialBtn_.get(); }
  engine::Button* achievementBtn() const { return achievementBtn_.get(); }
  std::shared_ptr<engine::Node> find(const std::string& name) const;
  struct MessageRow {
    RequestRecord record;
    RequestKind kind = RequestKind::AskForLife;
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::Node> imageNode;
    std::shared_ptr<engine::Button> btn;
    bool sending = false;
  };
  const std::vector<std::shared_ptr<MessageRow>>& requestList() const { return requestList_; }
  struct AchievementRow {
    int type = 0;
    int level = 0;
    int rank = 0;  // position in `rank`, 1-based
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::Button> btn;
  };
  const std::vector<std::shared_ptr<AchievementRow>>& achievementList() const {
    return achievementList_;
  }
  const std::vector<AchievementRankEntry>& rank() const { return rank_; }
  float profileHeight() const { return profileHeight_; }

 private:
  void build();
  void bindButtons();
  void setTabLook(Tab tab);
  void setTabContent(Tab tab);
  void slideIn();
  void slideOut();
  void setBright(engine::Button& button, bool bright);
  void setBadge(const std::shared_ptr<engine::Node>& tabButton, int count);
  void setNotice(bool shown, const char* tip2Key);
  void connectFacebook();
  bool android() const;
  bool networkUp();
  // The rows were filled for another Facebook id than the player's now: they go first.
  void forgetIfAnotherAccount();
  // Runs `work` while the panel lives.
  std::function<void()> whileAlive(std::function<void()> work);
  SideDlgServices::PictureDone whileAliveTexture(SideDlgServices::PictureDone done);
  // A one-shot host callback that reaches `answer` only while the panel lives.
  int hostCallback(std::function<void(const std::string&)> answer);

  // Messages (SideDlgRequests.cpp)
  void clearMessages();
  void onRequests(const std::string& text);
  void addMessageRow(const RequestRecord& record);
  void answerRequest(const std::shared_ptr<MessageRow>& row);
  void sendLifeBack(const std::shared_ptr<MessageRow>& row);
  void acceptLife(const std::shared_ptr<MessageRow>& row);
  void sendHelp(const std::shared_ptr<MessageRow>& row);
  // Sends an answer to a friend's request; the row leaves once the host says "success".
  void sendAnswer(const std::shared_ptr<MessageRow>& row, const char* method,
                  nlohmann::json arguments, const std::string& signature);
  void acceptHelp(const std::shared_ptr<MessageRow>& row);
  void removeRow(const std::shared_ptr<MessageRow>& row, float slide);
  void deleteFacebookRequest(const std::string& requestId);
  void getRequestImage();
  bool aboutOpenLock(const std::string& objectId) const;

  // Friends (SideDlgFriends.cpp)
  void clearFriends();
  void onScores(const std::string& text);
  void getSocialRankImage(const std::vector<size_t>& uncached);
  void showPicture(const std::shared_ptr<engine::Node>& imageNode,
                   const std::shared_ptr<engine::Texture>& texture);
  void placeHead(const ScoreRecord& row, const std::shared_ptr<engine::Texture>& texture);
  void sendAllFriendsLifeBtnClicked();

  // Achievements (SideDlgAchievements.cpp)
  void buildAchievementRow(const AchievementRankEntry& entry, int position, int slot);
  void getReward(const std::shared_ptr<AchievementRow>& row);
  void finishClaim(const std::shared_ptr<AchievementRow>& row);

  MapDialogHost& host_;
  SideDlgServices services_;
  std::shared_ptr<engine::Node> layout_;
  std::shared_ptr<engine::Node> title_;
  std::shared_ptr<engine::Node> connectFacebook_;
  std::shared_ptr<engine::Button> btnConnectFacebook_;
  std::shared_ptr<engine::ScrollView> messageView_, socialView_, achievementView_;
  std::shared_ptr<engine::Node> sideDlgPanel_;
  std::shared_ptr<engine::Node> emptyPanel_;
  std::shared_ptr<engine::Button> sendAllFriendsLifeBtn_;
  std::shared_ptr<engine::Button> messageBtn_, socialBtn_, achievementBtn_;

  bool sideDlgActive_ = false;
  Tab selected_ = Tab::None;
  float sideDlgNodeOriginX_ = kClosedX;
  float sideDlgNodeOriginY_ = 0;
  std::shared_ptr<engine::Action> slide_;
  int slideGeneration_ = 0;
  bool hidingByMask_ = false;
  // The Facebook id whose requests and friends the rows show.
  std::string shownFor_;

  std::vector<std::shared_ptr<MessageRow>> requestList_;
  int messageNum_ = 0;
  int requestsGeneration_ = 0;
  float messageContentHeight_ = 0;

  std::vector<SocialRow> socialList_;
  std::vector<std::string> socialFriendsIds_;
  int rankNum_ = 0;
  int scoresGeneration_ = 0;

  std::vector<AchievementRankEntry> rank_;
  std::vector<std::shared_ptr<AchievementRow>> achievementList_;
  float profileHeight_ = kRowPitch;

  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
