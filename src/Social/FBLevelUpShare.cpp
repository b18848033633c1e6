/*
 * Plays the change of places between the player's card and a friend's, then leaves the final
 * rankings on the labels. `show` fills in the old state and starts both moves; `swapEnded` writes
 * the new state and clears `running_`, which blocks another `show` until then. The share text is
 * built from `params_`, `level_` and the labels.
 */
#include "Social/FBLevelUpShare.h"

#include "Lang/Language.h"
#include "engine/core/actions/Actions.h"

std::shared_ptr<FBLevelUpShare> FBLevelUpShare::create(Services services) {
  auto panel = std::make_shared<FBLevelUpShare>(std::move(services));
  panel->init();
  return panel;
}

void FBLevelUpShare::init() {
  setName("FBLevelUpShare");
  loadLayout(kLayout);
  me_ = find("HighScoreSprite");
  friend_ = find("LowScoreSprite");
  // The home places are read once, before an animation has moved the cards; `show` derives each
  // start and end from them.
  if (me_) mePlace_ = me_->getPosition();
  if (friend_) friendPlace_ = friend_->getPosition();
}

void FBLevelUpShare::show(const ShareParams& params, int level) {
  if (running_) return;
  running_ = true;
  leaving_ = false;
  params_ = params;
  level_ = level;
  open("Music/beyond_friends.mp3");
  const bool pass = shareParam(params, "shareType") == "LEVEL_PASS";

  showCachedPicture("ImageNode1", shareParam(params, "myFacebookID"), 0.8f);
  setText("NameText1", langText("Me"));
  setText("ScoreLabel1", shareParam(params, "myLevelScore"));
  setText("RankingLabel1", shareParam(params, "myPreRanking"));

  showCachedPicture("ImageNode2", shareParam(params, "friendFacebookID"), 0.8f);
  setText("NameText2", shareParam(params, "friendName"));
  setText("ScoreLabel2", shareParam(params, "friendLevelScore"));
  // In an overtake the friend starts on the place the player takes. Going from 4 to 3, the labels
  // read 4 and 3 at first, then 3 and 4 after `swapEnded`.
  setText("RankingLabel2", shareParam(params, pass ? "myPreRanking" : "myCurrRanking"));

  // Each card starts at the other's height, keeping its own x, and moves home.
  if (!me_ || !friend_) {
    // With a card missing there is nothing to animate, so the final labels are set at once and
    // `running_` is released.
    swapEnded();
    return;
  }
  me_->stopAllActions();
  friend_->stopAllActions();
  me_->setScale(1.0f);
  me_->setPosition(mePlace_.x, friendPlace_.y);
  friend_->setPosition(friendPlace_.x, mePlace_.y);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // The player's card grows, moves and shrinks in 0.3 + 0.6 + 0.3 = 1.2 seconds. The friend's move
  // takes only 0.6, so this sequence is the one that ends the swap.
  me_->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kGrowSeconds, 1.2f),
      engine::EaseOut::create(engine::MoveTo::create(kMoveSeconds, mePlace_), 1.02f),
      engine::ScaleTo::create(kGrowSeconds, 1.0f), engine::CallFunc::create([weak, this] {
        if (weak.lock()) swapEnded();
      })));
  friend_->runAction(
      engine::EaseIn::create(engine::MoveTo::create(kMoveSeconds, friendPlace_), 1.02f));
}

void FBLevelUpShare::swapEnded() {
  const std::string now = shareParam(params_, "myCurrRanking");
  setText("RankingLabel1", now);
  if (shareParam(params_, "shareType") != "LEVEL_PASS") {
    // The friend is one place behind the player now.
    try {
      // `std::stoi` throws on an empty or non-numeric ranking, and the friend's label is then left
      // blank.
      setText("RankingLabel2", std::to_string(std::stoi(now) + 1));
    } catch (const std::exception&) {
      setText("RankingLabel2", "");
    }
  }
  running_ = false;
}

ShareStory FBLevelUpShare::story() const {
  ShareParams shown = params_;
  shown["friendName"] = textOf("NameText2");
  shown["friendLevelScore"] = textOf("ScoreLabel2");
  return levelUpStory(shown, level_);
}
