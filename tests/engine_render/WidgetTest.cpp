/*
 * Drives buttons and a scroll view with simulated touches and checks the events they report, their
 * state and their pixels. Touches go straight into the director's event dispatcher, and step()
 * advances the frames between them, which matters for redrawing, gliding and timed scrolling.
 * Widgets collects button events in one vector, in order of arrival. ScrollList builds on it with
 * a button inside a scrolling list, so that both compete for the same finger.
 */
#include "HeadlessFixture.h"
#include "engine/core/EventListenerTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace engine::testing {
namespace {

// Buttons of 100x60 points made from generated pictures.
class Widgets : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    // Each look has its own solid colour, so one pixel at the button's centre tells which is
    // showing. The names match those makeButton() passes, so no picture files are needed.
    textures->addPixels("normal.png", makeSolidImage(100, 60, {0, 0, 255, 255}));
    textures->addPixels("pressed.png", makeSolidImage(100, 60, {0, 255, 0, 255}));
    textures->addPixels("disabled.png", makeSolidImage(100, 60, {90, 90, 90, 255}));
  }
  // The position is in the parent's coordinates. Buttons made here all report into the shared
  // events vector, so a test that starts a second gesture clears it or expects the earlier entries
  // too.
  std::shared_ptr<Button> makeButton(Node& parent, Vec2 at) {
    auto b = Button::create("normal.png", "pressed.png", "disabled.png");
    b->setPosition(at);
    b->addTouchEventListener([this](Button&, TouchEventType t) { events.push_back(t); });
    parent.addChild(b);
    return b;
  }
  EventDispatcher& input() { return director().eventDispatcher(); }
  // A finger moved over several frames, as the runner delivers it.
  void dragTo(Vec2 from, Vec2 to, int frames) {
    // Starts at 1 because the caller has already touched down at `from`, and the last step lands
    // exactly on `to`. From y 300 to 420 in 4 frames the finger visits 330, 360, 390 and 420.
    for (int i = 1; i <= frames; ++i) {
      input().touchMoved(from + (to - from) * (static_cast<float>(i) / frames));
      step();
    }
  }
  std::vector<TouchEventType> events;
};

using T = TouchEventType;

TEST_F(Widgets, ButtonPressAndReleaseInsideFireEnded) {
  auto b = makeButton(*scene, {360, 640});
  step();
  input().touchBegan({370, 650});
  step();
  EXPECT_TRUE(b->isHighlighted());
  EXPECT_TRUE(near(at(frame(), 360, 640), {0, 255, 0, 255})) << "pressed look while held";
  input().touchMoved({372, 652});
  input().touchEnded({372, 652});
  step();
  EXPECT_FALSE(b->isHighlighted());
  EXPECT_TRUE(near(at(frame(), 360, 640), {0, 0, 255, 255}));
  EXPECT_EQ(events, (std::vector<T>{T::Began, T::Moved, T::Ended}));
}

TEST_F(Widgets, ButtonReleasedOutsideIsCanceledNotEnded) {
  auto b = makeButton(*scene, {360, 640});
  step();
  input().touchBegan({360, 640});
  // The button spans 310 to 410 across, so x = 600 is well outside. Moves are still reported
  // there, because the button keeps the touch it claimed, and the release position alone decides
  // between Ended and Canceled.
  input().touchMoved({600, 640});
  EXPECT_FALSE(b->isHighlighted()) << "the pressed look follows the finger";
  input().touchMoved({365, 640});
  EXPECT_TRUE(b->isHighlighted());
  input().touchMoved({600, 640});
  input().touchEnded({600, 640});
  EXPECT_EQ(events, (std::vector<T>{T::Began, T::Moved, T::Moved, T::Moved, T::Canceled}));
  events.clear();
  input().touchBegan({360, 640});
  input().touchCancelled({360, 640});
  EXPECT_EQ(events, (std::vector<T>{T::Began, T::Canceled}));
}

TEST_F(Widgets, ButtonSwallowsButADisabledOneLetsTouchesThrough) {
  auto b = makeButton(*scene, {360, 640});
  int behind = 0;
  auto listener = EventListenerTouch::create();
  listener->onTouchBegan = [&](const Touch&) {
    ++behind;
    return true;
  };
  listener->onTouchEnded = [](const Touch&) {};
  // This listener claims every touch that reaches it, so `behind` counts exactly the touches the
  // button did not swallow.
  input().addListenerWithFixedPriority(listener, 1);
  step();
  input().touchBegan({360, 640});
  input().touchEnded({360, 640});
  EXPECT_EQ(behind, 0);

  b->setEnabled(false);
  step();
  EXPECT_TRUE(near(at(frame(), 360, 640), {90, 90, 90, 255}));
  input().touchBegan({360, 640});
  input().touchEnded({360, 640});
  EXPECT_EQ(behind, 1);
  // Still just the two events of the first tap: the disabled button reported nothing for the
  // second.
  EXPECT_EQ(events, (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(Widgets, ButtonMayRemoveItselfFromItsOwnCallback) {
  auto b = makeButton(*scene, {360, 640});
  b->addTouchEventListener([](Button& self, TouchEventType t) {
    if (t == T::Ended) self.removeFromParent();
  });
  std::weak_ptr<Button> weak = b;
  // Drops the test's own reference, so the callback's removeFromParent() gives up the scene's
  // ownership while the button is still handling the touch. The weak pointer then shows whether
  // something kept the button alive afterwards.
  b.reset();
  step();
  input().touchBegan({360, 640});
  input().touchEnded({360, 640});
  step();
  EXPECT_TRUE(weak.expired());
}

// A vertical list of 400x400 points at (100, 100) over 1200 points of content, the top
// showing, with a button near the top of the view.
class ScrollList : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    view = ScrollView::create({400, 400});
    view->setPosition(100, 100);
    view->setInnerContainerSize({400, 1200});
    view->addEventListener(
        [this](ScrollView&, ScrollView::EventType e) { scrollEvents.push_back(e); });
    scene->addChild(view);
    // Container y is -800 with the top showing; the button sits 100 below the view's top.
    button = makeButton(*view->getInnerContainer(), {200, 1100});
    step();
  }
  // Ranges from -800 (400 - 1200, top showing) to 0 (bottom showing), apart from the rubber band.
  // A finger moving up raises it.
  float containerY() const { return view->getInnerContainerPosition().y; }
  bool saw(ScrollView::EventType e) const {
    return std::find(scrollEvents.begin(), scrollEvents.end(), e) != scrollEvents.end();
  }
  std::shared_ptr<ScrollView> view;
  std::shared_ptr<Button> button;
  std::vector<ScrollView::EventType> scrollEvents;
};

TEST_F(ScrollList, ATapThatDidNotMoveReachesTheButton) {
  ASSERT_FLOAT_EQ(containerY(), -800);
  // The button's centre in the scene is 100 + 200 = 300 across and 100 - 800 + 1100 = 400 up.
  input().touchBegan({300, 400});
  step();
  input().touchMoved({303, 404});  // a shaky finger, under the threshold
  step();
  input().touchEnded({303, 404});
  step(30);
  EXPECT_EQ(events, (std::vector<T>{T::Began, T::Moved, T::Ended}));
  EXPECT_FLOAT_EQ(containerY(), -800);
}

TEST_F(ScrollList, ADragFromTheButtonScrollsAndCancelsTheButton) {
  input().touchBegan({300, 400});
  step();
  // The finger rises 150 points, so the content goes from -800 to -650. Once this counts as a
  // scroll, the button must end with Canceled, or letting go would also press it.
  dragTo({300, 400}, {300, 550}, 10);
  EXPECT_TRUE(view->isDragging());
  EXPECT_NEAR(containerY(), -650, 0.5) << "the content follows the finger";
  EXPECT_FALSE(button->isHighlighted());
  input().touchEnded({300, 550});
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), T::Began);
  EXPECT_EQ(events.back(), T::Canceled);
  EXPECT_EQ(std::count(events.begin(), events.end(), T::Ended), 0);
  EXPECT_TRUE(saw(ScrollView::EventType::ScrollingBegan));
}

TEST_F(ScrollList, ReleasedMidDragItGlidesOnThenComesToRest) {
  // Starts below the button, which spans 370 to 430 up, so this gesture belongs to the list alone.
  input().touchBegan({300, 300});
  step();
  dragTo({300, 300}, {300, 420}, 4);  // fast: 30 points a frame
  input().touchEnded({300, 420});
  float atRelease = containerY();
  step(10);
  // The drag itself accounts for 120 points up to the release; only movement after it is measured
  // here.
  EXPECT_GT(containerY(), atRelease + 20) << "inertia carries it on";
  step(300);
  EXPECT_FALSE(view->isScrolling());
  EXPECT_TRUE(saw(ScrollView::EventType::ScrollingEnded));
  EXPECT_LE(containerY(), 0);
}

TEST_F(ScrollList, PastTheTopItBouncesBackOrWithoutBounceStopsAtTheEdge) {
  // Dragging down while the top shows pulls the content past its edge.
  input().touchBegan({300, 300});
  step();
  dragTo({300, 300}, {300, 200}, 10);
  EXPECT_LT(containerY(), -800) << "rubber band past the edge";
  EXPECT_GT(containerY(), -900) << "at half the finger's speed";
  step(20);  // hold still so no glide starts
  input().touchEnded({300, 200});
  step(60);
  EXPECT_FLOAT_EQ(containerY(), -800);
  EXPECT_TRUE(saw(ScrollView::EventType::BounceTop));

  view->setBounceEnabled(false);
  input().touchBegan({300, 300});
  step();
  dragTo({300, 300}, {300, 200}, 10);
  // With bounce off, the same drag leaves the container at its limit at once instead of pulling it
  // to about -850.
  EXPECT_FLOAT_EQ(containerY(), -800);
  input().touchEnded({300, 200});
}

TEST_F(ScrollList, ScrollToTakesItsTimeAndReportsTheEnd) {
  view->scrollToBottom(0.5f);
  // The two step counts bracket the half second asked for: after 15 frames the scroll is under
  // way, after 31 it has arrived. They depend on the length of a frame and must change with it.
  step(15);
  EXPECT_GT(containerY(), -800);
  EXPECT_LT(containerY(), 0);
  EXPECT_FALSE(saw(ScrollView::EventType::AutoscrollEnded));
  step(16);
  EXPECT_FLOAT_EQ(containerY(), 0);
  EXPECT_TRUE(saw(ScrollView::EventType::AutoscrollEnded));
  EXPECT_TRUE(saw(ScrollView::EventType::ScrollToBottom));
  // A time of 0 jumps at once, so no step() is needed before reading the position. Half of the 800
  // points of travel gives -400.
  view->scrollToPercentVertical(50, 0);
  EXPECT_FLOAT_EQ(containerY(), -400);
}

TEST_F(ScrollList, ContentClippedAwayTakesNoTouches) {
  // Scrolled to the bottom, the button lies above the view, where nothing is drawn.
  view->scrollToBottom(0);
  step();
  // With the container at 0 the button's centre is at 100 + 0 + 1100 = 1200, far above the view's
  // top edge at 500. Both the touch and the drawing have to respect that edge.
  Vec2 p = button->convertToWorldSpaceAR({0, 0});
  ASSERT_GT(p.y, 500);
  input().touchBegan(p);
  input().touchEnded(p);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(near(at(frame(), p.x, p.y), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
