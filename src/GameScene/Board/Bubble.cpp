/*
 * Turns a decoded layout code into a sprite with the picture and extras of its kind, and changes
 * that kind during play. create stores the cell and the code, then initBubble sets the state and
 * builds the looks from it; later changes of kind set type, colour and picture together. A bubble
 * has no physics body until bindBody gives it one, as drop and setRewardShootBubble do. From then
 * on onEnter and onExit pass the node's entering and leaving on to the body's binding.
 */
#include "GameScene/Board/Bubble.h"

#include <cmath>
#include <string>

#include "Common/ui/Res.h"
#include "GameScene/GameConfig.h"
#include "engine/core/Director.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/SpriteAnimate.h"
#include "engine/particles/OneShotParticles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBinding.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/AnimationCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

using board::BubbleType;

std::string colored(const char* stem, int c) {
  return std::string(stem) + "_" + std::to_string(c) + ".png";
}

// The first frame serves both as the bubble's own picture and as the start of the standby sprite
// above it; the second name is looked up in the animation cache.
struct SkillLook {
  const char* firstFrame;
  const char* animation;
};

SkillLook skillLook(board::SkillKind kind) {
  switch (kind) {
    case board::SkillKind::Fire:
      return {"huo_daiji_01.png", "FireSkillStandby"};
    case board::SkillKind::Flash:
      return {"shandian_daiji_01.png", "FlashSkillStandby"};
    case board::SkillKind::Ice:
      return {"bing_daiji_01.png", "IceSkillStandby"};
    case board::SkillKind::Wind:
      return {"feng_daiji_01.png", "WindSkillStandby"};
    case board::SkillKind::None:
      break;
  }
  return {"", ""};
}

constexpr float kCentre = GameConfig::BubbleRadius;  // of the 60 x 60 picture

}  // namespace

// The sideways part reaches 200 and the upright part only 20. For dx 3 and dy 4 the length is 5,
// the unit vector (-0.6, -0.8) and the kick (-120, -16). With no offset there is no direction to
// take, and the kick is 200 to the right.
engine::Vec2 dropKick(int dx, int dy) {
  const double length = std::hypot(dx, dy);
  if (length == 0) return {200, 0};
  // The unit vector from the offset point back to the ball.
  const double ux = -dx / length;
  const double uy = -dy / length;
  return {static_cast<float>(200 * ux), static_cast<float>(20 * uy)};
}

Bubble::Bubble() = default;
Bubble::~Bubble() = default;

std::shared_ptr<Bubble> Bubble::create(const board::BubbleCodeInfo& info, long long flag, int color,
                                       int row, int col, int bubbleColorNum,
                                       const std::set<int>& colorSet) {
  auto bubble = std::make_shared<Bubble>();
  // The code itself is kept, because the getLockAndChain methods decode it again later.
  bubble->flag = static_cast<int>(flag);
  bubble->row = row;
  bubble->col = col;
  bubble->bubbleColorNum = bubbleColorNum;
  bubble->colorSet = colorSet;
  bubble->initBubble(info, color);
  return bubble;
}

// The state fields have to be set before the picture and the extras, which are chosen by type,
// colour and skill.
void Bubble::initBubble(const board::BubbleCodeInfo& info, int drawnColor) {
  skillRemove = false;
  type = info.type;
  // drawnColor counts only for codes that leave the colour to a draw; other codes bring their own.
  color = info.drawnColor ? drawnColor : info.color;
  group = info.group;
  lockGroup = info.lockGroup;
  skill = info.skill;
  // setStandardBubbleImg gives this colour back after the bubble has been another kind for a
  // while.
  if (type == BubbleType::BUBBLE) originColor = color;
  showKindPicture();
  switch (type) {
    case BubbleType::ANIMAL_BUBBLE:
      addKittenDecoration();
      break;
    case BubbleType::SKILL_BUBBLE:
      addSkillStandby();
      break;
    case BubbleType::CHAIN_BUBBLE:
    case BubbleType::LOCK_BUBBLE:
      addLockAndChainOverlay(info);
      break;
    default:
      break;
  }
  hitCount = 0;
  hitPegScore = 0;
  setTag(GameConfig::GENERAL_BUBBLE_TAG);
}

// Passing the sprite already held leaves it attached, and passing null takes the star off. The new
// sprite is not added as a child here, so the caller has to place it.
void Bubble::setStar(std::shared_ptr<engine::Sprite> sprite) {
  if (starSprite && starSprite != sprite) starSprite->removeFromParent();
  starSprite = std::move(sprite);
  star = starSprite != nullptr;
}

// Kittens, chains and locks show the plain coloured ball, since what sets them apart is laid over
// it as child sprites.
void Bubble::showKindPicture() {
  switch (type) {
    case BubbleType::BUBBLE:
    case BubbleType::ANIMAL_BUBBLE:
    case BubbleType::CHAIN_BUBBLE:
    case BubbleType::LOCK_BUBBLE:
      setSpriteFrame(colored("bubble", color));
      break;
    case BubbleType::SKILL_BUBBLE:
      setSpriteFrame(skillLook(skill).firstFrame);
      break;
    case BubbleType::IRON_BUBBLE:
      setSpriteFrame("tieqiu.png");
      break;
    case BubbleType::THORN_BUBBLE:
      setSpriteFrame("ciqiu.png");
      break;
    case BubbleType::CRYSTAL_BUBBLE:
      setSpriteFrame("shuijing.png");
      break;
    case BubbleType::VARY_BUBBLE:
    case BubbleType::GROUP_VARY_BUBBLE:
      setSpriteFrame(colored("wenhao", color));
      break;
    case BubbleType::DEATH_BUBBLE:
      setSpriteFrame("bubble_dead.png");
      break;
    case BubbleType::CLOUD_BUBBLE:
      setSpriteFrame("bubble_cloud.png");
      break;
    case BubbleType::ICE_BUBBLE:
      setSpriteFrame(colored("bingqiu", color));
      break;
    case BubbleType::DEC_BUBBLE:
      setSpriteFrame(colored("jianhao", color));
      break;
    case BubbleType::ADD_BUBBLE:
      setSpriteFrame(colored("jiahao", color));
      break;
    case BubbleType::CHARGE_SKILL_BUBBLE:
      setSpriteFrame(colored("jinengqiu", color));
      break;
    case BubbleType::COLOR_BUBBLE:
      setSpriteFrame("caisezhadan60.png");
      break;
    case BubbleType::DRAGON_BUBBLE:
      setSpriteFrame("fenghuangdan_xiao.png");
      break;
  }
}

void Bubble::addKittenDecoration() {
  lightSprite = engine::Sprite::createWithSpriteFrameName(colored("xiaomaoqiu", color));
  lightSprite->setPosition(kCentre, kCentre);
  addChild(lightSprite, 1);
  catAnim =
      engine::SkeletonAnimation::create("Anim/Cat/paopao.json", "Anim/Cat/paopao.atlas", 0.3f);
  catAnim->setPosition(32, 0);
  addChild(catAnim, 2);
  // The kitten's mood is a look only: it draws from the effects' source, never the game's.
  static constexpr const char* kMoods[] = {"daiji", "huangu", "ku"};
  // The completion listener below is stored in the skeleton and holds this function. A strong
  // pointer here would make the skeleton keep itself alive.
  auto pickMood = [cat = std::weak_ptr(catAnim)] {
    if (auto c = cat.lock()) {
      const auto i = engine::director().effectsRandom().range(0, 2);
      c->setAnimation(0, kMoods[i], true);
    }
  };
  pickMood();
  // The mood loops, and the end of each round draws again, so the same one may come up twice
  // running.
  catAnim->setCompleteListener([pickMood](int, const std::string&, int) { pickMood(); });
}

void Bubble::addLockAndChainOverlay(const board::BubbleCodeInfo& info) {
  const auto look = board::chainOverlay(type, info.overlayDirection, info.overlayPicture);
  if (!look) return;  // no overlay, nothing turned
  auto overlay = engine::Sprite::createWithSpriteFrameName(look->frame);
  overlay->setFlippedX(look->mirrored);
  overlay->setRotation(static_cast<float>(look->rotation));
  overlay->setPosition(kCentre, kCentre);
  addChild(overlay, 1);
  (type == BubbleType::CHAIN_BUBBLE ? chainSprite : lockSprite) = overlay;
}

// This and the three getters below read the stored code, not the present state: after removeChain
// they still answer for the chain. A code that does not decode gives 0.
int Bubble::getLockAndChainDirection() const {
  const auto info = board::decodeBubbleCode(flag);
  return info ? info->overlayDirection : 0;
}

int Bubble::getLockAndChainPic() const {
  const auto info = board::decodeBubbleCode(flag);
  return info ? info->overlayPicture : 0;
}

int Bubble::getLockAndChainGroup() const {
  const auto info = board::decodeBubbleCode(flag);
  return info ? info->lockGroup : 0;
}

int Bubble::getLockAndChainColor() const {
  // Digits 7-8 of the code: a colour, or the random mark 99.
  const auto info = board::decodeBubbleCode(flag);
  const bool chainOrLock =
      info && (info->type == BubbleType::CHAIN_BUBBLE || info->type == BubbleType::LOCK_BUBBLE);
  // A code ending in 03 gives 3, one ending in 99 gives 99, and kinds other than chain and lock
  // give 0.
  return chainOrLock ? static_cast<int>(flag % 100) : 0;
}

void Bubble::addSkillStandby() {
  const SkillLook look = skillLook(skill);
  // The previous standby sprite goes first, so changing from one skill to another does not stack
  // them.
  if (skillStandby_) skillStandby_->removeFromParent();
  skillStandby_ = engine::Sprite::createWithSpriteFrameName(look.firstFrame);
  skillStandby_->setPosition(kCentre, kCentre);
  addChild(skillStandby_, 1);
  // Without a cache, or without this animation in it, the sprite simply stays on its first frame.
  if (auto* cache = engine::director().animationCache()) {
    if (auto animation = cache->animation(look.animation)) {
      skillStandby_->runAction(
          engine::RepeatForever::create(engine::SpriteAnimate::create(animation)));
    }
  }
}

void Bubble::burst(const char* name) {
  engine::playOneShotParticles(name, *this, {kCentre, kCentre}, 10);
}

// The kind stays as it is and decides which picture shows the colour. A cloud only stores it.
// Kinds without a case of their own get the plain ball, so a question-mark bubble that is to keep
// its look goes through changeVaryBubbleColor instead.
void Bubble::setColor(int c) {
  color = c;
  switch (type) {
    case BubbleType::ICE_BUBBLE:
      setSpriteFrame(colored("bingqiu", c));
      skillRemove = false;
      break;
    case BubbleType::ANIMAL_BUBBLE:
      // A kitten shows its colour twice, on the ball and on the light sprite over it, so both have
      // to change.
      if (lightSprite) lightSprite->setSpriteFrame(colored("xiaomaoqiu", c));
      setSpriteFrame(colored("bubble", c));
      break;
    case BubbleType::CLOUD_BUBBLE:
      break;
    default:
      setSpriteFrame(colored("bubble", c));
      break;
  }
}

// The colour under the ice is kept and becomes that of the plain ball.
void Bubble::removeIce() {
  type = BubbleType::BUBBLE;
  setTag(GameConfig::GENERAL_BUBBLE_TAG);
  setSpriteFrame(colored("bubble", color));
}

// The ball beneath already has the plain picture, so only the overlay goes. Type and tag change
// even when there was no overlay.
void Bubble::removeChain() {
  if (chainSprite) {
    chainSprite->removeFromParent();
    chainSprite.reset();
  }
  type = BubbleType::BUBBLE;
  setTag(GameConfig::GENERAL_BUBBLE_TAG);
  burst("Particle/suolian.plist");
  burst("Particle/shine_jinshu.plist");
}

void Bubble::changeCrystalBubbleToStandardBubble(int c) {
  color = c;
  type = BubbleType::BUBBLE;
  setTag(GameConfig::GENERAL_BUBBLE_TAG);
  setSpriteFrame(colored("bubble", c));
}

void Bubble::showRemoveCrystalEffect() {
  burst("Particle/shuijing.plist");
}

// Only the colour changes; the type stays, so the bubble can go on varying.
void Bubble::changeVaryBubbleColor(int c) {
  color = c;
  setSpriteFrame(colored("wenhao", c));
}

void Bubble::setColorBubble() {
  type = BubbleType::COLOR_BUBBLE;
  color = board::NoColor;
  setSpriteFrame("caisezhadan60.png");
  // An emitter left from an earlier call is removed first, so a repeated call still leaves just
  // one.
  clearColorBubbleEffect();
  colorBubbleEmitter = engine::ParticleSystem::createWithFile("Particle/shine_wucai.plist");
  colorBubbleEmitter->setPosition(kCentre, kCentre);
  addChild(colorBubbleEmitter, 10);
}

void Bubble::clearColorBubbleEffect() {
  if (!colorBubbleEmitter) return;
  colorBubbleEmitter->removeFromParent();
  colorBubbleEmitter.reset();
}

void Bubble::setDragonBubble() {
  type = BubbleType::DRAGON_BUBBLE;
  color = board::NoColor;
  setSpriteFrame("fenghuangdan_xiao.png");
}

// Takes back what setColorBubble, setDragonBubble and setSkillBubble changed: the emitter and the
// standby sprite go, and the colour is the one remembered in originColor.
void Bubble::setStandardBubbleImg() {
  type = BubbleType::BUBBLE;
  color = originColor;
  setSpriteFrame(colored("bubble", color));
  clearColorBubbleEffect();
  if (skillStandby_) {
    skillStandby_->removeFromParent();
    skillStandby_.reset();
  }
  skill = board::SkillKind::None;
}

// A skill has no colour, so NoColor replaces the old one; originColor is untouched and lets
// setStandardBubbleImg restore it.
void Bubble::setSkillBubble(board::SkillKind kind) {
  type = BubbleType::SKILL_BUBBLE;
  color = board::NoColor;
  skill = kind;
  clearColorBubbleEffect();
  setSpriteFrame(skillLook(kind).firstFrame);
  addSkillStandby();
}

void Bubble::bindBody(std::shared_ptr<engine::PhysicsBody> newBody,
                      const std::weak_ptr<engine::PhysicsWorld>& world) {
  // The old binding was built on the old body, so it has to go before that body is replaced.
  binding_.reset();
  body = std::move(newBody);
  binding_ = std::make_unique<engine::PhysicsBinding>(*this, body, world);
  // A bubble already in the running scene gets no further onEnter, so the binding is entered here;
  // otherwise onEnter does it later.
  if (isRunning()) binding_->enter();
}

bool Bubble::drop(const std::weak_ptr<engine::PhysicsWorld>& world, engine::Vec2 velocity) {
  // Iron and thorn balls take 0.4 as the second material value, where the others take 0.8.
  const bool heavy = type == BubbleType::IRON_BUBBLE || type == BubbleType::THORN_BUBBLE;
  const engine::PhysicsMaterial material{1, heavy ? 0.4f : 0.8f,
                                         static_cast<float>(GameConfig::BubbleFriction)};
  // The circle is 5 smaller in radius than the ball's picture.
  auto newBody = engine::PhysicsBody::createCircle(GameConfig::BubbleRadius - 5, material);
  newBody->setMasks(
      {dropBubble_CategoryBitmask, dropBubble_CollisionBitmask, dropBubble_ContactTestBitmask});
  // Node and body both carry the drop tag; routeBoardContact judges a contact by the node's.
  setTag(GameConfig::DROP_BUBBLE_TAG);
  newBody->setTag(GameConfig::DROP_BUBBLE_TAG);
  bindBody(std::move(newBody), world);
  // The velocity has to wait for bindBody, since body still names the old one, or none, before it.
  body->setVelocity(velocity);
  return true;
}

// Unlike drop, this uses the full radius, 1.0 as the second material value whatever the kind, and
// the reward masks for collision and contact. It sets no velocity, so setVelocity comes after it.
void Bubble::setRewardShootBubble(const std::weak_ptr<engine::PhysicsWorld>& world) {
  const engine::PhysicsMaterial material{1, 1.0f, static_cast<float>(GameConfig::BubbleFriction)};
  auto newBody = engine::PhysicsBody::createCircle(GameConfig::BubbleRadius, material);
  newBody->setMasks(
      {dropBubble_CategoryBitmask, rewardBubble_CollisionBitmask, rewardBubble_ContactTestBitmask});
  setTag(GameConfig::DROP_BUBBLE_TAG);
  newBody->setTag(GameConfig::DROP_BUBBLE_TAG);
  bindBody(std::move(newBody), world);
}

// Without a body the call does nothing, so a speed given before the bubble has one is lost.
void Bubble::setVelocity(float x, float y) {
  if (body) body->setVelocity({x, y});
}

void Bubble::removeBubble() {
  removeFromParent();
}

// The sprite enters before its body's binding does, and onExit undoes the two in reverse. A bubble
// bound before it joined the scene has its binding entered here.
void Bubble::onEnter() {
  engine::Sprite::onEnter();
  if (binding_) binding_->enter();
}

void Bubble::onExit() {
  if (binding_) binding_->exit();
  engine::Sprite::onExit();
}
