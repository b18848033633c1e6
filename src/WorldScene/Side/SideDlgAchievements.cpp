// The achievements tab: each type's current level with its progress, and the claim.
#include <algorithm>
#include <cmath>

#include "Common/progress/AchievementManager.h"
#include "Common/progress/User.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Lang/Language.h"
#include "Lib/UILoader.h"
#include "WorldScene/Dialogs/MapDialogHost.h"
#include "WorldScene/Side/SideDlg.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

// Fills the achievements tab with one row per ranked type at the player's current level, and pays
// out a reward when its button is tapped. A build empties the view, ranks the types anew and
// places the rows from the top down. A tap goes through the claim, the refreshed badge and a short
// wait before the row slides out and the rows below close the gap. The ranking and the row list
// are shared by these steps and must stay in step, because a row remembers its 1-based place in
// the ranking. A rebuild may come during the wait, so the last step first looks the row up again.
constexpr const char* kRowLayout = "WorldScene/AchievementPanel";

void setLabel(const std::shared_ptr<engine::Node>& root, const char* name,
              const std::string& text) {
  // A layout without this node, or with another kind of node under the name, is skipped: the cast
  // then gives null.
  if (auto label = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(root, name))) {
    label->setString(text);
  }
}

void setShown(const std::shared_ptr<engine::Node>& root, const char* name, bool shown) {
  if (auto node = UILoader::seekNodeByName(root, name)) node->setVisible(shown);
}

std::string counterText(double collected) {
  // Rounds down, so a part-filled count never reads as complete: 9.7 of 10 shows as 9.
  return std::to_string(static_cast<long long>(std::floor(collected)));
}

}  // namespace

void SideDlg::getAchievements() {
  setBadge(achievementBtn_, services_.achievements->getAchievementAchievedNum());
}

void SideDlg::initAchievement() {
  if (!achievementView_) return;
  achievementView_->getInnerContainer()->removeAllChildren();
  achievementList_.clear();
  rank_ = achievementRank(services_.user);
  // Loads the row layout once just to measure it, as the container needs the row pitch before any
  // row exists. A Bg 130 high gives a pitch of 134; without a Bg the pitch stays what it was,
  // kRowPitch at first.
  if (auto probe = loadGameLayout(kRowLayout).root) {
    if (auto bg = UILoader::seekNodeByName(probe, "Bg")) {
      profileHeight_ = bg->getContentSize().height + 4;
    }
  }
  // At least as high as the view, so a short list still starts at the top edge. Rows are placed
  // down from this height, so it has to be set before the first one is built.
  const float height = std::max(achievementView_->getContentSize().height,
                                profileHeight_ * static_cast<float>(rank_.size()));
  achievementView_->setInnerContainerSize({achievementView_->getContentSize().width, height});
  achievementView_->scrollToTop(0);
  int slot = 0;
  for (size_t n = 0; n < rank_.size(); ++n) {
    const int type = rank_[n].tag;
    const int level =
        services_.user.Achievement.count(type) ? services_.user.Achievement.at(type) : 1;
    // A type without a record gets no row but keeps its place in rank_. With three entries and the
    // second skipped, the rows get positions 1 and 3 but slots 1 and 2, so no gap shows.
    if (!achievementRowRecord(services_.user, type, level)) continue;
    buildAchievementRow(rank_[n], static_cast<int>(n) + 1, ++slot);
  }
}

// Relies on the check in initAchievement: the record is used here without a null test, and at()
// throws if the player has no entry for this type and level. The position is the place in rank_,
// the slot the place on screen.
void SideDlg::buildAchievementRow(const AchievementRankEntry& entry, int position, int slot) {
  User& user = services_.user;
  const int type = entry.tag;
  const int level = user.Achievement.count(type) ? user.Achievement.at(type) : 1;
  const AchievementRecord* record = achievementRowRecord(user, type, level);
  const AchievementEntry& state = user.Achievements.at({type, level});
  auto row = std::make_shared<AchievementRow>();
  row->type = type;
  row->level = level;
  row->rank = position;
  row->node = loadGameLayout(kRowLayout).root;
  if (!row->node) row->node = engine::Node::create();
  const auto& node = row->node;
  setLabel(node, "AchievementName", record->Name);
  setLabel(node, "AchievementDesc", record->Desc);
  setLabel(node, "ProgressLabel",
           counterText(state.collected.value_or(0)) + "/" + std::to_string(record->ObjectAmount));
  if (auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(
          UILoader::seekNodeByName(node, "ProgressBar"))) {
    // Progress is a fraction where 1 means reached; 0.45 fills 45 percent and 1.3 is capped at
    // 100.
    bar->setPercent(static_cast<float>(std::min(100.0, state.progress * 100)));
  }
  if (auto icon =
          std::dynamic_pointer_cast<engine::Sprite>(UILoader::seekNodeByName(node, "ImageNode"))) {
    icon->setSpriteFrame(record->ObjectIcon + ".png");
  }
  std::string award = "x";
  award += std::to_string(record->RewardAmount);
  setLabel(node, "AwardNum", award);
  setShown(node, "Check", false);
  row->btn =
      std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(node, "ReceiveBtn"));
  const bool reached = state.progress >= 1;
  if (row->btn) {
    const std::string icon = record->RewardIcon + ".png";
    row->btn->loadTextures(icon, icon, icon, true);
    row->btn->setSwallowTouches(false);
    row->btn->setEnabled(reached);
    // Not reached yet: greyed, so the look does not rest on the touch alone.
    row->btn->setColor(reached ? engine::Color3B{255, 255, 255} : engine::Color3B{150, 150, 150});
    row->btn->setTag(position);
    if (reached) {
      // Pulses between 0.85 and 0.8 of full size with no end of its own; getReward stops it.
      row->btn->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::ScaleTo::create(0.8f, 0.85f), engine::ScaleTo::create(0.8f, 0.8f))));
    }
    // The click handler holds the row weakly: the row owns the button, so a strong pointer in the
    // button's handler would keep both alive after the list drops them.
    std::weak_ptr<AchievementRow> weak = row;
    Action::onClick(*row->btn, whileAlive([this, weak] {
      if (auto r = weak.lock()) getReward(r);
    }));
  }
  setShown(node, "DoneImg", reached);
  setShown(node, "AchievementDoneImg", reached);
  const float height = achievementView_->getInnerContainerSize().height;
  // Y grows upwards, so slots count down from the container's top: at height 690 and pitch 138,
  // slot 1 sits at 552 and slot 2 at 414.
  node->setPosition(0, height - profileHeight_ * static_cast<float>(slot));
  achievementView_->getInnerContainer()->addChild(node);
  achievementList_.push_back(row);
}

// Claims first and changes the row only on success; with full lives the player is told and the row
// stays as it is, ready for another try.
void SideDlg::getReward(const std::shared_ptr<AchievementRow>& row) {
  User& user = services_.user;
  const AchievementRecord* record = achievementRowRecord(user, row->type, row->level);
  if (!record) return;
  const ClaimResult result =
      claimAchievement(user, row->type, row->level, [this] { host_.addUserLife(1); });
  if (result == ClaimResult::LivesFull) {
    host_.showInfoDlg(langText("LifeFull"));
    return;
  }
  if (result != ClaimResult::Claimed) return;
  // Only the counter of the reward just paid is redrawn.
  if (record->Reward == "Life") host_.setLife(user.Life);
  if (record->Reward == "Diamond") host_.setGold(user.Gold);
  if (row->btn) {
    // The button goes at once, so the row offers no second claim during the wait before it leaves.
    row->btn->stopAllActions();
    row->btn->setVisible(false);
  }
  setShown(row->node, "Check", true);
  // The achievements are brought up to date before the badge counts them again; the other way
  // round the badge would show the count from before the claim.
  services_.achievements->updateAchievement();
  getAchievements();
  std::weak_ptr<AchievementRow> weak = row;
  // The wait runs on the panel, not on the row, so it goes on even if a rebuild removes the row
  // meanwhile.
  runAction(engine::Sequence::create(engine::DelayTime::create(kClaimDelay),
                                     engine::CallFunc::create(whileAlive([this, weak] {
                                       if (auto r = weak.lock()) finishClaim(r);
                                     }))));
}

void SideDlg::finishClaim(const std::shared_ptr<AchievementRow>& row) {
  // The tab was built anew since: the claimed level has no row there any more.
  auto at = std::find(achievementList_.begin(), achievementList_.end(), row);
  if (at == achievementList_.end()) return;
  // The action is held by the node it moves, so the callback takes the node weakly to avoid a
  // cycle.
  std::weak_ptr<engine::Node> node = row->node;
  row->node->runAction(engine::Sequence::create(
      engine::MoveBy::create(kRowOutSeconds, {kHelpSlide, 0}), engine::CallFunc::create([node] {
        if (auto n = node.lock()) n->removeFromParent();  // delSelf
      })));
  const int leaving = row->rank;
  // Ranks are 1-based: when rank 2 of 3 leaves, index 1 is erased and the row of rank 3 becomes
  // rank 2, in its button's tag too.
  if (leaving >= 1 && leaving <= static_cast<int>(rank_.size()))
    rank_.erase(rank_.begin() + (leaving - 1));
  for (const auto& other : achievementList_) {
    if (other == row || other->rank <= leaving) continue;
    other->rank -= 1;
    if (other->btn) other->btn->setTag(other->rank);
    // The rows below wait until the leaving row has slid out, then move up by one pitch.
    other->node->runAction(
        engine::Sequence::create(engine::DelayTime::create(kRowOutSeconds),
                                 engine::MoveBy::create(kRowOutSeconds, {0, profileHeight_})));
  }
  // Erased last, since the loop above walks the list and the iterator must stay valid until here.
  // The node itself stays in the container until its slide ends.
  achievementList_.erase(at);
}
