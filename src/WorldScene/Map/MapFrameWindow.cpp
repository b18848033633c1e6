/*
 * Tracks which map frames should be held: moveTo turns a node position into a frame, updates
 * present_ and returns the differences.
 */
#include "WorldScene/Map/MapFrameWindow.h"

#include <algorithm>
#include <cmath>

// One extra slot lets ids from 1 index directly.
MapFrameWindow::MapFrameWindow(Geometry geometry)
    : geometry_(geometry), present_(static_cast<size_t>(geometry.frames) + 1, false) {}

// With the default sizes, -620 gives frame 1, -621 frame 2, and -1340 still frame 2.
int MapFrameWindow::frameFor(double nodeY) const {
  const double above = std::abs(nodeY) - geometry_.firstHeight;
  const int id = static_cast<int>(std::ceil(above / geometry_.height)) + 1;
  return std::clamp(id, 1, geometry_.frames);
}

// Frame 2 by default: 620 + 720 - 360 = 980.
double MapFrameWindow::centreY(int id) const {
  if (id <= 1) return geometry_.firstHeight / 2.0;
  return geometry_.firstHeight + (id - 1) * static_cast<double>(geometry_.height) -
         geometry_.height / 2.0;
}

MapFrameWindow::Move MapFrameWindow::moveTo(double nodeY) {
  current_ = frameFor(nodeY);
  Move move;
  // Frames whose state stays the same appear in neither list.
  for (int id = 1; id <= geometry_.frames; ++id) {
    const bool wanted = std::abs(id - current_) <= geometry_.around;
    if (wanted && !present_[static_cast<size_t>(id)]) {
      present_[static_cast<size_t>(id)] = true;
      move.load.push_back(id);
    } else if (!wanted && present_[static_cast<size_t>(id)]) {
      present_[static_cast<size_t>(id)] = false;
      move.free.push_back(id);
    }
  }
  return move;
}

bool MapFrameWindow::present(int id) const {
  return id >= 1 && id <= geometry_.frames && present_[static_cast<size_t>(id)];
}

int MapFrameWindow::presentCount() const {
  return static_cast<int>(std::count(present_.begin(), present_.end(), true));
}
