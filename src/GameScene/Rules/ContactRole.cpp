/*
 * Maps a physics tag to its role by tests in a fixed order, the first match deciding, so the wall
 * tag wins over the others.
 */
#include "GameScene/Rules/ContactRole.h"

#include "GameScene/GameConfig.h"

namespace board {

ContactRole contactRole(int tag, int wallTag) {
  if (tag == wallTag) return ContactRole::Wall;
  if (tag == GameConfig::DROP_BUBBLE_TAG) return ContactRole::Ball;
  if (tag > GameConfig::ABSTUCT_TAG && tag <= GameConfig::ABSTUCT_TAG + 6) {
    return ContactRole::Peg;
  }
  if (tag > GameConfig::BUCKET_TAG) return ContactRole::Slot;
  return ContactRole::None;
}

}  // namespace board
