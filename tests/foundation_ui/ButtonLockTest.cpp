#include <memory>
#include <string>
#include <vector>

#include "Common/run/Globals.h"
#include "Common/ui/Action.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace fui {
namespace {

using engine::TouchEventType;

class ButtonLockTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      auto b = engine::Button::create("btn_green_m.png", "", "", true);
      b->setAnchorPoint({0.5f, 0.5f});
      b->setPosition(150.0f + 200 * i, 300);
      scene->addChild(b);
      buttons.push_back(b);
    }
    step();
  }

  // One phase of button `i`; its action counts clicks[i].
  void send(int i, TouchEventType type) {
    Action::buttonClick(*buttons[i], type, [this, i] { ++clicks[i]; });
  }
  void click(int i) {
    send(i, TouchEventType::Began);
    send(i, TouchEventType::Ended);
  }

  std::vector<std::shared_ptr<engine::Button>> buttons;
  int clicks[3] = {0, 0, 0};
};

TEST_F(ButtonLockTest, OnePressAtATimeTheOtherGetsNothingEvenAfterTheLockReopens) {
  send(0, TouchEventType::Began);
  send(1, TouchEventType::Began);  // a second finger on another button
  EXPECT_EQ(sound->effects, std::vector<std::string>{Res::CLICK_EFFECT});
  EXPECT_EQ(buttons[1]->getNumberOfRunningActions(), 0u);  // no bounce
  send(1, TouchEventType::Ended);
  EXPECT_EQ(clicks[1], 0);
  send(0, TouchEventType::Ended);
  EXPECT_EQ(clicks[0], 1);  // at the release, not after the bounce
  stepSeconds(1);
  ASSERT_TRUE(gButtonTouchable);
  send(1, TouchEventType::Ended);  // its late release does nothing either
  EXPECT_EQ(clicks[1], 0);
  EXPECT_TRUE(gButtonTouchable);
}

TEST_F(ButtonLockTest, TheLockReopensPointFourSecondsAfterTheRelease) {
  click(0);
  step(23);  // 0.383 s
  click(1);
  EXPECT_EQ(clicks[1], 0);
  EXPECT_FALSE(gButtonTouchable);
  step(1);  // 0.4 s
  EXPECT_TRUE(gButtonTouchable);
  click(1);
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(sound->effects.size(), 2u);  // the dropped press made no sound
}

TEST_F(ButtonLockTest, AHeldButtonKeepsEveryOtherDeadUntilItsReleaseAndFor04sAfter) {
  send(0, TouchEventType::Began);
  stepSeconds(5);
  click(1);
  EXPECT_EQ(clicks[1], 0);
  send(0, TouchEventType::Ended);
  stepSeconds(0.3);
  click(2);
  EXPECT_EQ(clicks[2], 0);
  stepSeconds(0.1);
  click(2);
  EXPECT_EQ(clicks[2], 1);
}

TEST_F(ButtonLockTest, ACancelRunsNoActionAndStillReopensTheLock) {
  send(0, TouchEventType::Began);
  send(0, TouchEventType::Canceled);
  EXPECT_EQ(clicks[0], 0);
  EXPECT_FALSE(gButtonTouchable);
  stepSeconds(0.4);
  EXPECT_TRUE(gButtonTouchable);
}

// A screen entry opens the lock at once; the re-enable still pending from the last screen
// must not open it again under the next press.
TEST_F(ButtonLockTest, AScreenEntryDropsTheReenableLeftFromTheLastScreen) {
  click(0);
  stepSeconds(0.1);
  Action::openButtonLock();
  stepSeconds(0.1);
  send(1, TouchEventType::Began);
  stepSeconds(0.5);  // past the old re-enable
  EXPECT_FALSE(gButtonTouchable);
  click(2);
  EXPECT_EQ(clicks[2], 0);
  send(1, TouchEventType::Ended);
  EXPECT_EQ(clicks[1], 1);
}

TEST_F(ButtonLockTest, BouncesEndOnTheScaleOfTheFirstTouchForGood) {
  buttons[0]->setScale(0.96f);  // breathing when first touched
  click(0);
  stepSeconds(0.15);
  EXPECT_GT(buttons[0]->getScale(), 0.96f * 1.05f);  // bouncing
  stepSeconds(0.5);
  EXPECT_FLOAT_EQ(buttons[0]->getScale(), 0.96f);
  buttons[0]->setScale(1.0f);
  send(0, TouchEventType::Began);
  send(0, TouchEventType::Canceled);
  stepSeconds(1);
  EXPECT_FLOAT_EQ(buttons[0]->getScale(), 0.96f);
}

TEST_F(ButtonLockTest, TheStaticFormLocksAndCallsWithoutBouncing) {
  auto& b = *buttons[0];
  int called = 0;
  Action::buttonClickStatic(b, TouchEventType::Began, [&] { ++called; });
  Action::buttonClickStatic(b, TouchEventType::Ended, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(b.getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(gButtonTouchable);
  EXPECT_EQ(sound->effects.size(), 1u);
}

TEST_F(ButtonLockTest, RealTouchesThroughAWiredButton) {
  int clicked = 0;
  Action::onClick(*buttons[0], [&clicked] { ++clicked; });
  tap(buttons[0]->getPosition());
  EXPECT_EQ(clicked, 1);
  // Pressed, then released off the button: a cancel.
  auto& events = gDirector->eventDispatcher();
  stepSeconds(0.5);
  events.touchBegan(buttons[0]->getPosition());
  step();
  events.touchMoved({700, 1200});
  events.touchEnded({700, 1200});
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(gButtonTouchable);
  stepSeconds(0.4);
  EXPECT_TRUE(gButtonTouchable);
}

}  // namespace
}  // namespace fui
