/*
 * Shows the aiming line with a fixed stock of sprites that are moved about, not made and
 * destroyed. The constructor fills a queue for each kind and colour, select chooses the active
 * one, lay spreads it along a path, and march then shifts it a step per call, reusing the front
 * dot as a new one at the launcher. The other calls touch only the active pool, so hide has to
 * come before select, or the old pool's dots stay where they are.
 */
#include "GameScene/Board/AimDots.h"

#include <string>
#include <utility>

#include "GameScene/GameConfig.h"
#include "engine/nodes/Sprite.h"

namespace {

// A new dot leaves the launcher every GUIDE_LINE_GAP of marching.
constexpr int kFramesPerDot =
    static_cast<int>(GameConfig::GUIDE_LINE_GAP / GameConfig::GUIDE_LINE_POINT_SHOOT_SPEED);

// Colour 3 of "line" gives "line_3.png"; colour 0 gives the bare stem, as "line_wucai.png".
std::string dotPicture(const char* stem, int colour) {
  return colour > 0 ? std::string(stem) + "_" + std::to_string(colour) + ".png"
                    : std::string(stem) + ".png";
}

}  // namespace

AimDots::AimDots(engine::Node& layer, engine::Vec2 readyPos) {
  for (int c = 1; c <= kColours; ++c) {
    normal_[static_cast<size_t>(c - 1)] = makePool(layer, "line", c, readyPos);
    long_[static_cast<size_t>(c - 1)] = makePool(layer, "line_other", c, readyPos);
  }
  rainbow_ = makePool(layer, "line_wucai", 0, readyPos);
}

AimDots::~AimDots() {
  auto drop = [](Queue& q) {
    // The sprites are children of the layer, so emptying the queues alone would not take them off
    // it.
    for (auto& dot : q) dot.sprite->removeFromParent();
  };
  for (auto& q : normal_) drop(q);
  for (auto& q : long_) drop(q);
  drop(rainbow_);
}

AimDots::Queue AimDots::makePool(engine::Node& layer, const char* stem, int colour,
                                 engine::Vec2 readyPos) {
  Queue q;
  for (int i = 0; i < GameConfig::GuidelinePointNum; ++i) {
    Dot dot;
    dot.sprite = engine::Sprite::createWithSpriteFrameName(dotPicture(stem, colour));
    dot.sprite->setPosition(kParked);
    dot.simPos = readyPos;
    layer.addChild(dot.sprite, 0);
    q.push_back(std::move(dot));
  }
  return q;
}

void AimDots::select(Pool pool, int colour) {
  if (colour < 1 || colour > kColours) colour = 1;
  activeKind_ = pool;
  // Rainbow stores 0, which is no index; the other kinds keep 1..4, so active() can subtract 1 and
  // stay inside its arrays.
  activeColour_ = pool == Pool::Rainbow ? 0 : colour;
}

AimDots::Queue& AimDots::active() {
  return const_cast<Queue&>(std::as_const(*this).active());
}

const AimDots::Queue& AimDots::active() const {
  switch (activeKind_) {
    case Pool::Normal:
      return normal_[static_cast<size_t>(activeColour_ - 1)];
    case Pool::Long:
      return long_[static_cast<size_t>(activeColour_ - 1)];
    case Pool::Rainbow:
      break;
  }
  return rainbow_;
}

void AimDots::park(Dot& dot) {
  dot.sprite->setPosition(kParked);
  dot.used = false;
}

void AimDots::lay(const std::vector<board::AimDot>& dots) {
  Queue& q = active();
  // The cursor starts at the rear and moves toward the front; a pool that is used up
  // ends the line there.
  size_t laid = 0;
  for (const auto& d : dots) {
    if (laid >= q.size()) break;
    // In a pool of 10 the first path point goes to index 9, the next to index 8.
    Dot& dot = q[q.size() - 1 - laid];
    dot.sprite->setPosition(d.pos);
    dot.simPos = d.pos;
    dot.used = true;
    dot.brokenCount = d.brokenCount;
    ++laid;
  }
  for (size_t i = laid; i < q.size(); ++i) {
    Dot& dot = q[q.size() - 1 - i];
    if (dot.used) park(dot);
  }
}

void AimDots::hide() {
  for (auto& dot : active()) park(dot);
}

bool AimDots::march(const MarchRules& rules, int& simCount) {
  Queue& q = active();
  const float speed = static_cast<float>(GameConfig::GUIDE_LINE_POINT_SHOOT_SPEED);
  bool moved = false;
  int onceBounced = 0;
  for (size_t i = q.size(); i-- > 0;) {
    Dot& dot = q[i];
    if (!dot.used) break;
    // Every wall touched turns the sideways direction round: a dot with count 1 moves against
    // direction.x, one with count 2 along it again.
    const float dx = (dot.brokenCount % 2 == 1 ? -1.0f : 1.0f) * speed * rules.direction.x;
    engine::Vec2 next{dot.sprite->getPositionX() + dx,
                      dot.sprite->getPositionY() + speed * rules.direction.y};
    moved = true;
    if (next.y >= rules.topY + GameConfig::BubbleRadius) {
      park(dot);
      continue;
    }
    // The dot is still placed at the wall, and its raised count leads the next step back inside.
    if (next.x <= board::kLeftWall || next.x > board::kRightWall) {
      dot.sprite->setPosition(next);
      ++dot.brokenCount;
      continue;
    }
    bool vanishes = false;
    if (!rules.guideLineUsed) {
      // Counting from the launcher, the first two dots with one bounce stay and the third
      // vanishes.
      if (rules.brokenLineCount >= 1 && dot.brokenCount == 1) vanishes = ++onceBounced > 2;
      if (dot.brokenCount > 1) vanishes = true;
    }
    if (!rules.hitCell) {
      dot.sprite->setPosition(next);
    } else if (board::cellAtPoint(next, rules.topY) == *rules.hitCell || vanishes) {
      park(dot);
      // Ends the walk for this frame; dots further to the front keep their places.
      break;
    } else {
      dot.sprite->setPosition(next);
    }
  }
  if (moved) {
    ++simCount;
    // The caller keeps simCount between frames. With 40 frames a dot, counts 40 and 80 each bring
    // the front dot, parked or not, round to the rear.
    if (simCount % kFramesPerDot == 0 && !q.empty()) {
      Dot dot = std::move(q.front());
      q.pop_front();
      dot.used = true;
      dot.brokenCount = 0;
      dot.sprite->setPosition(rules.readyPos);
      q.push_back(std::move(dot));
    }
  }
  return moved;
}

std::vector<engine::Vec2> AimDots::shownDots() const {
  const Queue& q = active();
  std::vector<engine::Vec2> out;
  for (size_t i = q.size(); i-- > 0;) {
    if (q[i].used) out.push_back(q[i].sprite->getPosition());
  }
  return out;
}
