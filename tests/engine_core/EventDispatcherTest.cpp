/*
 * These tests send touches and back key releases straight to the dispatcher and check which
 * listeners hear them and in what order. A touch is offered front to back when it begins;
 * listeners that return true claim it, and just those get its later moves and its end or cancel.
 * Most tests compare the fixture's log, filled by the listeners, with the full expected sequence,
 * so an extra call fails as surely as a missing one. Several tests change nodes or listeners from
 * inside a callback, since a dispatch has to survive that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

class EventDispatcherTest : public coretest::CoreTest {
 protected:
  // The base SetUp resets the director, so it must come first; a scene started before it would be
  // dropped.
  void SetUp() override {
    CoreTest::SetUp();
    scene = runScene();
  }
  EventDispatcher& events() { return director().eventDispatcher(); }

  // A listener that logs every phase and claims (and swallows) as told.
  std::shared_ptr<EventListenerTouch> logging(const std::string& name, bool claim, bool swallow) {
    // The listener is returned unregistered: the caller picks its node or fixed priority and may
    // replace single callbacks first.
    auto l = EventListenerTouch::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this, name, claim](const Touch&) {
      log.push_back(name + " began");
      return claim;
    };
    l->onTouchMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
    l->onTouchEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
    l->onTouchCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
    return l;
  }
  // Without a parent the node joins the running scene. The tree and the returned pointer both own
  // it, so destroying it takes removal from the parent and a reset of the pointer.
  std::shared_ptr<Node> nodeAt(int z, Node* parent = nullptr) {
    auto n = Node::create();
    (parent ? parent : scene.get())->addChild(n, z);
    return n;
  }
  // A complete touch. It has to end, because a began sent while another touch is down is ignored
  // and a second tap would log nothing.
  void tap() {
    events().touchBegan({10, 10});
    events().touchMoved({12, 10});
    events().touchEnded({12, 10});
  }

  std::shared_ptr<Scene> scene;
  std::vector<std::string> log;
};

// Both listeners would claim the touch, but the front one swallows it at began. The back one never
// claims, so it gets no move or end either.
TEST_F(EventDispatcherTest, FrontMostFirstAndSwallowingStopsTheBegan) {
  auto back = nodeAt(1);
  auto front = nodeAt(2);
  events().addListenerWithSceneGraphPriority(logging("back", true, false), *back);
  events().addListenerWithSceneGraphPriority(logging("front", true, true), *front);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "front moved", "front ended"}));
}

// Refusing the touch does not stop it: b is asked first and says no, then a and c both claim it
// and share its later phases in the same front to back order.
TEST_F(EventDispatcherTest, NonSwallowingClaimsShareTheTouchAndRefusersGetNoMore) {
  auto a = nodeAt(0);
  auto b = nodeAt(0);  // same z, later: drawn on top
  auto c = nodeAt(-1);
  events().addListenerWithSceneGraphPriority(logging("a", true, false), *a);
  events().addListenerWithSceneGraphPriority(logging("b", false, false), *b);
  events().addListenerWithSceneGraphPriority(logging("c", true, false), *c);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"b began", "a began", "c began", "a moved", "c moved",
                                           "a ended", "c ended"}));
}

// Negative priorities run before all node listeners and positive ones after, lowest first.
// Registration order is mixed on purpose: 5, node, -10, -1 must be heard as -10, -1, node, 5.
TEST_F(EventDispatcherTest, FixedPrioritiesWrapTheSceneGraphBand) {
  auto n = nodeAt(0);
  events().addListenerWithFixedPriority(logging("after", true, false), 5);
  events().addListenerWithSceneGraphPriority(logging("node", true, false), *n);
  events().addListenerWithFixedPriority(logging("first", true, false), -10);
  events().addListenerWithFixedPriority(logging("second", true, false), -1);
  events().touchBegan({0, 0});
  EXPECT_EQ(log,
            (std::vector<std::string>{"first began", "second began", "node began", "after began"}));
}

TEST_F(EventDispatcherTest, HiddenPausedAndDetachedNodesGetNothing) {
  auto hiddenParent = nodeAt(0);
  hiddenParent->setVisible(false);
  auto underHidden = nodeAt(0, hiddenParent.get());
  auto paused = nodeAt(0);
  paused->pause();
  auto detached = Node::create();
  auto other = Scene::create("other");  // not running
  auto inOther = nodeAt(0, other.get());
  // Each node is barred for a different reason: a hidden parent, its own pause, no parent at all,
  // and a scene that is not running.
  for (auto* n : {underHidden.get(), paused.get(), detached.get(), inOther.get()})
    events().addListenerWithSceneGraphPriority(logging("x", true, false), *n);
  auto live = nodeAt(0);
  events().addListenerWithSceneGraphPriority(logging("live", true, false), *live);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"live began", "live moved", "live ended"}));

  log.clear();
  // The same listeners count again once their nodes are visible and resumed, with no new
  // registration. The detached node and the one in the other scene stay silent, which leaves three
  // began lines.
  hiddenParent->setVisible(true);
  paused->resume();
  events().touchBegan({0, 0});
  EXPECT_EQ(log.size(), 3u);  // live, paused and under-hidden now
}

// Visibility is checked when a touch begins, not when it ends, so a button that was pressed and
// then hidden still hears the release and is not left pressed.
TEST_F(EventDispatcherTest, AClaimedTouchEndsEvenIfTheNodeHidesMeanwhile) {
  auto button = nodeAt(0);
  events().addListenerWithSceneGraphPriority(logging("button", true, true), *button);
  events().touchBegan({0, 0});
  button->setVisible(false);
  events().touchEnded({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"button began", "button ended"}));
}

TEST_F(EventDispatcherTest, OneTouchAtATime) {
  auto n = nodeAt(0);
  events().addListenerWithSceneGraphPriority(logging("n", true, true), *n);
  events().touchBegan({0, 0});
  events().touchBegan({50, 50});  // a second finger: ignored
  events().touchEnded({0, 0});
  events().touchEnded({0, 0});  // nothing is down any more
  events().touchMoved({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"n began", "n ended"}));
  events().touchBegan({0, 0});
  // Cancelling sends the claimant the cancelled phase in place of ended.
  events().cancelActiveTouch();
  EXPECT_EQ(log.back(), "n cancelled");
}

TEST_F(EventDispatcherTest, NodesDestroyedMidDispatchAreSkipped) {
  auto front = nodeAt(2);
  auto back = nodeAt(1);
  auto l = logging("front", true, false);
  l->onTouchBegan = [&](const Touch&) {
    log.push_back("front began");
    // Removal drops the parent's reference and the reset below drops the test's own, so the node
    // is gone before the dispatch would reach its listener.
    back->removeFromParent();
    back.reset();  // destroyed while the dispatch goes on
    return true;
  };
  l->onTouchEnded = [&](const Touch&) {
    log.push_back("front ended");
    // Here a node destroys itself inside its own listener's callback. The listener behind it must
    // still get its ended, and the second tap must find only that one.
    front->removeFromParent();
    front.reset();
  };
  events().addListenerWithSceneGraphPriority(l, *front);
  events().addListenerWithSceneGraphPriority(logging("back", true, false), *back);
  auto behind = nodeAt(0);
  events().addListenerWithSceneGraphPriority(logging("behind", true, false), *behind);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "behind began", "front moved",
                                           "behind moved", "front ended", "behind ended"}));
  log.clear();
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"behind began", "behind moved", "behind ended"}));
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringDispatchGetNothingMore) {
  auto a = nodeAt(2);
  auto b = nodeAt(1);
  auto lb = logging("b", true, false);
  auto la = logging("a", true, false);
  la->onTouchBegan = [&](const Touch&) {
    log.push_back("a began");
    // The test still holds lb, and its node b stays in the scene, so it is the removal alone that
    // silences it, even in the dispatch already under way.
    events().removeListener(lb.get());
    return true;
  };
  events().addListenerWithSceneGraphPriority(la, *a);
  events().addListenerWithSceneGraphPriority(lb, *b);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"a began", "a moved", "a ended"}));
}

TEST_F(EventDispatcherTest, BackKeyOnReleaseToLiveKeyListeners) {
  int live = 0, gone = 0, ownerGone = 0;
  auto n = nodeAt(0);
  auto key = EventListenerKey::create();
  // The comparison adds 1 for the back key and 0 for any other.
  key->onKeyReleased = [&](KeyCode k) { live += k == KeyCode::Back; };
  events().addListenerWithSceneGraphPriority(key, *n);
  {
    auto temp = nodeAt(0);
    auto k2 = EventListenerKey::create();
    k2->onKeyReleased = [&](KeyCode) { ++gone; };
    events().addListenerWithSceneGraphPriority(k2, *temp);
    temp->removeFromParent();
  }
  // A fixed-priority listener has no node to tie its life to, so it can be given an owner object.
  // Once the owner is gone the listener is skipped: it hears the first release and not the second,
  // hence 1 against 2 for the live one.
  auto owner = std::make_shared<int>(0);
  auto k3 = EventListenerKey::create();
  k3->onKeyReleased = [&](KeyCode) { ++ownerGone; };
  events().addListenerWithFixedPriority(k3, 1, owner);
  events().backKeyReleased();
  owner.reset();
  events().backKeyReleased();
  EXPECT_EQ(live, 2);
  EXPECT_EQ(gone, 0);
  EXPECT_EQ(ownerGone, 1);
}

// An overlay in front that owns the back key keeps it from the screen below it.
TEST_F(EventDispatcherTest, FrontKeyListenerThatSwallowsKeepsTheKey) {
  std::string got;
  auto screen = nodeAt(0);
  auto overlay = nodeAt(10);
  auto below = EventListenerKey::create();
  below->onKeyReleased = [&](KeyCode) { got += "screen "; };
  auto front = EventListenerKey::create();
  front->onKeyReleased = [&](KeyCode) { got += "overlay "; };
  events().addListenerWithSceneGraphPriority(below, *screen);
  events().addListenerWithSceneGraphPriority(front, *overlay);

  events().backKeyReleased();
  EXPECT_EQ(got, "overlay screen ");
  // Swallowing is switched on after registration and applies from the next release. Until then
  // both listeners get the key, the one with the higher z first.
  front->setSwallowKeys(true);
  got.clear();
  events().backKeyReleased();
  EXPECT_EQ(got, "overlay ");
}

}  // namespace
