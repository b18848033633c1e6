#pragma once

#include <functional>
#include <string>

#include "Conf/Config.h"
#include "GameScene/Teach/InputGating.h"
#include "GameScene/Teach/TeachView.h"
#include "engine/base/Geometry.h"

namespace engine {
class Random;
}

// The teaching of a level: a picture teaching, a text teaching, or both in turn, and the
// skill and booster teachings that leave one button alone working. A small state machine
// over the level's GraphTeach and TextTeach records; the inputs it switches are the six
// groups of InputGates.
namespace teach {

// The level-state fields the teaching keeps: GameLogic's own, bound by reference so the
// state exists once.
struct TeachFlags {
  bool& statusShowGameGoal;  // the goal banner shows
  bool& teaching;            // a teaching runs: the screen fires no shot
  bool& teachText;           // a text teaching waits for its closing tap
};

struct TeachContext {
  int level = 1;
  const ConfigTable* config = &Config;
  bool android = false;
  int userLevel = 1;  // the player's highest open level
  std::function<bool()> videoAvailable;
  engine::Random* random = nullptr;  // the level's random source (the video offer's draw)
  // Level-layer centre of a board cell (the arrow of level 6).
  std::function<engine::Vec2(int row, int col)> bubblePos;
  float visibleOffsetX = 0;
  bool* isRetry = nullptr;  // IsRetry of the player record, cleared by doTeach
};

enum class TeachPhase { WaitingForBanner, Picture, Text, Playing };

class LevelTeaching final {
 public:
  LevelTeaching(TeachFlags flags, InputGates& gates, TeachView& view, TeachContext context);

  // The goal banner has ended: the level's teaching, or now and then the video offer.
  void doTeach();
  // The level's text teaching with an optional arrow; direction "left", "right", "up" or
  // "down". Nothing without a TextTeach record.
  void doTextTeach(bool showArrow, engine::Vec2 position, const std::string& direction);
  // The OK of the picture dialog.
  void continueTeach();
  // Ends a teaching and gives every input back. Callers clear teachText themselves.
  void processTeach();
  // A skill button became charged: on levels 5, 8, 14 and 16 the first one in the level
  // points the player at it.
  void onSkillCharged(int button);

  TeachPhase phase() const;

 private:
  const GraphTeachRecord* graphRecord() const;
  const TextTeachRecord* textRecord() const;
  void maybeOfferVideo();

  TeachFlags flags_;
  InputGates& gates_;
  TeachView& view_;
  TeachContext context_;
  bool skillTeachShown_ = false;
};

// The arrow's look for a direction of doTextTeach.
ArrowPlacement arrowFor(const std::string& frame, engine::Vec2 position,
                        const std::string& direction);

}  // namespace teach
