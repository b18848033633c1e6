/*
 * Follows a purchase through the prompt that lets the player confirm or cancel it. A test makes a
 * native-style store call on the desktop host, steps one frame so that the prompt appears in the
 * running scene, acts on it by tap, back key or scene change, and reads what the game was told
 * from entry. The rule throughout is that a purchase gets at most one answer, and that the prompt
 * holds back input meant for the scene below.
 */
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "engine/core/EventListenerKey.h"
#include "engine/nodes/Label.h"
#include "host/StorePrompt.h"

namespace overlaytest {
namespace {

using host::DesktopHostSettings;
using host::Platform;
using Mode = DesktopHostSettings::StorePrompt;
using StoreAnswer = DesktopHostSettings::StoreAnswer;

// Always is needed because these tests run without a window, where the default mode shows no
// prompt.
DesktopHostSettings promptAlways() {
  DesktopHostSettings s;
  s.storePrompt = Mode::Always;
  return s;
}

// A missing label gives a marker text, so the comparison reports it and no null pointer is
// followed.
std::string labelText(const std::string& name) {
  auto l = std::dynamic_pointer_cast<engine::Label>(find(name));
  return l ? l->getString() : "(none)";
}

class StorePromptTest : public OverlayTest {};

TEST_F(StorePromptTest, ConfirmAndCancelAnswerTheGameOnce) {
  struct Case {
    Platform platform;
    host::HostCall call;
    const char* product;
    const char* price;
    const char* button;
    std::string answer;
  };
  const host::HostCall pack3{kActivity, "buyDiamond", {3}, "(I)V"};
  const host::HostCall sale2{kActivity, "buySuperSale", {2}, "(I)V"};
  const host::HostCall ios4{
      "IAPHelper", "purchase", {{"productID", "com.quorvel.game.orbly.Diamond4"}}, ""};
  // A confirmed pack answers with its own number, but a sale answers with 100 added: sale 2 gives
  // 102. On Android a cancelled purchase comes back through the success call with -1. On iPhone
  // the answer goes to the registered handler as complete or fail.
  const Case cases[] = {
      {Platform::Android, pack3, "68 Diamonds", "$4.99", "ConfirmButton",
       "nativeBuyDiamondSuccess 3"},
      {Platform::Android, pack3, "68 Diamonds", "$4.99", "CancelButton",
       "nativeBuyDiamondSuccess -1"},
      {Platform::Android, sale2, "Sale: 150 Diamonds", "$4.99", "ConfirmButton",
       "nativeBuyDiamondSuccess 102"},
      {Platform::IPhone, ios4, "120 Diamonds", "$9.99", "ConfirmButton", "callback 9 complete"},
      {Platform::IPhone, ios4, "120 Diamonds", "$9.99", "CancelButton", "callback 9 fail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call.method) + " " + c.button);
    entry.got.clear();
    auto& h = makeHost(c.platform, promptAlways(), false);
    // The iPhone purchase call carries no handler, so handler 9 is registered first; its number
    // returns in the answer.
    if (c.platform == Platform::IPhone) {
      h.call({"IAPHelper", "registerScriptHandler", {{"scriptHandler", 9}}, ""});
    }
    ASSERT_TRUE(h.call(c.call).ok);
    step();
    ASSERT_TRUE(find(host::StorePrompt::kName));
    EXPECT_EQ(labelText("ProductName"), c.product);
    EXPECT_EQ(labelText("ProductPrice"), c.price);
    stepSeconds(5);  // the player takes their time: nothing answers for them
    EXPECT_TRUE(entry.got.empty());

    auto button = find(c.button);
    ASSERT_TRUE(button);
    // The position is taken now because the button leaves with the prompt, and the second tap has
    // to land on the same spot.
    const engine::Vec2 where = middleOf(*button);
    tap(where);
    EXPECT_FALSE(find(host::StorePrompt::kName));
    tap(where);
    // Leaves time for a late or repeated answer to show up before the count is checked.
    stepSeconds(3);
    EXPECT_EQ(entry.got, std::vector<std::string>{c.answer});
  }
}

TEST_F(StorePromptTest, TheBackKeyCancels) {
  makeHost(Platform::Android, promptAlways(), false);
  // The screen's own back handler must not see the press that closes the prompt.
  int screenBacks = 0;
  // This listener belongs to the scene and is in place before the prompt opens, so it would hear
  // the back key if the prompt let it through.
  auto screenKeys = engine::EventListenerKey::create();
  screenKeys->onKeyReleased = [&](engine::KeyCode) { ++screenBacks; };
  engine::director().eventDispatcher().addListenerWithSceneGraphPriority(screenKeys, *scene);
  ASSERT_TRUE(buyDiamond(1).ok);
  step();
  engine::director().eventDispatcher().backKeyReleased();
  step();
  EXPECT_FALSE(find(host::StorePrompt::kName));
  EXPECT_EQ(screenBacks, 0);
  // A second press, with the prompt already gone, must not produce another answer.
  engine::director().eventDispatcher().backKeyReleased();
  step(10);
  EXPECT_EQ(entry.got, std::vector<std::string>{"nativeBuyDiamondSuccess -1"});
}

TEST_F(StorePromptTest, ASceneChangeUnderThePromptAnswersFailureOnce) {
  makeHost(Platform::Android, promptAlways(), false);
  ASSERT_TRUE(buyDiamond(5).ok);
  step();
  // Held weakly so that the test itself does not keep the prompt alive; expiry then proves that
  // nothing else does either.
  auto prompt = std::weak_ptr<engine::Node>(find(host::StorePrompt::kName));
  ASSERT_FALSE(prompt.expired());
  engine::director().replaceScene(engine::Scene::create("NextScene"));
  // Drops the fixture's own reference, so the old scene and the prompt in it can be destroyed.
  scene.reset();
  step(30);
  EXPECT_TRUE(prompt.expired());
  EXPECT_FALSE(find(host::StorePrompt::kName));
  EXPECT_EQ(entry.got, std::vector<std::string>{"nativeBuyDiamondSuccess -1"});

  // The store is free for the next purchase, asked on the new scene.
  ASSERT_TRUE(buyDiamond(2).ok);
  step();
  EXPECT_TRUE(find(host::StorePrompt::kName));
}

TEST_F(StorePromptTest, TouchesBelowThePromptNeverReachTheScene) {
  int sceneTaps = 0;
  auto below = sceneButton({360, 160}, sceneTaps);
  makeHost(Platform::Android, promptAlways(), false);
  // A press held on the scene when the sheet comes up is let go, not finished.
  engine::director().eventDispatcher().touchBegan(middleOf(*below));
  // The prompt opens between touch down and touch up. The button counts only ended touches, so
  // sceneTaps stays 0 only if the held press is cancelled.
  ASSERT_TRUE(buyDiamond(4).ok);
  step();
  engine::director().eventDispatcher().touchEnded(middleOf(*below));
  tap(middleOf(*below));
  // A point near the top left corner of the 720 by 1280 screen: tapping there neither closes the
  // prompt nor counts as cancel.
  tap({40, 1240});
  step(10);
  EXPECT_EQ(sceneTaps, 0);
  EXPECT_TRUE(find(host::StorePrompt::kName));
  EXPECT_TRUE(entry.got.empty());

  tapNode(*find("CancelButton"));
  // The same button works again after the prompt closes, which shows that the earlier taps were
  // blocked and not simply off target.
  tap(middleOf(*below));
  EXPECT_EQ(sceneTaps, 1);
}

TEST_F(StorePromptTest, ThePromptShowsOnlyWhereTheRunAsksTheStoreTo) {
  struct Case {
    Mode mode;
    bool window;
    StoreAnswer answer;
    int pack;
    bool shown;
    bool callOk;
    std::vector<std::string> got;  // without a prompt, after the store's delay
  };
  // Window mode asks only when the run has a window, Always asks without one, and Never does not
  // ask even with one. When the player is asked, the configured Approve or Decline is not used, so
  // those rows expect no answer after 3 s. Restore, Fail and Never skip the prompt even in Always
  // mode, and of these only Fail makes the call itself fail.
  const Case cases[] = {
      {Mode::Window, true, StoreAnswer::Approve, 3, true, true, {}},
      {Mode::Window, true, StoreAnswer::Decline, 3, true, true, {}},
      {Mode::Window, false, StoreAnswer::Approve, 3, false, true, {"nativeBuyDiamondSuccess 3"}},
      {Mode::Always, false, StoreAnswer::Approve, 3, true, true, {}},
      {Mode::Never, true, StoreAnswer::Decline, 3, false, true, {"nativeBuyDiamondSuccess -1"}},
      // The store's own answers are not the player's to give.
      {Mode::Always, true, StoreAnswer::Restore, 3, false, true, {"nativeBuyDiamondSuccess -1"}},
      {Mode::Always, true, StoreAnswer::Fail, 3, false, false, {}},
      {Mode::Always, true, StoreAnswer::Never, 3, false, true, {}},
      // A pack the store does not sell is declined without asking.
      {Mode::Always, true, StoreAnswer::Approve, 7, false, true, {"nativeBuyDiamondSuccess -1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << static_cast<int>(c.mode) << " window " << c.window << " answer "
                 << static_cast<int>(c.answer) << " pack " << c.pack);
    entry.got.clear();
    DesktopHostSettings s;
    s.storePrompt = c.mode;
    s.storeAnswer = c.answer;
    makeHost(Platform::Android, s, c.window);
    EXPECT_EQ(buyDiamond(c.pack).ok, c.callOk);
    step();
    EXPECT_EQ(static_cast<bool>(find(host::StorePrompt::kName)), c.shown);
    // Long enough for the store's delayed answer to arrive; an open prompt must still be waiting
    // after it.
    stepSeconds(3);
    EXPECT_EQ(entry.got, c.got);
    desktop.reset();  // takes a prompt away unanswered
    EXPECT_FALSE(find(host::StorePrompt::kName));
  }
}

TEST_F(StorePromptTest, ASecondPurchaseWhileThePlayerIsAskedFails) {
  makeHost(Platform::Android, promptAlways(), false);
  ASSERT_TRUE(buyDiamond(1).ok);
  step();
  // One purchase is open at a time, and packs and sales share that limit. The refused calls fail
  // at once and add nothing to entry, so the only answer is for pack 1.
  EXPECT_FALSE(buyDiamond(2).ok);
  EXPECT_FALSE(desktop->call({kActivity, "buySuperSale", {1}, "(I)V"}).ok);
  step();
  tapNode(*find("ConfirmButton"));
  step(5);
  EXPECT_EQ(entry.got, std::vector<std::string>{"nativeBuyDiamondSuccess 1"});
}

TEST_F(StorePromptTest, AHostThatGoesTakesItsPromptWithoutAnswering) {
  makeHost(Platform::Android, promptAlways(), false);
  ASSERT_TRUE(buyDiamond(1).ok);
  step();
  // A strong reference on purpose: the prompt object outlives the host that opened it, so the
  // calls below can try to make it answer.
  auto prompt = std::dynamic_pointer_cast<host::StorePrompt>(find(host::StorePrompt::kName));
  ASSERT_TRUE(prompt);
  desktop.reset();
  EXPECT_FALSE(find(host::StorePrompt::kName));
  // Even a prompt someone still holds answers no one now.
  prompt->cancel();
  // Leaving the scene normally makes an open prompt answer failure. With its host gone, that path
  // must stay silent as well.
  engine::director().replaceScene(engine::Scene::create("NextScene"));
  step(10);
  EXPECT_TRUE(entry.got.empty());
}

// Before the game's atlas is loaded the prompt is made of colour blocks, and still works.
class StorePromptWithoutAtlasTest : public OverlayTest {
 protected:
  // Sets up the same screen but skips loading the atlas, so its pictures are not there when the
  // prompt is built.
  void SetUp() override { setUpScreen(false); }
};

TEST_F(StorePromptWithoutAtlasTest, ConfirmStillAnswers) {
  makeHost(Platform::Android, promptAlways(), false);
  ASSERT_TRUE(buyDiamond(6).ok);
  step();
  auto confirm = find("ConfirmButton");
  ASSERT_TRUE(confirm);
  // With no picture to take a size from, the button must still have its full width to be tapped.
  EXPECT_FLOAT_EQ(confirm->getContentSize().width, 240);
  tapNode(*confirm);
  step(5);
  EXPECT_EQ(entry.got, std::vector<std::string>{"nativeBuyDiamondSuccess 6"});
}

}  // namespace
}  // namespace overlaytest
