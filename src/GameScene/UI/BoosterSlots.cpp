/*
 * Manages the four booster buttons of a level and what a press does. The constructor looks up the
 * slot nodes, initBoosters() decides which slots are open and builds their buttons, and each
 * button leads to boosterClicked(). A press changes the level state held by GameLogic, takes one
 * from the count in the player record and refreshes the slot's number, or opens the shop when none
 * is left. Slots are numbered from 1 outside and stored from 0.
 */
#include "GameScene/UI/BoosterSlots.h"

#include <charconv>

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/ScreenMode.h"
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Action.h"
#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Scene/GameScene.h"
#include "GameScene/UI/GameSceneUI.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

namespace {

constexpr int kButtonTagBase = 1000;
constexpr float kButtonScale = 0.35f;

const ConfigTable& config() {
  return gUser ? gUser->config() : Config;
}

}  // namespace

BoosterSlots::BoosterSlots(GameSceneUI& host, const std::shared_ptr<engine::Node>& bottomUI)
    : host_(host) {
  for (int i = 1; i <= 4; ++i) {
    Slot& s = slots_[static_cast<size_t>(i - 1)];
    const std::string n = std::to_string(i);
    // A node that isn't found, or a number that isn't a Label, leaves a null pointer here, which
    // the later uses test for.
    s.boosterNode = UILoader::seekNodeByName(bottomUI, "Booster" + n);
    s.boosterNum =
        std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(bottomUI, "Num" + n));
    s.bg = UILoader::seekNodeByName(bottomUI, "Bg" + n);
    s.lock = UILoader::seekNodeByName(bottomUI, "Lock" + n);
  }
}

// Can run again to bring the slots up to date: each old button is removed before a new one is
// made. The host must already be owned by a shared_ptr, because shared_from_this() is called on
// it, so this can't be called from the host's constructor.
void BoosterSlots::initBoosters() {
  const GameLogic& logic = host_.logic();
  for (int i = 1; i <= 4; ++i) {
    Slot& s = slots_[static_cast<size_t>(i - 1)];
    // A slot beyond the end of the level's table gets an empty name, finds no record and is shown
    // locked.
    s.name = static_cast<size_t>(i - 1) < logic.boosterTable.size()
                 ? logic.boosterTable[static_cast<size_t>(i - 1)]
                 : std::string();
    const BoosterRecord* record = s.name.empty() ? nullptr : config().findBooster(s.name);
    // The level must be past UnlockLevel: with 10, the slot opens from level 11 on, unless the
    // config or the player record opens it earlier. An open slot is sure to have a record, which
    // the button creation below relies on.
    s.open = record && (config().SHOW_ALL_BOOSTER || logic.level > record->UnlockLevel ||
                        (gUser && gUser->fieldText(s.name + "Unlocked") == "true"));
    if (s.button) s.button->removeFromParent();
    s.button.reset();
    if (!s.open) {
      if (s.lock) s.lock->setVisible(true);
      if (s.boosterNum) s.boosterNum->setVisible(false);
      if (s.bg) s.bg->setVisible(false);
      continue;
    }
    s.button = engine::Button::create(record->Icon, record->Icon, record->Icon, true);
    s.button->setTag(kButtonTagBase + i);
    s.button->setScale(kButtonScale);
    const std::string name = s.name;
    GameSceneUI* hostPtr = &host_;
    // The weak pointer guards the raw host pointer, so a click after the host is gone does
    // nothing. A shared pointer here would let the button keep its own host alive. The name is
    // captured as a copy, independent of later changes to the slot.
    std::weak_ptr<engine::Node> weak = host_.shared_from_this();
    Action::onClick(*s.button, [weak, hostPtr, name] {
      if (weak.lock()) hostPtr->boosterSlots().boosterClicked(name);
    });
    if (s.boosterNode) s.boosterNode->addChild(s.button);
    if (s.lock) s.lock->setVisible(false);
    if (s.bg) s.bg->setVisible(true);
    if (s.boosterNum) {
      s.boosterNum->setVisible(true);
      s.boosterNum->setString(std::to_string(stored(s.name)));
    }
  }
}

std::optional<int> BoosterSlots::getBoosterPos(const std::string& name) const {
  // The first match wins if a name stands in two slots.
  for (int i = 1; i <= 4; ++i) {
    if (slots_[static_cast<size_t>(i - 1)].name == name) return i;
  }
  return std::nullopt;
}

void BoosterSlots::setBoosterNum(const std::string& name) {
  const auto pos = getBoosterPos(name);
  if (!pos) return;
  const Slot& s = slots_[static_cast<size_t>(*pos - 1)];
  if (s.boosterNum) s.boosterNum->setString(std::to_string(stored(name)));
}

void BoosterSlots::setTouch(bool enabled) {
  for (Slot& s : slots_) {
    // Locked slots have no button and are skipped.
    if (s.button) s.button->setEnabled(enabled);
  }
}

void BoosterSlots::setSlotTouch(int slot, bool enabled) {
  if (slot < 1 || slot > 4) return;
  if (auto& b = slots_[static_cast<size_t>(slot - 1)].button) b->setEnabled(enabled);
}

bool BoosterSlots::hasButton(int slot) const {
  return slot >= 1 && slot <= 4 && slots_[static_cast<size_t>(slot - 1)].button != nullptr;
}

engine::Vec2 BoosterSlots::position(int slot) const {
  if (slot < 1 || slot > 4) return {};
  const Slot& s = slots_[static_cast<size_t>(slot - 1)];
  return s.boosterNode ? changePointToWorldPoint(*s.boosterNode) : engine::Vec2{};
}

// The count is kept as text. Empty, non-numeric or out-of-range text leaves the value at 0, while
// \"12x\" reads as 12. Without a player record the count is 0, so a press leads to the shop.
int BoosterSlots::stored(const std::string& name) const {
  if (!gUser) return 0;
  const std::string text = gUser->fieldText(name);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void BoosterSlots::changeStored(const std::string& name, int delta) {
  if (!gUser) return;
  // Saved before the label is refreshed, because setBoosterNum() reads the count back from the
  // record. There is no lower limit here; boosterClicked() takes one away only after it has found
  // a count above 0.
  gUser->saveInt(name, stored(name) + delta);
  setBoosterNum(name);
}

bool BoosterSlots::isFreeUse(const std::string& name) const {
  const BoosterRecord* record = config().findBooster(name);
  // Free use belongs to the first level after UnlockLevel: with 10, that is level 11 and no other.
  if (!record || host_.logic().level != record->UnlockLevel + 1) return false;
  // These two can be taken back and pressed again, so their free use also ends once
  // teachBoosterUsed is set.
  if (name == "ColorBall" || name == "DragonEgg") return !host_.logic().teachBoosterUsed;
  return true;
}

void BoosterSlots::endTeaching() {
  host_.gameScene().endTeachingByPress(true);
}

void BoosterSlots::shopFallBack(const std::string& name) {
  endTeaching();
  // Going to the shop ends the free use of ColorBall and DragonEgg in this level.
  host_.logic().teachBoosterUsed = true;
  host_.showBuyMultiBoosterDlg(name);
}

// ColorBall and DragonEgg are toggles that change the ready bubble, and a second press takes them
// back. GuideLine and ThreeBall stay on once used, and further presses do nothing.
void BoosterSlots::boosterClicked(const std::string& name) {
  GameLogic& g = host_.logic();
  // A skill on its way into the ready bubble would be overwritten by a booster's change.
  if (g.bubbleShot || g.changingBubble || g.changingSkillBubble) return;
  const int count = stored(name);
  if (name == "ColorBall" || name == "DragonEgg") {
    const bool colour = name == "ColorBall";
    // References, so the shared code below writes straight to the flags of the booster that was
    // pressed.
    bool& used = colour ? g.colorBallUsed : g.dragonEggUsed;
    bool& free = colour ? colorBallFree_ : dragonEggFree_;
    if (used) {
      used = false;
      if (g.readyBubble) g.readyBubble->setStandardBubbleImg();
      g.updateGuideLinePoints();
      // Gives back only what was paid: a count of 3 goes to 2 on the press and to 3 on the second
      // press, while a free use leaves it at 3 both times.
      if (!free) changeStored(name, 1);
      free = false;
      return;
    }
    // Tested before isFreeUse(), so even a free use needs a stored count of at least 1.
    if (count <= 0) {
      shopFallBack(name);
      return;
    }
    // Nothing has been marked or paid yet, so a press that can't change the bubble costs nothing.
    if (!g.readyBubble || !g.bubbleSwitchable()) return;
    if (!colour) endTeaching();
    used = true;
    // Remembered until the second press, which must know whether this use was paid; asking again
    // then could give a different answer.
    free = isFreeUse(name);
    if (colour) {
      g.setColorBubble();
      PlayEffect(Res::BubbleChangeEffect);
    } else {
      g.readyBubble->setDragonBubble();
    }
    if (!free) changeStored(name, -1);
    if (colour) endTeaching();
    return;
  }
  if (name == "GuideLine" || name == "ThreeBall") {
    const bool line = name == "GuideLine";
    bool& used = line ? g.guideLineUsed : g.threeBallUsed;
    // Returns before the count is looked at, so a repeated press neither pays twice nor opens the
    // shop.
    if (used) return;
    if (count <= 0) {
      shopFallBack(name);
      return;
    }
    if (line) endTeaching();
    used = true;
    if (!isFreeUse(name)) changeStored(name, -1);
    if (line) {
      g.setSuperGuideLine();
    } else {
      g.changeToThreeBallSwitchMode();
      host_.showThreeBallSlots();
      endTeaching();
    }
    return;
  }
  // Reached by names without a branch above; nothing has been spent or changed.
  Log::w("booster %s has no press in a level", name.c_str());
}
