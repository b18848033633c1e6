/*
 * Sets the design resolution on the director and copies the visible size it then reports into the
 * shared globals. AdaptFixHeightScreen() reads that size, so the mode has to be set before nodes
 * are shifted.
 */
#include "Common/scenes/ScreenMode.h"

#include "Common/run/Globals.h"
#include "Conf/DesignSize.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace {}  // namespace

// The runner always has a screen (a window or the off-screen surface), so there is no
// view to create here.
void SwitchToNoBorderMode() {
  gDirector->setDesignResolution(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);
  gVisibleSize = gDirector->getVisibleSize();
}

void SwitchToFixedHeightMode() {
  gDirector->setDesignResolution(kDesignWidth, kDesignHeight,
                                 engine::ResolutionPolicy::FixedHeight);
  // Read after the resolution is set, because the lines below derive from it: a visible width of
  // 800 gives an offset of 40.
  gVisibleSize = gDirector->getVisibleSize();
  gVisibleOffsetX = (gVisibleSize.width - kDesignWidth) / 2;
  gWidthRate = gVisibleSize.width / kDesignWidth;
  gUpDlgPos = {kDesignWidth / 2, kDesignHeight * 1.5f};
  gLeftDlgPos = {-kDesignWidth / 2, gVisibleSize.height / 2};
  gGameRectSize = {kDesignWidth, kDesignHeight};
}

engine::Vec2 changePointToWorldPoint(const engine::Node& node) {
  return node.convertToWorldSpace({0, 0});
}

void AdaptFixHeightScreen(engine::Node& node) {
  // Relative to the current x, so a second call shifts the node again.
  node.setPositionX(node.getPositionX() + (gVisibleSize.width - kDesignWidth) / 2);
}

void AdaptNoBorderBottomPos(engine::Node& node) {
  node.setPositionY(node.getPositionY() + gVisibleOrigin.y);
}
