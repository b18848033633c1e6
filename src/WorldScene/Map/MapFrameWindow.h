#pragma once

#include <vector>

// Which of the map's pictures are held: the frame under the bottom edge of the screen and
// the frames around it. Plain bookkeeping, so the window rules can be checked without
// pictures; the map node loads and frees what a move asks for.
class MapFrameWindow final {
 public:
  struct Geometry {
    int frames = 14;
    int firstHeight = 620;
    int height = 720;
    int around = 2;  // frames held on each side of the current one
  };

  explicit MapFrameWindow(Geometry geometry);

  // The frame holding the map point at the bottom of the screen for a node position y (0 or
  // below): a border belongs to the lower frame. Clamped to 1..frames.
  int frameFor(double nodeY) const;
  // The centre of frame id in map coordinates.
  double centreY(int id) const;
  double centreX() const { return 360; }

  struct Move {
    std::vector<int> load;  // newly present: their pictures are to be loaded
    std::vector<int> free;  // no longer present: their pictures are to be freed
  };
  // Makes the frames around the one at nodeY present and frees every other. A move of one
  // frame asks for the one frame coming in and frees the one three away on the other side;
  // a longer jump asks for every absent frame of the new window at once.
  Move moveTo(double nodeY);

  bool present(int id) const;
  int current() const { return current_; }
  int presentCount() const;
  const Geometry& geometry() const { return geometry_; }

 private:
  Geometry geometry_;
  int current_ = 1;
  std::vector<bool> present_;  // index 1..frames
};
