/*
 * Runs the four skill buttons of the level HUD, from filling their bars to turning the ready
 * bubble into a skill bubble. The level logic's skillBtnTable holds the real charge; updateSkillUI
 * turns it into a target percent, and updateFrame moves the shown fill toward that. A press on a
 * charged button spends the charge, locks further presses through flags in the logic, and sends a
 * burst to the ready bubble, where the swap happens on arrival. A press on an uncharged one opens
 * the booster shop. Skill numbers run from 1 to 4, array indexes from 0 to 3.
 */
#include "GameScene/UI/SkillButtons.h"

#include <string>

#include "Common/run/Globals.h"
#include "Common/scenes/ScreenMode.h"
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Action.h"
#include "Common/ui/Res.h"
#include "Conf/MotionTimes.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Scene/GameScene.h"
#include "GameScene/UI/GameSceneUI.h"
#include "GameScene/UI/HudRules.h"
#include "Lib/UILoader.h"
#include "engine/core/Director.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteAnimate.h"
#include "engine/particles/OneShotParticles.h"
#include "engine/render/AnimationCache.h"
#include "engine/ui/Button.h"

namespace {

constexpr int kBurstZ = 500;
// Indexed by skill number minus 1; these are the booster names the shop is opened with.
const char* const kSkillNames[] = {"Fire", "Flash", "Ice", "Wind"};

}  // namespace

SkillButtons::SkillButtons(GameSceneUI& host, const std::shared_ptr<engine::Node>& bottomUI)
    : host_(host) {
  GameLogic& logic = host_.logic();
  for (int i = 1; i <= 4; ++i) {
    Button& b = buttons_[static_cast<size_t>(i - 1)];
    const std::string n = std::to_string(i);
    // Tags run from 401 to 404. playBottleFull subtracts 401 to get its index, and the swap to a
    // skill bubble is given this tag.
    b.tag = 400 + i;
    b.button =
        std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(bottomUI, "Skill" + n));
    b.skillLoadingbar = std::dynamic_pointer_cast<engine::LoadingBar>(
        UILoader::seekNodeByName(bottomUI, "SkillLoadingBar" + n));
    b.skillFullImg = UILoader::seekNodeByName(bottomUI, "SkillFull" + n);
    if (b.skillFullImg) b.skillFullImg->setVisible(false);
    if (b.skillLoadingbar) b.skillLoadingbar->setPercent(0);
    // Read once here, so a skill offered later in the level would not bring its button to life.
    b.active = logic.skillBtnTable[static_cast<size_t>(i - 1)].offered;
    if (!b.button) continue;
    b.button->setVisible(b.active);
    b.button->setEnabled(b.active);
    if (!b.active) continue;
    GameSceneUI* hostPtr = &host_;
    // The click handler may outlast the HUD, so it checks the host node before using the raw
    // pointer.
    std::weak_ptr<engine::Node> weak = host_.shared_from_this();
    Action::onClickStatic(*b.button, [weak, hostPtr, i] {
      if (weak.lock()) hostPtr->skillButtons().skillBtnClicked(i);
    });
  }
}

void SkillButtons::updateSkillUI() {
  GameLogic& logic = host_.logic();
  for (int i = 1; i <= 4; ++i) {
    Button& b = buttons_[static_cast<size_t>(i - 1)];
    const auto& state = logic.skillBtnTable[static_cast<size_t>(i - 1)];
    if (!b.active) continue;
    // The charged flag wins over the count, so a skill charged by other means shows as full.
    if (state.charged) {
      // The board's teaching points at a first charge itself.
      if (b.percent < 100) host_.firstCharge = false;
      b.percent = 100;
    } else {
      // With 2 of 8 bubbles collected the target is 25. A need of 0 gives 0 instead of a division
      // by zero.
      b.percent = state.need > 0 ? 100.0 * state.currBubbleCount / state.need : 0;
    }
  }
}

// Fills the button at once. Target and shown value are set together, so updateFrame sees no
// difference and plays neither the climb nor the bottle flash. The logic's charged flag is not set
// here; if it is unset, the next updateSkillUI lowers the target again.
void SkillButtons::fillSkill(int color) {
  if (color < 1 || color > 4) return;
  Button& b = buttons_[static_cast<size_t>(color - 1)];
  b.percent = b.showPercent = 100;
  if (b.skillLoadingbar) b.skillLoadingbar->setPercent(100);
  showFull(b);
}

void SkillButtons::showFull(Button& b) {
  b.fullShown = true;
  if (!b.skillFullImg) return;
  // A fade from the last use may still be running and would hide the picture again, so it is
  // stopped before the opacity is reset.
  b.skillFullImg->stopAllActions();
  b.skillFullImg->setVisible(true);
  b.skillFullImg->setOpacity(255);
  b.skillFullImg->setScale(1);
  b.skillFullImg->runAction(Action::getSkillFullAction());
}

void SkillButtons::playBottleFull(const Button& b) {
  static const char* const kBottles[] = {"RedBottleFull", "YellowBottleFull", "BlueBottleFull",
                                         "GreenBottleFull"};
  auto* cache = engine::director().animationCache();
  if (!b.button || !cache) return;
  // Tag 401 picks the first bottle and 404 the last. Without that animation in the cache, the
  // flash is skipped.
  auto animation = cache->animation(kBottles[b.tag - 401]);
  if (!animation) return;
  auto flash = engine::Sprite::create();
  const engine::Size size = b.button->getContentSize();
  flash->setPosition(size.width / 2, size.height / 2);
  b.button->addChild(flash, 3);
  // The sprite removes itself after playing, so flashes do not pile up on the button.
  flash->runAction(engine::Sequence::create(engine::SpriteAnimate::create(animation),
                                            engine::RemoveSelf::create()));
}

void SkillButtons::updateFrame() {
  for (Button& b : buttons_) {
    // The exact comparison works because climbSkillFill ends on the target itself. An empty bar
    // takes 25 frames to reach 100.
    if (!b.active || b.showPercent == b.percent) continue;
    b.showPercent = hud::climbSkillFill(b.showPercent, b.percent);
    if (b.skillLoadingbar) b.skillLoadingbar->setPercent(static_cast<float>(b.showPercent));
    // fullShown limits the flash to once per charge; a press that spends the charge clears it.
    if (b.showPercent >= 100 && !b.fullShown) {
      showFull(b);
      playBottleFull(b);
    }
  }
}

void SkillButtons::setTouch(bool enabled) {
  for (Button& b : buttons_) {
    // Buttons that are not offered stay disabled even when touch comes back.
    if (b.active && b.button) b.button->setEnabled(enabled);
  }
}

engine::Vec2 SkillButtons::position(int i) const {
  const Button& b = button(i);
  // A missing button gives the zero point, so callers always get a usable vector.
  return b.button ? changePointToWorldPoint(*b.button) : engine::Vec2{};
}

void SkillButtons::skillBtnClicked(int i) {
  if (i < 1 || i > 4) return;
  GameLogic& logic = host_.logic();
  // Needs a ready bubble that may be switched, and no skill button already used for it. Blocked
  // presses do not even end the teaching.
  if (!logic.readyBubble || !logic.bubbleSwitchable() || logic.btnSkillUsed) return;
  Button& b = buttons_[static_cast<size_t>(i - 1)];
  auto& state = logic.skillBtnTable[static_cast<size_t>(i - 1)];
  GameScene& scene = host_.gameScene();
  scene.endTeachingByPress(false);
  if (state.charged && logic.bubbleNum > 0) {
    // The charge is spent at the press, not on arrival, and both percents drop together so the bar
    // empties without animation.
    state.charged = false;
    b.percent = b.showPercent = 0;
    b.fullShown = false;
    if (b.skillLoadingbar) b.skillLoadingbar->setPercent(0);
    logic.btnSkillUsed = true;
    // Stays true through the flight and the settle delay, until the delayed call after the swap
    // clears it.
    logic.changingSkillBubble = true;
    ++logic.useSkillNum;

    // The burst leaves the button's centre, 17 below it, and flies into the ready bubble.
    const engine::Vec2 from = position(i) - engine::Vec2{gVisibleOffsetX, 17};
    const std::string n = std::to_string(i);
    auto burst = engine::playOneShotParticles("Particle/jinengjihuo_red.plist", scene, from,
                                              kBurstZ, "Particle/jinengjihuo_" + n + ".png");
    PlayEffect(Res::SkillFlyEffect);
    std::weak_ptr<engine::Node> weakScene = scene.shared_from_this();
    GameScene* scenePtr = &scene;
    const int tag = b.tag;
    // Runs when the flight ends. It captures the tag and number by value because the press handler
    // has long returned by then.
    auto arrive = [weakScene, scenePtr, tag, n] {
      if (!weakScene.lock()) return;
      GameLogic& g = scenePtr->logic();
      engine::playOneShotParticles("Particle/fst_jineng_light.plist", *scenePtr,
                                   scenePtr->hud()->launcherSlotPosition(1), kBurstZ,
                                   "Particle/fst_jineng_light_" + n + ".png");
      g.changeShootBubbleToSkillBubble(tag);
      scenePtr->logic().gate(teach::GatingOp::enableTouchForSkillTeach);
      delayCall(
          kSkillSwapSettleSeconds,
          [weakScene, scenePtr] {
            if (weakScene.lock()) scenePtr->logic().changingSkillBubble = false;
          },
          *scenePtr);
    };
    // Taken at the press; the burst does not follow the bubble if it moves later.
    const engine::Vec2 to = logic.readyBubble->getPosition();
    // The flight belongs to the level layer, so it ends with it; the burst may finish first.
    auto flyer = engine::Node::create();
    flyer->setPosition(from);
    scene.addChild(flyer, kBurstZ);
    std::weak_ptr<engine::Node> weakBurst = burst;
    // The swap comes after the wait plus the flight time, whether or not the burst still exists by
    // then.
    flyer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSkillChargeWaitSeconds),
        engine::CallFunc::create([weakBurst, to] {
          if (auto p = weakBurst.lock()) {
            p->runAction(engine::MoveTo::create(kSkillChargeFlightSeconds, to));
          }
        }),
        engine::DelayTime::create(kSkillChargeFlightSeconds), engine::CallFunc::create(arrive),
        engine::RemoveSelf::create()));
    if (b.skillFullImg) {
      b.skillFullImg->stopAllActions();
      b.skillFullImg->runAction(engine::FadeOut::create(1.0f));
    }
    return;
  }
  // Also reached by a charged skill with no shots left, which does nothing. Otherwise the skill is
  // uncharged, and touch is released before the shop opens.
  if (logic.bubbleNum > 0) {
    logic.gate(teach::GatingOp::enableTouchForSkillTeach);
    host_.showBuyBoosterDlg(kSkillNames[i - 1]);
  }
}
