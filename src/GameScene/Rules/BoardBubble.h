#pragma once

#include <optional>

#include "GameScene/Rules/BubbleCode.h"
#include "GameScene/Rules/BubbleType.h"

namespace board {

// What the rules need to know of one board bubble. The level's own bubble carries these
// fields under the same names, so a board view can hand the rules the bubble itself.
struct BoardBubble {
  int flag = 0;  // the flag code it was made from
  BubbleType type = BubbleType::BUBBLE;
  int color = NoColor;   // 1..4, or NoColor
  int group = 0;         // group code of a group question mark
  int lockGroup = 0;     // lock group of a chain or lock; a freed chain keeps it for its shot
  bool star = false;     // carries a star (star mode, row 1)
  bool removed = false;  // scheduled for removal: a later fill of the shot passes it by

  // The bubble a code makes, with `drawnColor` for a kind whose colour is drawn; nullopt
  // for a code that names no bubble.
  static std::optional<BoardBubble> fromCode(long long code, int drawnColor = NoColor);
};

}  // namespace board
