#pragma once

#include <string>

#include "Conf/Config.h"
#include "engine/base/Geometry.h"

// What the teaching of a level asks of the level's HUD and layer. The level screen
// implements it; tests record it.
namespace teach {

// Which way the pointing arrow bobs: 30 units that way in 0.4 s and back, for ever.
enum class ArrowBob { Left, Right, Up, Down };

struct ArrowPlacement {
  std::string frame;   // sprite frame of the arrow
  engine::Vec2 pos;    // level layer, z 1000
  float rotation = 0;  // degrees, clockwise
  ArrowBob bob = ArrowBob::Down;
  bool visible = true;
};

class TeachView {
 public:
  virtual ~TeachView() = default;
  // Dim mask, one dialog counted, the picture dialog; its OK calls continueTeach.
  virtual void showGraphTeachDlg(const GraphTeachRecord& record) = 0;
  // Transparent mask and the text panel.
  virtual void showTextTeachDlg(const TextTeachRecord& record) = 0;
  virtual void hideTextTeachDlg() = 0;
  virtual void showTeachHand() = 0;
  virtual void hideTeachHand() = 0;
  virtual void removeBlackMask() = 0;
  virtual void showWatchVideoDlg() = 0;
  // A new arrow sprite replaces the last one.
  virtual void showArrow(const ArrowPlacement& arrow) = 0;
  virtual void hideArrow() = 0;

  // Screen positions of the HUD's buttons.
  virtual engine::Vec2 skillButtonPos(int index) const = 0;  // 1..4
  virtual engine::Vec2 boosterSlotPos(int slot) const = 0;   // 1..4
  virtual bool boosterSlotHasButton(int slot) const = 0;
  // One booster slot's button alone, whatever its group says.
  virtual void setBoosterSlotTouch(int slot, bool enabled) = 0;
};

}  // namespace teach
