/*
 * These tests drive the shared director one fixed frame at a time and check what a whole frame
 * does to scenes, timers, actions, the clock and the screen layout. A scene change asked for
 * inside a callback waits until that callback has returned and then happens within the same tick,
 * so the tests compare what the callback saw with what holds once the frame is over. The order of
 * events is collected as strings in the fixture's log. Drawing is a separate call with a recording
 * renderer, because ticking alone draws nothing that a test could inspect.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "RecordingRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/actions/Actions.h"

using namespace engine;

namespace {

class DirectorTest : public coretest::CoreTest {
 protected:
  // The build line is logged at once, while the enter and exit lines come later from the scene's
  // callbacks, so the log shows when a scene was made as well as when it ran. The callbacks hold
  // this; that works because TearDown resets the director, and so leaves the running scene, before
  // the fixture and its log are destroyed.
  std::shared_ptr<Scene> loggedScene(const std::string& name) {
    log.push_back("build " + name);
    auto s = Scene::create(name);
    s->setOnEnterCallback([this, name] { log.push_back("enter " + name); });
    s->setOnExitCallback([this, name] { log.push_back("exit " + name); });
    return s;
  }
  std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceTakesEffectAfterTheCallbackOldExitBeforeNewEnter) {
  // The observer is told of a scene just before that scene's own enter callback runs, which is why
  // each trace line precedes its enter line in the expected log.
  director().setSceneEnterObserver([this](const std::string& n) { log.push_back("trace " + n); });
  auto title = loggedScene("MainScene");
  director().runWithScene(title);
  EXPECT_EQ(director().getRunningScene(), title);

  auto button = Node::create();
  title->addChild(button);
  std::shared_ptr<Scene> runningAfterReplace;
  // A delay of 0 means the next tick, so the single frame below both runs this callback and
  // carries out the replacement it asks for.
  button->scheduleOnce(
      [&](float) {
        director().replaceScene(loggedScene("SwitchScene"));
        // Read straight after the request, this must still be the old scene: code following
        // replaceScene in the same callback works on a scene that has not exited yet.
        runningAfterReplace = director().getRunningScene();
        log.push_back("after replace");
      },
      0, "go");
  frames(1);
  EXPECT_EQ(runningAfterReplace, title);
  EXPECT_EQ(log, (std::vector<std::string>{"build MainScene", "trace MainScene", "enter MainScene",
                                           "build SwitchScene", "after replace", "exit MainScene",
                                           "trace SwitchScene", "enter SwitchScene"}));
  EXPECT_EQ(director().getRunningScene()->getName(), "SwitchScene");
  EXPECT_FALSE(title->isRunning());
}

TEST_F(DirectorTest, SwitchSceneTimerBuildsTheTargetWhileItIsStillRunning) {
  auto sw = loggedScene("SwitchScene");
  director().runWithScene(sw);
  std::string runningWhenBuilt;
  // At 1/60 s a frame, 0.5 s takes 30 frames: after 29 about 0.483 s have passed and nothing has
  // fired, and the 30th fires the timer and switches the scene.
  sw->scheduleOnce(
      [&](float) {
        auto target = loggedScene("GameScene");
        runningWhenBuilt = director().getRunningScene()->getName();
        director().replaceScene(target);
      },
      0.5f, "switch");
  frames(29);
  EXPECT_EQ(director().getRunningScene(), sw);
  frames(1);
  EXPECT_EQ(runningWhenBuilt, "SwitchScene");
  EXPECT_EQ(director().getRunningScene()->getName(), "GameScene");
  EXPECT_EQ(log.back(), "enter GameScene");
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButDrawingAndTouchesGoOn) {
  auto scene = runScene();
  auto node = Node::create();
  scene->addChild(node);
  int ticks = 0, touches = 0;
  node->schedule([&](float) { ++ticks; }, 0, "t");
  // The move covers 60 points in one second. The 30 paused frames must add nothing, so the 30
  // frames after resume make half the move, x = 30.
  node->runAction(MoveBy::create(1, {60, 0}));
  auto listener = EventListenerTouch::create();
  // The comma expression counts the touch and then returns true to claim it. The listener has a
  // fixed priority and no node.
  listener->onTouchBegan = [&](const Touch&) { return ++touches, true; };
  director().eventDispatcher().addListenerWithFixedPriority(listener, -1);

  director().pause();
  frames(30);
  coretest::RecordingRenderer renderer;
  director().setClearColor({1, 2, 3, 255});
  director().render(renderer);
  director().eventDispatcher().touchBegan({1, 1});
  director().eventDispatcher().touchEnded({1, 1});
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(node->getPositionX(), 0);
  EXPECT_EQ(renderer.frames, 1);
  EXPECT_EQ(renderer.lastClear, (Color4B{1, 2, 3, 255}));
  EXPECT_EQ(touches, 1);

  director().resume();
  frames(30);
  EXPECT_EQ(ticks, 30);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

// 120 frames of 1/60 s add 2 s, so 1000 becomes 1002. epochSeconds cuts fractions, so steps adding
// up to even slightly less than 2 s would read 1001.
TEST_F(DirectorTest, TickMovesTheVirtualClock) {
  director().setClock(Clock::makeVirtual(1000));
  frames(120);
  EXPECT_EQ(director().clock().epochSeconds(), 1002);
  EXPECT_EQ(director().getTotalFrames(), 120u);
}

TEST_F(DirectorTest, ScreenModes) {
  struct Case {
    Size frame;
    ResolutionPolicy policy;
    Size design;
    Size visible;
    Vec2 origin;
    float scale;
    Vec2 offset;
  };
  // No border takes the larger of the two ratios and crops the rest. For 1536x2048 these are
  // 1536/720 = 2.133 and 2048/1280 = 1.6, so 2048/2.133 = 960 units of height stay visible, the
  // origin rises by (1280 - 960)/2 = 160 and the offset is -160 * 2.133 = -341.33 pixels. Fixed
  // height takes 1.6 and replaces the design width with 1536/1.6 = 960, so nothing is cropped.
  const Case cases[] = {
      {{1536, 2048},
       ResolutionPolicy::NoBorder,
       {720, 1280},
       {720, 960},
       {0, 160},
       1536 / 720.0f,
       {0, -341.333f}},
      {{1536, 2048}, ResolutionPolicy::FixedHeight, {960, 1280}, {960, 1280}, {0, 0}, 1.6f, {0, 0}},
      {{1080, 1920}, ResolutionPolicy::NoBorder, {720, 1280}, {720, 1280}, {0, 0}, 1.5f, {0, 0}},
      {{1080, 1920}, ResolutionPolicy::FixedHeight, {720, 1280}, {720, 1280}, {0, 0}, 1.5f, {0, 0}},
      // Narrower than 9:16: no-border cuts the sides; fixed height shows less than 720.
      {{1080, 2400},
       ResolutionPolicy::NoBorder,
       {720, 1280},
       {576, 1280},
       {72, 0},
       1.875f,
       {-135, 0}},
      {{1080, 2400},
       ResolutionPolicy::FixedHeight,
       {576, 1280},
       {576, 1280},
       {0, 0},
       1.875f,
       {0, 0}},
  };
  for (const auto& c : cases) {
    std::string what = std::to_string(int(c.frame.width)) + "x" +
                       std::to_string(int(c.frame.height)) +
                       (c.policy == ResolutionPolicy::NoBorder ? " no border" : " fixed height");
    director().setFrameSize(c.frame.width, c.frame.height);
    director().setDesignResolution(720, 1280, c.policy);
    const ScreenLayout& l = director().getScreenLayout();
    EXPECT_NEAR(director().getDesignSize().width, c.design.width, 1e-3) << what;
    EXPECT_NEAR(director().getDesignSize().height, c.design.height, 1e-3) << what;
    EXPECT_NEAR(director().getVisibleSize().width, c.visible.width, 1e-3) << what;
    EXPECT_NEAR(director().getVisibleSize().height, c.visible.height, 1e-3) << what;
    EXPECT_NEAR(director().getVisibleOrigin().x, c.origin.x, 1e-3) << what;
    EXPECT_NEAR(director().getVisibleOrigin().y, c.origin.y, 1e-3) << what;
    EXPECT_NEAR(l.scale, c.scale, 1e-4) << what;
    EXPECT_NEAR(l.offset.x, c.offset.x, 1e-2) << what;
    EXPECT_NEAR(l.offset.y, c.offset.y, 1e-2) << what;
    // The visible rectangle's corners land on the screen's corners.
    Vec2 low = l.designToScreen(director().getVisibleOrigin());
    EXPECT_NEAR(low.x, 0, 1e-2) << what;
    EXPECT_NEAR(low.y, 0, 1e-2) << what;
    // Screen y counts down from the top here, so {0, frame height} is the bottom left corner and
    // must map back to the visible origin, for example {0, 2048} to (0, 160) in the first case.
    Vec2 back = l.screenTopDownToDesign({0, c.frame.height});
    EXPECT_NEAR(back.x, c.origin.x, 1e-2) << what;
    EXPECT_NEAR(back.y, c.origin.y, 1e-2) << what;
  }
}

TEST_F(DirectorTest, ErrorsInEveryKindOfCallbackReachTheHookAndTheLoopGoesOn) {
  std::vector<std::string> reports;
  director().setCallbackErrorHook(
      [&](const std::string& m, const std::string& tb) { reports.push_back(m + " | " + tb); });
  auto scene = Scene::create("GameScene");
  scene->setOnEnterCallback([] { throw std::runtime_error("enter failed"); });
  director().runWithScene(scene);
  // The scene becomes the running one even though its enter callback threw.
  EXPECT_EQ(director().getRunningScene(), scene);

  auto node = Node::create();
  node->setName("hud");
  scene->addChild(node);
  int later = 0;
  // A timer that throws stays scheduled, so two frames give two reports. With one from enter and
  // one from the touch that makes four, and the touch report is the last, at index 3.
  node->schedule([](float) { throw std::logic_error("timer failed"); }, 0, "bad");
  node->schedule([&](float) { ++later; }, 0, "good");
  auto listener = EventListenerTouch::create();
  int began = 0;
  listener->onTouchBegan = [&](const Touch&) -> bool {
    // A thrown value that is not a std::exception carries no message to read, so it is reported as
    // "unknown exception".
    if (++began == 1) throw "not a std::exception";
    return true;
  };
  director().eventDispatcher().addListenerWithSceneGraphPriority(listener, *node);
  frames(2);
  director().eventDispatcher().touchBegan({5, 5});
  director().eventDispatcher().touchEnded({5, 5});
  director().eventDispatcher().touchBegan({5, 5});

  EXPECT_EQ(later, 2);
  EXPECT_EQ(began, 2);  // the touch after the failing one is handled normally
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0], "enter failed | enter callback of GameScene");
  EXPECT_EQ(reports[1], "timer failed | timer callback of 'bad' of GameScene/hud");
  EXPECT_EQ(reports[3], "unknown exception | touch began callback of GameScene/hud");
  EXPECT_EQ(director().getCallbackErrorCount(), 4);
}

TEST_F(DirectorTest, ResetLeavesTheSceneAndDropsEverything) {
  auto scene = loggedScene("MapScene");
  director().runWithScene(scene);
  int ticks = 0;
  // This timer is put straight on the director's scheduler instead of through a node, so the test
  // covers more than the timers that belong to the scene.
  director().scheduler().schedule([&](float) { ++ticks; }, {}, {});
  director().reset();
  EXPECT_EQ(log.back(), "exit MapScene");
  EXPECT_EQ(director().getRunningScene(), nullptr);
  // The director must still tick after a reset, with no scene running.
  frames(3);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
