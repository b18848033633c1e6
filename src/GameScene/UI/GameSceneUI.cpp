// The level HUD: top bar, bottom bar, launcher, banners, the girl, the teaching's hand and
// arrow. The dialog host half is in GameSceneUIDialogs.cpp.
#include "GameScene/UI/GameSceneUI.h"

#include <algorithm>

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/ScreenMode.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Common/ui/Res.h"
#include "Common/ui/UiFonts.h"
#include "Conf/Config.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Pegs/BouncePegs.h"
#include "GameScene/Scene/GameScene.h"
#include "GameScene/UI/BoosterSlots.h"
#include "GameScene/UI/HudRules.h"
#include "GameScene/UI/SkillButtons.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "Widgets/SettingWidget.h"
#include "engine/core/actions/Actions.h"
#include "engine/layout/TimelineAction.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/runner/Trace.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kTargetDlg = "GameScene/TargetDlg";
constexpr const char* kSpeedUpTip = "GameScene/SpeedUpTip";
constexpr const char* kTeachOp = "GameScene/TeachOp";
constexpr const char* kGirlSkeleton = "Anim/Girl/skeleton.json";
constexpr const char* kGirlAtlas = "Anim/Girl/skeleton.atlas";
// Put on the level layer by showArrow, so this order is measured against the board's nodes and not
// against the HUD's children.
constexpr int kArrowZ = 1000;
// Tags the endless pulse on the red shots counter, so that setShootBubbleNum can stop that one
// action and leave others on the label running.
constexpr int kPulseTag = 0x5055;
// Heights of the two sliding banners in the bottom layout. They are 101 apart, as both can be out
// at the same time.
constexpr float kComboY = 515;
constexpr float kWarnMoveY = 616;
// Above the board's bubbles (z 10), below the HUD (z 100).
constexpr int kBigDropWordZ = 20;
constexpr const char* kWinBannerWord = "You Win!";

// Finds a named node of a layout as type T. The result is null both when the name is absent and
// when the node is of another type, and the same line is logged for both. Callers must check it,
// since the HUD is meant to run on with a part left out.
template <class T = engine::Node>
std::shared_ptr<T> seek(const std::shared_ptr<engine::Node>& root, const std::string& name,
                        const char* layout) {
  auto node = std::dynamic_pointer_cast<T>(UILoader::seekNodeByName(root, name));
  if (!node) Log::e("%s has no %s", layout, name.c_str());
  return node;
}

// The content size does not include the node's own scale, so it is multiplied in: a node 400 wide
// at scale 0.5 gives 100.
float halfWidth(const engine::Node& node) {
  return node.getContentSize().width * node.getScaleX() / 2;
}

// The banner slides in from the right edge, stays 2 s, and slides out again.
void slideBanner(engine::Node& banner, float inX, float outX) {
  // A second call while the banner is out must drop the first run, or two sequences would move the
  // node at once. The new run starts from wherever the banner is now.
  banner.stopAllActions();
  const float y = banner.getPositionY();
  banner.runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, {inX, y}),
                                            engine::DelayTime::create(2.0f),
                                            engine::MoveTo::create(0.2f, {outX, y})));
}

}  // namespace

GameSceneUI::GameSceneUI(GameScene& scene, GameLogic& logic)
    : ScreenDlgHost(HostKind::Level, scene,
                    {.maskZ = Config.UI_BLACK_MASK_Z, .infoDlgZ = Config.DLG_Z}),
      scene_(scene),
      logic_(logic) {}

// Defined here and not in the header, because the unique_ptr members need SkillButtons and
// BoosterSlots as complete types to delete them.
GameSceneUI::~GameSceneUI() = default;

// Building takes two steps: init reaches addBottomUI, which calls shared_from_this, and that works
// only once a shared_ptr owns the object. An object made by the constructor alone has no bars, and
// its skills_ and boosters_ are null.
std::shared_ptr<GameSceneUI> GameSceneUI::create(GameScene& scene, GameLogic& logic) {
  auto host = std::make_shared<GameSceneUI>(scene, logic);
  host->init();
  return host;
}

void GameSceneUI::init() {
  setName("GameSceneUI");
  logic_.teachBoosterUsed = false;
  addTopUI();
  addBottomUI();
  // With no user loaded there is no setting widget, which is why the setting touch methods check
  // for null.
  if (gUser) {
    settingWidget_ = SettingWidget::create(*this, *gUser);
    addChild(settingWidget_, Config.GAME_UI_Z + 1);
  }
}

// ---------------- top bar ----------------

void GameSceneUI::addTopUI() {
  const char* name = Res::GameSceneTopUI_csb;
  topUI_ = loadGameLayout(name).root;
  addChild(topUI_, Config.GAME_UI_Z);
  goalImgNode_ = seek(topUI_, "GoalImgNode", name);
  goalNumLabel_ = seek<engine::Label>(topUI_, "GoalNum", name);
  scoreLabel_ = seek<engine::Label>(topUI_, "Score", name);
  levelLabel_ = seek<engine::Label>(topUI_, "Level", name);
  scoreBar_ = seek<engine::LoadingBar>(topUI_, "ScoreBar", name);
  for (int i = 1; i <= 3; ++i) {
    starBg_[static_cast<size_t>(i - 1)] = seek(topUI_, "Star" + std::to_string(i) + "Bg", name);
    star_[static_cast<size_t>(i - 1)] = seek(topUI_, "Star" + std::to_string(i), name);
  }
  firstCharge = true;
}

// Takes stars 1 to 3. Another number gives nullptr, and so does a star the layout lacks; showStar
// relies on this for both cases.
engine::Node* GameSceneUI::starMark(int i) const {
  return i >= 1 && i <= 3 ? star_[static_cast<size_t>(i - 1)].get() : nullptr;
}

engine::Node* GameSceneUI::starMarkBg(int i) const {
  return i >= 1 && i <= 3 ? starBg_[static_cast<size_t>(i - 1)].get() : nullptr;
}

// Fills the bars with the level's start values. It reads the shots, goal total, level number, star
// scores and game mode from logic_, so those must be set before the call. The goal icon is added
// as a new child here, so a second call would put another one on top.
void GameSceneUI::initUI() {
  placePegs();  // the board made its pegs with the bucket
  setShootBubbleNum(logic_.bubbleNum);
  setGoalNum(0);
  setScore(0);
  boosters_->initBoosters();
  if (levelLabel_) levelLabel_->setString("Lv." + std::to_string(logic_.level));
  initScoreBar();
  if (goalImgNode_) {
    auto icon = engine::Sprite::createWithSpriteFrameName(
        logic_.gameMode == "pet" ? "xiaomiao.png" : "mubiao_xingxing.png");
    goalImgNode_->addChild(icon);
  }
}

void GameSceneUI::initScoreBar() {
  const auto marks = hud::starMarks(logic_.star1Score, logic_.star2Score, logic_.star3Score);
  if (!marks) {
    // A data fault the level check refuses: no mark can ever be reached.
    Log::e("level %d: the three-star score %lld is not above 0", logic_.level, logic_.star3Score);
    // The early return leaves the bar's percent and the star marks as the layout has them.
    logic_.p1 = logic_.p2 = logic_.p3 = 1;
    return;
  }
  // The marks go to logic_ before the check for the bar, so the level's rules have them even when
  // the layout has no score bar.
  logic_.p1 = marks->p1;
  logic_.p2 = marks->p2;
  logic_.p3 = marks->p3;
  if (!scoreBar_) return;
  scoreBar_->setPercent(0);
  // The marks are placed along the bar as drawn, so its width is taken with its scale.
  const float w = scoreBar_->getContentSize().width * scoreBar_->getScaleX();
  const engine::Vec2 at = scoreBar_->getPosition();
  const double p[3] = {marks->p1, marks->p2, marks->p3};
  for (size_t i = 0; i < 3; ++i) {
    const engine::Vec2 place{hud::starMarkX(w, p[i], at.x), at.y + 10};
    if (starBg_[i]) starBg_[i]->setPosition(place);
    if (star_[i]) {
      star_[i]->setPosition(place);
      // The earned star waits hidden on the same spot as its background, until showStar turns it
      // on.
      star_[i]->setVisible(false);
    }
  }
}

void GameSceneUI::setScore(int score) {
  if (scoreLabel_) scoreLabel_->setString(std::to_string(score));
}

void GameSceneUI::setScoreBarPercent(float percent) {
  // A score beyond the last mark must not overfill the bar: 130 is shown as 100, and -5 as 0.
  if (scoreBar_) scoreBar_->setPercent(std::clamp(percent, 0.0f, 100.0f));
}

void GameSceneUI::showStar(int star) {
  engine::Node* mark = starMark(star);
  if (!mark) return;
  mark->setVisible(true);
  mark->setScale(0.2f);
  mark->runAction(Action::getShowWinStarAction());
}

void GameSceneUI::setGoalNum(int count) {
  if (goalNumLabel_) {
    // Shown as done over total: 3 of 12 reads "3/12". The total is read from logic_ on each call.
    goalNumLabel_->setString(std::to_string(count) + "/" + std::to_string(logic_.goalNumTotal));
  }
}

engine::Vec2 GameSceneUI::goalImgWorldPos() const {
  // The fixed point stands in when the layout has no goal node, so callers get a usable target in
  // either case.
  return goalImgNode_ ? changePointToWorldPoint(*goalImgNode_) : engine::Vec2{80, 1220};
}

// ---------------- bottom bar and launcher ----------------

void GameSceneUI::addBottomUI() {
  const char* bottomName = Res::GameSceneBottomUI_csb;
  const char* launcherName = Res::GameSceneLauncher_csb;
  bottomUI_ = loadGameLayout(bottomName).root;
  addChild(bottomUI_, Config.GAME_UI_Z);
  launcher_ = loadGameLayout(launcherName).root;
  // The launcher is a child of the level layer and not of the HUD. It is drawn two steps below
  // GameConfig::BubbleZOrder, so the bubbles at that order lie over it.
  scene_.addChild(launcher_, GameConfig::BubbleZOrder - 2);

  shootBubbleNum_ = seek<engine::Label>(launcher_, "BubbleNum", launcherName);
  redShootBubbleNum_ = seek<engine::Label>(launcher_, "RedBubbleNum", launcherName);
  if (redShootBubbleNum_) redShootBubbleNum_->setVisible(false);

  btnSwitchBubble_ = seek<engine::Button>(launcher_, "BtnSwitchBubble", launcherName);
  if (btnSwitchBubble_) {
    // The button can outlive the HUD, as it hangs in the level layer. The handler therefore checks
    // the weak pointer before it touches this.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    Action::onClick(*btnSwitchBubble_, [weak, this] {
      if (weak.lock()) onSwitchBubble();
    });
  }

  const float visibleWidth = gVisibleSize.width;
  comboBg_ = seek(bottomUI_, "ComboBg", bottomName);
  comboNum_ = seek<engine::Label>(bottomUI_, "ComboNum", bottomName);
  maxImg_ = seek(bottomUI_, "MaxImg", bottomName);
  hitImg_ = seek(bottomUI_, "HitImg", bottomName);
  // Both banners are parked with their centre half a width past the right edge, the same place
  // slideBanner returns them to.
  if (comboBg_) comboBg_->setPosition(visibleWidth + halfWidth(*comboBg_), kComboY);
  if (maxImg_) maxImg_->setVisible(false);
  if (hitImg_) hitImg_->setVisible(false);
  warnMoveBg_ = seek(bottomUI_, "WarnMoveBg", bottomName);
  warnMoveLeftLabel_ = seek<engine::Label>(bottomUI_, "WarnMoveLeftLabel", bottomName);
  if (warnMoveBg_) warnMoveBg_->setPosition(visibleWidth + halfWidth(*warnMoveBg_), kWarnMoveY);

  if (auto arrow = seek(launcher_, "SwitchArrow", launcherName)) {
    // A negative x scale mirrors the arrow picture. It then turns once in ten seconds, 36 degrees
    // a second.
    arrow->setScaleX(-arrow->getScaleX());
    arrow->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, -360)));
  }

  girlNode_ = seek(launcher_, "GirlNode", launcherName);
  startGirlAnim();

  for (int i = 1; i <= 4; ++i) {
    shootBubble_[static_cast<size_t>(i - 1)] =
        seek(launcher_, "ShootBubble" + std::to_string(i), launcherName);
  }
  // Slots 3 and 4 belong to the three-ball launcher and stay hidden until showThreeBallSlots.
  // Hidden nodes still have positions, so launcherSlotPosition can answer for them before that.
  if (shootBubble_[2]) shootBubble_[2]->setVisible(false);
  if (shootBubble_[3]) shootBubble_[3]->setVisible(false);
  if (shootBubble_[0]) {
    shootBubble_[0]->runAction(engine::RepeatForever::create(engine::RotateBy::create(6, 360)));
  }

  // Made last, since both take the loaded bottom bar. The HUD's skill and booster calls use them
  // without a null check, so they must exist once init is done.
  skills_ = std::make_unique<SkillButtons>(*this, bottomUI_);
  boosters_ = std::make_unique<BoosterSlots>(*this, bottomUI_);
}

void GameSceneUI::placePegs() {
  if (!logic_.bouncePegs) return;
  for (int i = 1; i <= 6; ++i) {
    // Looked up without seek, so an absent peg is passed over with no log line and keeps the
    // position bouncePegs already has.
    if (auto peg = UILoader::seekNodeByName(launcher_, "Bounce" + std::to_string(i))) {
      logic_.bouncePegs->setPegPosition(i, peg->getPosition());
    }
  }
}

engine::Vec2 GameSceneUI::launcherSlotPosition(int slot) const {
  // The layout's node decides where a slot is; the numbers below are used only when that node is
  // missing or the slot is out of range. Slots 2 and 4, and a number such as 0 or 5, then share
  // the default point.
  if (slot >= 1 && slot <= 4) {
    if (const auto& node = shootBubble_[static_cast<size_t>(slot - 1)]) return node->getPosition();
  }
  switch (slot) {
    case 1:
      return {GameConfig::ReadyBubblePosX, GameConfig::ReadyBubblePosY};
    case 3:
      return {200, 205};
    default:
      return {270, 215};
  }
}

void GameSceneUI::showThreeBallSlots() {
  if (shootBubble_[1]) shootBubble_[1]->setVisible(false);
  if (shootBubble_[2]) shootBubble_[2]->setVisible(true);
  if (shootBubble_[3]) shootBubble_[3]->setVisible(true);
}

void GameSceneUI::onSwitchBubble() {
  // The two launchers have their own swap in the logic. The flag is read at each press, so the
  // same button serves both once the three-ball booster is in use.
  if (logic_.threeBallUsed) {
    logic_.switchThreeBubble();
  } else {
    logic_.switchBubble();
  }
}

void GameSceneUI::setShootBubbleNum(int shots) {
  // Traced so a script can hold the counter against the shots that really left.
  engine::traceLine("shots " + std::to_string(shots));
  // Two labels share the counter and one of them shows at a time. Both get the new text, so
  // neither holds an old number when the colour changes.
  const bool red = hud::shotsCounterIsRed(shots);
  if (shootBubbleNum_) {
    shootBubbleNum_->setVisible(!red);
    shootBubbleNum_->setString(std::to_string(shots));
  }
  if (!redShootBubbleNum_) return;
  redShootBubbleNum_->setVisible(red);
  redShootBubbleNum_->setString(std::to_string(shots));
  // The pulse starts only on the change to red. Without shotsRed_ each further red count would add
  // one more endless action to the label. One cycle takes 0.8 s, between scale 1.0 and 1.2.
  if (red && !shotsRed_) {
    auto pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.4f, 1.0f), engine::ScaleTo::create(0.4f, 1.2f)));
    pulse->setTag(kPulseTag);
    redShootBubbleNum_->runAction(pulse);
  } else if (!red && shotsRed_) {
    redShootBubbleNum_->stopActionByTag(kPulseTag);
    // The pulse can be stopped at any size between 1.0 and 1.2, so the scale is put back by hand.
    redShootBubbleNum_->setScale(1);
  }
  shotsRed_ = red;
}

void GameSceneUI::showCombo(int combo) {
  if (!comboBg_) return;
  // The two pictures exclude each other, so turning one on turns the other off. Keep leaves the
  // picture of the last combo as it was.
  switch (hud::comboLook(combo)) {
    case hud::ComboLook::Max:
      if (maxImg_) maxImg_->setVisible(true);
      if (hitImg_) hitImg_->setVisible(false);
      break;
    case hud::ComboLook::Hit:
      if (hitImg_) hitImg_->setVisible(true);
      if (maxImg_) maxImg_->setVisible(false);
      break;
    case hud::ComboLook::Keep:
      break;
  }
  if (comboNum_) comboNum_->setString(std::to_string(combo));
  const float half = halfWidth(*comboBg_);
  // With a half width of 100, a visible width of 720 and no offset, the banner stops at x 620 and
  // leaves to x 820.
  slideBanner(*comboBg_, gVisibleSize.width - half - gVisibleOffsetX, gVisibleSize.width + half);
}

void GameSceneUI::warnMoveLeft(int shots) {
  if (!warnMoveBg_) return;
  if (warnMoveLeftLabel_) warnMoveLeftLabel_->setString(std::to_string(shots));
  const float half = halfWidth(*warnMoveBg_);
  // Stops 80 further right than the combo banner would: with the same numbers, at x 700 instead of
  // 620.
  slideBanner(*warnMoveBg_, gVisibleSize.width - half - gVisibleOffsetX + 80,
              gVisibleSize.width + half);
}

// ---------------- the girl ----------------

void GameSceneUI::startGirlAnim() {
  if (!girlNode_) return;
  // A repeated call replaces the girl, so two skeletons never stand in the node.
  if (girlAnim_) girlAnim_->removeFromParent();
  girlAnim_ = engine::SkeletonAnimation::create(kGirlSkeleton, kGirlAtlas, 1);
  girlNode_->addChild(girlAnim_);
  girlAnim_->setAnimation(0, "daiji", true);
  girlTrack_ = "daiji";
  // Blends idle and shot over 0.2 s in both directions, so the pose does not jump when
  // playGirlShot cuts in.
  girlAnim_->setMix("daiji", "fashe", 0.2f);
  girlAnim_->setMix("fashe", "daiji", 0.2f);
  // Two idle loops, one pointing loop, and again.
  girlAnim_->setCompleteListener([this](int, const std::string&, int loops) {
    // Once the level is complete the cycle stops. The switches below go by girlTrack_, which
    // playGirlWin does not change, so without this check the loops of the win animation could be
    // taken for idle ones.
    if (logic_.levelComplete || !girlAnim_) return;
    // Counts the loop about to begin. After two idle loops count is 3 and pointing starts; after
    // one pointing loop count is 2 and idle returns.
    const int count = loops + 1;
    if (count == 3 && girlTrack_ == "daiji") {
      girlAnim_->setAnimation(0, "zhishi", true);
      girlTrack_ = "zhishi";
    } else if (count == 2 && girlTrack_ == "zhishi") {
      girlAnim_->setAnimation(0, "daiji", true);
      girlTrack_ = "daiji";
    }
  });
}

void GameSceneUI::playGirlShot() {
  if (!girlAnim_) return;
  girlAnim_->setAnimation(0, "fashe", false);
  // Queued behind the shot on the same track, so idle resumes when the single shot has played out.
  girlAnim_->addAnimation(0, "daiji", true, 0);
}

void GameSceneUI::playGirlWin() {
  if (girlAnim_) girlAnim_->setAnimation(0, "shengli", true);
}

void GameSceneUI::playGirlFail() {
  if (girlAnim_) girlAnim_->setAnimation(0, "shibai", true);
}

// ---------------- banners ----------------

void GameSceneUI::showTargetDlg(const std::string& mode) {
  const char* name = kTargetDlg;
  targetDlg_ = loadGameLayout(name).root;
  addChild(targetDlg_, Config.GAME_UI_Z);
  targetDlg_->setPosition(gVisibleOrigin.x, gVisibleOrigin.y + gVisibleSize.height / 2);
  const bool pet = mode == "pet";
  if (auto c = seek(targetDlg_, "PetModeChar", name)) c->setVisible(pet);
  if (auto c = seek(targetDlg_, "StarModeChar", name)) c->setVisible(!pet);
  if (auto tip = seek<engine::Label>(targetDlg_, "TargetTip", name)) {
    tip->setString(langText(pet ? "GameMode1Tip" : "GameMode2Tip"));
  }
  targetDlgOnScreen_ = true;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  // Left alone, the banner runs 0.4 + 3.0 + 0.2 = 3.6 s and then reports its end to the scene. The
  // weak pointer covers a HUD that is gone by then.
  targetDlg_->runAction(engine::Sequence::create(
      engine::MoveBy::create(0.4f, {360, 0}), engine::DelayTime::create(3.0f),
      engine::ScaleTo::create(0.2f, 1.1f), engine::CallFunc::create([weak, this] {
        // The flag makes sure a banner is ended once: whichever of this callback and
        // endTargetDlgEarly comes first clears it, and the other does nothing.
        if (!weak.lock() || !targetDlgOnScreen_) return;
        targetDlgOnScreen_ = false;
        if (targetDlg_) targetDlg_->setVisible(false);
        scene_.onTargetDlgEnded();
      })));
}

bool GameSceneUI::endTargetDlgEarly() {
  if (!targetDlg_ || !targetDlgOnScreen_) return false;
  targetDlgOnScreen_ = false;
  // Stopping the sequence also drops its callback, so onTargetDlgEnded is not called on this path.
  // The true result is what tells the caller that the banner was ended.
  targetDlg_->stopAllActions();
  targetDlg_->setVisible(false);
  return true;
}

void GameSceneUI::showSpeedUp() {
  speedUpNode_ = loadGameLayout(kSpeedUpTip).root;
  addChild(speedUpNode_, 0);
  // FadeIn raises the opacity to full, so the tip has to start from zero to be seen fading.
  speedUpNode_->setOpacity(0);
  speedUpNode_->runAction(engine::FadeIn::create(1.0f));
}

void GameSceneUI::hideSpeedUp() {
  if (!speedUpNode_) return;
  // A fade-in may still be running when the tip is dismissed, and the two fades would both write
  // the opacity.
  speedUpNode_->stopAllActions();
  speedUpNode_->runAction(engine::FadeOut::create(0.4f));
}

namespace {

// The banner pictures carry no words (words are labels over the art): the word goes on
// the ribbon, at `ribbonCentre` of the picture.
void putWordOnRibbon(engine::Sprite& banner, const std::string& word, engine::Vec2 ribbonCentre,
                     float fontSize) {
  auto label = engine::Label::createWithTTF(word, uiFonts().title, fontSize, {},
                                            engine::TextHAlign::Center, engine::TextVAlign::Center);
  label->setTextColor({255, 255, 255, 255});
  label->enableOutline({80, 40, 110, 255}, 3);
  label->setPosition(ribbonCentre.x, ribbonCentre.y);
  // As a child of the banner the word moves and scales with it, and its position is measured in
  // the picture's own space.
  banner.addChild(label, 1);
}

}  // namespace

void GameSceneUI::showMultiRemoveWord(const std::string& word) {
  const std::string frame = hud::multiRemoveWordFrame(word);
  // A word without a picture of its own shows nothing.
  if (frame.empty()) return;
  auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
  putWordOnRibbon(*sprite, word + "!", {210, 76}, 46);
  // On the level layer over the board, under the HUD's bars and dialogs.
  sprite->setPosition(360, 640);
  sprite->setScale(0);
  scene_.addChild(sprite, kBigDropWordZ);
  using namespace engine;
  // Pops to 1.2, settles at 1.0, holds, then fades while rising 40: 0.2 + 0.1 + 0.4 + 0.4 = 1.1 s.
  // The sprite removes itself and no member keeps it, so a second word can start before the first
  // has gone.
  sprite->runAction(Sequence::create(
      ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.1f, 1.0f), DelayTime::create(0.4f),
      Spawn::create(FadeOut::create(0.4f), MoveBy::create(0.4f, {0, 40})), RemoveSelf::create()));
}

void GameSceneUI::showWinBanner() {
  auto sprite = engine::Sprite::createWithSpriteFrameName("youwin.png");
  putWordOnRibbon(*sprite, kWinBannerWord, {300, 126}, 58);
  sprite->setPosition(360, 700);
  // One step above the dim mask, so the banner stays bright when the mask is up.
  addChild(sprite, Config.UI_BLACK_MASK_Z + 1);
  sprite->runAction(
      engine::Sequence::create(Action::getWinSpriteAction(), engine::RemoveSelf::create()));
}

// ---------------- teaching ----------------

void GameSceneUI::showTeachHand() {
  auto loaded = loadGameLayout(kTeachOp);
  teachOpHand_ = loaded.root;
  teachOpHand_->setPosition(gVisibleOrigin.x + gVisibleSize.width / 2 - gVisibleOffsetX,
                            gVisibleOrigin.y + gVisibleSize.height / 2);
  addChild(teachOpHand_, Config.DLG_Z + 1);
  // Without a timeline the hand is still shown, only without movement. With one, frames 0 to 120
  // repeat until hideTeachHand stops them.
  if (loaded.timeline) {
    teachOpHand_->runAction(engine::TimelineAction::create(loaded.timeline, 0, 120, true));
  }
}

void GameSceneUI::hideTeachHand() {
  if (!teachOpHand_) return;
  teachOpHand_->stopAllActions();
  teachOpHand_->setVisible(false);
}

void GameSceneUI::showArrow(const teach::ArrowPlacement& arrow) {
  // Only one arrow exists at a time; the last one must leave the level layer before the member is
  // overwritten, or nothing could remove it later.
  hideArrow();
  arrow_ = engine::Sprite::createWithSpriteFrameName(arrow.frame);
  arrow_->setPosition(arrow.pos);
  arrow_->setRotation(arrow.rotation);
  arrow_->setVisible(arrow.visible);
  // The arrow's position is given in the level layer's space, so it is added there and not to the
  // HUD.
  scene_.addChild(arrow_, kArrowZ);
  switch (arrow.bob) {
    case teach::ArrowBob::Left:
      arrow_->runAction(Action::getAimLeftAction());
      break;
    case teach::ArrowBob::Right:
      arrow_->runAction(Action::getAimRightAction());
      break;
    case teach::ArrowBob::Up:
      arrow_->runAction(Action::getAimUpAction());
      break;
    case teach::ArrowBob::Down:
      arrow_->runAction(Action::getAimDownAction());
      break;
  }
}

void GameSceneUI::hideArrow() {
  if (!arrow_) return;
  // The level layer holds the sprite too, so dropping the member alone would leave the arrow on
  // screen. The reset then makes a second hideArrow do nothing.
  arrow_->removeFromParent();
  arrow_.reset();
}

// ---------------- buttons ----------------

engine::Vec2 GameSceneUI::skillButtonPos(int index) const {
  return skills_->position(index);
}

engine::Vec2 GameSceneUI::boosterSlotPos(int slot) const {
  return boosters_->position(slot);
}

bool GameSceneUI::boosterSlotHasButton(int slot) const {
  return boosters_->hasButton(slot);
}

void GameSceneUI::setBoosterSlotTouch(int slot, bool enabled) {
  boosters_->setSlotTouch(slot, enabled);
}

void GameSceneUI::disableBoosterTouch() {
  // Acts on the booster slots as a whole, while setBoosterSlotTouch changes a single one.
  boosters_->setTouch(false);
}

void GameSceneUI::enableBoosterTouch() {
  boosters_->setTouch(true);
}

void GameSceneUI::disableSkillTouch() {
  skills_->setTouch(false);
}

void GameSceneUI::enableSkillTouch() {
  skills_->setTouch(true);
}

void GameSceneUI::disableLauncherTouch() {
  if (btnSwitchBubble_) btnSwitchBubble_->setEnabled(false);
}

void GameSceneUI::enableLauncherTouch() {
  if (btnSwitchBubble_) btnSwitchBubble_->setEnabled(true);
}

void GameSceneUI::disableSettingTouch() {
  if (settingWidget_) settingWidget_->disableTouch();
}

void GameSceneUI::enableSettingTouch() {
  if (settingWidget_) settingWidget_->enableTouch();
}

void GameSceneUI::updateSkillUI() {
  skills_->updateSkillUI();
}

void GameSceneUI::fillSkill(int color) {
  skills_->fillSkill(color);
}

void GameSceneUI::setBoosterNum(const std::string& name) {
  boosters_->setBoosterNum(name);
}

void GameSceneUI::updateFrame() {
  skills_->updateFrame();
  if (gUser) {
    // The dialog is null until it has first been made, so levels that never show the offer skip
    // this. Setting the count each frame keeps it right when the user's Gold changes while the
    // offer is open.
    if (LevelDialog* offer = dialog("GameFailDlg")) offer->setDiamonds(gUser->Gold);
  }
}
