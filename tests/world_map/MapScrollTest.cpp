#include <gtest/gtest.h>

#include <vector>

#include "WorldScene/Map/MapFrameWindow.h"
#include "WorldScene/Map/MapScroll.h"

namespace {

TEST(MapFrameWindow, FrameOfAPositionAndFrameCentres) {
  const MapFrameWindow w({});
  const std::vector<std::pair<double, int>> cases = {
      {0, 1}, {-620, 1}, {-621, 2}, {-1340, 2}, {-1341, 3}, {-7520, 11}, {-99999, 14}, {50, 1}};
  for (const auto& [y, id] : cases) EXPECT_EQ(w.frameFor(y), id) << y;
  EXPECT_EQ(w.centreY(1), 310);
  EXPECT_EQ(w.centreY(2), 980);
  EXPECT_EQ(w.centreY(14), 9620);
}

TEST(MapFrameWindow, HoldsFiveFramesAndMovesOneFrameAtATime) {
  MapFrameWindow w({});
  MapFrameWindow::Move m = w.moveTo(0);  // a first start: nothing below frame 1
  EXPECT_EQ(m.load, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(m.free.empty());

  m = w.moveTo(-621 - 720 * 2);  // frame 4: asks for 6 (and 5 on the way), frees 1
  EXPECT_EQ(m.load, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(m.free, (std::vector<int>{1}));
  m = w.moveTo(-621 - 720 * 3);  // up one: frame c + 3 comes, c - 2 goes
  EXPECT_EQ(m.load, (std::vector<int>{7}));
  EXPECT_EQ(m.free, (std::vector<int>{2}));
  m = w.moveTo(-621 - 720 * 2);  // and back
  EXPECT_EQ(m.load, (std::vector<int>{2}));
  EXPECT_EQ(m.free, (std::vector<int>{7}));

  for (double y = 0; y > -9000; y -= 37) {
    w.moveTo(y);
    EXPECT_LE(w.presentCount(), 5) << y;
    for (int id = w.current() - 2; id <= w.current() + 2; ++id) {
      if (id >= 1 && id <= 14) {
        EXPECT_TRUE(w.present(id)) << y << " frame " << id;
      }
    }
  }
  m = w.moveTo(0);  // a jump over many frames asks for the whole new window at once
  EXPECT_EQ(m.load, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(w.presentCount(), 3);
}

TEST(MapScroll, DragStopsAtTheMapsEdges) {
  MapBounds b;                                   // 720 x 1280 visible, no border cut
  EXPECT_EQ(clampDrag({0, 100}, b).y, 0);        // bottom edge at the bottom
  EXPECT_EQ(clampDrag({0, -9000}, b).y, -7520);  // top edge at the top
  EXPECT_EQ(clampDrag({40, -100}, b).x, 0);
  b.visibleOrigin = {0, 100};
  b.visibleSize = {720, 1080};
  EXPECT_EQ(clampDrag({0, 300}, b).y, 100);
  EXPECT_EQ(clampDrag({0, -9000}, b).y, 100 - 8800 + 1080);
}

TEST(MapScroll, GlideSlowsByTwoAFrameAndStops) {
  struct Case {
    float displacement;
    float speed;
    std::vector<float> moves;
  };
  const Case cases[] = {
      {300, releaseSpeed(300, 0.25), {10, 8, 6, 4, 2}},  // 300 px in 0.25 s: 12 a frame
      {100, 7, {5, 3, 1, -1}},                           // crosses 0 by 1, then stops
      {-100, -7, {-5, -3, -1, 1}},
      {0, 0, {}},     // a tap glides nowhere
      {100, -5, {}},  // a speed against the release stops
  };
  for (const Case& c : cases) {
    std::vector<float> moves;
    float speed = c.speed;
    for (int frame = 0; frame < 20; ++frame) {
      speed = glideSpeedStep(c.displacement, speed);
      if (speed == 0) break;
      moves.push_back(speed);
    }
    EXPECT_EQ(moves, c.moves) << c.displacement << " " << c.speed;
  }
  EXPECT_EQ(releaseSpeed(300, 0), 0);
}

TEST(MapScroll, TwentyPointsInEitherAxisMakeADrag) {
  EXPECT_FALSE(isDrag({100, 100}, {119, 119}));
  EXPECT_TRUE(isDrag({100, 100}, {120, 100}));
  EXPECT_TRUE(isDrag({100, 100}, {100, 80}));
}

}  // namespace
