/*
 * These tests cover the node tree: child order, drawing, transforms, entering and leaving a
 * running scene, ownership, and state attached to nodes. Many need no running scene and call the
 * nodes directly; those about callbacks and timers hang nodes under one, because joining or
 * leaving it is what starts and stops them. For drawing, probe nodes write what they were given
 * into the fixture's drawn list, which is then checked for order and inherited values. The tests
 * keep their own shared pointers to nodes, so a node can be inspected after it has left the tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "RecordingRenderer.h"
#include "engine/base/Log.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"

using namespace engine;
using coretest::Drawn;
using coretest::ProbeNode;

namespace {

class NodeTest : public coretest::CoreTest {
 protected:
  // Children are listed as getChildren returns them, without sorting here, so the tests see the
  // order that the parent itself keeps.
  std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (auto& c : parent.getChildren()) out.push_back(c->getName());
    return out;
  }
  std::vector<std::string> drawOrder() {
    std::vector<std::string> out;
    for (auto& d : drawn) out.push_back(d.name);
    return out;
  }
  // Rotation leaves small rounding errors, so points are compared within 0.001 instead of exactly.
  void expectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  }
  std::vector<Drawn> drawn;
  coretest::RecordingRenderer renderer;
};

TEST_F(NodeTest, ChildrenOrderByZThenArrivalAndReorderGoesBehindEquals) {
  auto parent = Node::create();
  parent->addChild(ProbeNode::create("a", &drawn), 0);
  parent->addChild(ProbeNode::create("b", &drawn), -1);
  parent->addChild(ProbeNode::create("c", &drawn), 0);
  parent->addChild(ProbeNode::create("d", &drawn), 2, 44);
  EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "a", "c", "d"}));
  // Setting the z a node already has is not a no-op: it moves the node behind its equals in the
  // list, so it is drawn after them.
  parent->getChildByName("a")->setLocalZOrder(0);  // same z, but now the latest arrival
  EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "c", "a", "d"}));
  EXPECT_EQ(parent->getChildByTag(44)->getName(), "d");
  EXPECT_EQ(parent->getChildByTag(45), nullptr);
}

TEST_F(NodeTest, VisitDrawsByZWithTheCascadeAndSkipsHiddenSubtrees) {
  auto root = ProbeNode::create("root", &drawn);
  auto parent = ProbeNode::create("parent", &drawn);
  auto back = ProbeNode::create("back", &drawn);
  auto front = ProbeNode::create("front", &drawn);
  auto hidden = ProbeNode::create("hidden", &drawn);
  auto underHidden = ProbeNode::create("under hidden", &drawn);
  root->addChild(parent);
  parent->addChild(front, 1);
  parent->addChild(back, -1);
  parent->addChild(hidden);
  hidden->addChild(underHidden);
  hidden->setVisible(false);
  parent->setPosition(100, 200);
  parent->setOpacity(128);
  parent->setColor({255, 0, 128});
  front->setOpacity(128);
  front->setColor({128, 255, 255});
  front->setPosition(10, 0);

  // The visit starts from identity, full opacity and white, so every recorded value comes from the
  // nodes alone. Children with negative z are drawn before their parent and the others after it,
  // hence back, parent, front.
  root->visit(renderer, Affine::identity(), 1.0f, {255, 255, 255});
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"root", "back", "parent", "front"}));
  const Drawn& f = drawn.back();
  // Opacity and color multiply down the tree. Two opacities of 128 give about 0.252, and the tint
  // per channel is 255*128/255 = 128, 0*255/255 = 0 and 128*255/255 = 128.
  EXPECT_NEAR(f.opacity, (128 / 255.0f) * (128 / 255.0f), 1e-4);
  EXPECT_EQ(f.tint, (Color3B{128, 0, 128}));
  EXPECT_EQ(f.origin, (Vec2{110, 200}));
  // The getters must agree with what the visit handed to the node.
  EXPECT_NEAR(front->getDisplayedOpacity(), f.opacity, 1e-6);
  EXPECT_EQ(front->getDisplayedColor(), f.tint);
}

TEST_F(NodeTest, TransformsRotateClockwiseMirrorAndConvertBothWays) {
  auto parent = Node::create();
  parent->setPosition(200, 0);
  // The mirror turns a parent-space x into 200 - x in the world, so the node's anchor at 60 lands
  // at 140.
  parent->setScale(-1, 1);  // mirrored
  auto node = Node::create();
  parent->addChild(node);
  node->setContentSize({20, 10});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(60, 50);
  node->setScale(2);
  node->setRotation(90);

  // The right edge's middle is 10 points right of the anchor: 20 once scaled, and a
  // clockwise quarter turn points it down.
  expectNear(node->nodeToParentTransform().apply({20, 5}), {60, 30}, "in parent");
  expectNear(node->convertToWorldSpace({20, 5}), {140, 30}, "world, mirrored by the parent");
  expectNear(node->convertToNodeSpace({140, 30}), {20, 5}, "back to local");
  expectNear(node->convertToWorldSpaceAR({0, 0}), {140, 50}, "anchor");
  expectNear(node->convertToNodeSpaceAR({140, 50}), {0, 0}, "anchor back");

  Rect box = node->getBoundingBox();  // 40 x 20 turned upright: 20 wide, 40 tall
  EXPECT_NEAR(box.origin.x, 50, 1e-3);
  EXPECT_NEAR(box.origin.y, 30, 1e-3);
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);
  // The node is centered on (140, 50) in the world, reaching 10 to each side and 20 up and down.
  // Each pair of probes lies one point inside and one point outside those edges.
  EXPECT_TRUE(node->containsWorldPoint({140 + 9, 50}));
  EXPECT_TRUE(node->containsWorldPoint({140 - 9, 50 + 19}));
  EXPECT_FALSE(node->containsWorldPoint({140 + 11, 50}));
  EXPECT_FALSE(node->containsWorldPoint({140, 50 + 21}));
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeChildrenFirst) {
  std::vector<std::string> log;
  auto make = [&](const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    // The callback takes a raw pointer because the node stores the callback: a shared pointer
    // would make the node own itself and never be freed. It also shows that a node already counts
    // as running when its enter callback is called.
    n->setOnEnterCallback([&log, name, raw = n.get()] {
      log.push_back("enter " + name + (raw->isRunning() ? "" : " (not running)"));
    });
    n->setOnExitCallback([&log, name] { log.push_back("exit " + name); });
    return n;
  };
  auto scene = runScene();
  auto parent = make("parent");
  // The child is added while the parent is still detached, so nothing enters yet; both enter when
  // the parent joins the running scene.
  parent->addChild(make("child"));
  scene->addChild(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));
  EXPECT_TRUE(parent->getChildByName("child")->isRunning());
  log.clear();
  parent->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit parent"}));
  EXPECT_FALSE(parent->isRunning());
  // Removing the parent leaves its subtree whole: the child is still attached to it but has
  // stopped running.
  EXPECT_FALSE(parent->getChildByName("child")->isRunning());
}

TEST_F(NodeTest, ANodeOutlivesItsSceneAndMovesIntoTheNext) {
  int ticks = 0;
  auto map = Node::create();
  map->setName("map");
  map->schedule([&](float) { ++ticks; }, 0, "walk");
  auto first = runScene("first");
  first->addChild(map);
  frames(2);
  EXPECT_EQ(ticks, 2);

  map->removeFromParent(false);  // keeps its timers, which wait while it is detached
  auto second = Scene::create("second");
  director().replaceScene(second);
  // The replacement is carried out in this frame. The map is detached during it, so its timer
  // stays at 2.
  frames(1);
  // This drops the test's hold on the old scene, which the map must not depend on.
  first.reset();
  EXPECT_EQ(ticks, 2);
  // The second scene is running by now, so adding the map starts its kept timer again without a
  // new schedule call, and two frames bring the count from 2 to 4.
  second->addChild(map);
  EXPECT_TRUE(map->isRunning());
  EXPECT_EQ(map->getParent(), second.get());
  frames(2);
  EXPECT_EQ(ticks, 4);
}

TEST_F(NodeTest, AddingANodeElsewhereMovesItAndCyclesAreRefused) {
  auto a = Node::create();
  auto b = Node::create();
  auto child = Node::create();
  a->addChild(child);
  // No removal is needed first: a node has one parent, and adding it elsewhere takes it out of the
  // old one.
  b->addChild(child);
  EXPECT_EQ(a->getChildrenCount(), 0u);
  EXPECT_EQ(child->getParent(), b.get());
  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  // Parents own their children, so accepting this would make the two nodes keep each other alive.
  // The call changes nothing and logs a single line.
  child->addChild(b);  // b is child's parent: refused
  // The sink writes to a local vector, so it is taken down before that vector goes out of scope.
  resetLogSink();
  EXPECT_EQ(child->getChildrenCount(), 0u);
  EXPECT_EQ(b->getParent(), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot hold its own ancestor"), std::string::npos);
}

TEST_F(NodeTest, RemovalFromExitHandlersWhileIteratingIsSafe) {
  auto scene = runScene();
  auto parent = Node::create();
  scene->addChild(parent);
  // These pointers keep the children alive after removal so that each can be checked at the end.
  std::vector<std::shared_ptr<Node>> kids;
  for (int i = 0; i < 4; ++i) {
    kids.push_back(Node::create());
    parent->addChild(kids.back(), 0, i);
  }
  // The first child's exit removes the third, and the fourth's removes the parent itself.
  kids[0]->setOnExitCallback([&] { parent->removeChildByTag(2); });
  kids[3]->setOnExitCallback([&] { parent->removeFromParent(); });
  // The list changes under this loop: the third child is already gone when its turn would come,
  // and the parent leaves the scene during the last exit. Each child must still end up detached
  // and stopped.
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  for (auto& k : kids) {
    EXPECT_EQ(k->getParent(), nullptr);
    EXPECT_FALSE(k->isRunning());
  }
}

TEST_F(NodeTest, LayersAndScenesCoverTheDesignSurface) {
  auto layer = Layer::create();
  // The size comes from the director's design resolution, so 720x1280 relies on the reset in SetUp
  // undoing any other setting.
  EXPECT_EQ(layer->getContentSize(), (Size{720, 1280}));
  auto scene = Scene::create("named");
  EXPECT_EQ(scene->getName(), "named");
  EXPECT_EQ(scene->getContentSize(), (Size{720, 1280}));
}

TEST_F(NodeTest, PathsNameNodesForErrorReports) {
  auto scene = runScene("WorldScene");
  auto layer = Node::create();
  layer->setName("ui");
  auto button = Node::create();
  button->setTag(12);
  scene->addChild(layer);
  layer->addChild(button);
  // A node is described by its name, else by its tag after a #, else by a question mark, as for
  // this one.
  layer->addChild(Node::create());
  EXPECT_EQ(button->describePath(), "WorldScene/ui/#12");
  EXPECT_EQ(layer->getChildren().back()->describePath(), "WorldScene/ui/?");
}

// Modules keep per-node state on the node: one object per type, made on first use, and
// gone with the node, so nothing of it outlives the node or reaches a later one.
TEST_F(NodeTest, AttachedStateIsOnePerTypeAndDiesWithTheNode) {
  struct Counter {
    int presses = 0;
  };
  struct Watched {
    // The shared pointer serves as a probe: a weak pointer to it expires when the attached object
    // is destroyed.
    std::shared_ptr<int> alive = std::make_shared<int>(1);
  };
  std::weak_ptr<int> watched;
  {
    auto node = Node::create();
    // Looking up does not create: null comes back until attached is first called, which makes a
    // default object. The count then goes 0 + 2 + 1 = 3 on one and the same object.
    EXPECT_EQ(node->findAttached<Counter>(), nullptr);
    node->attached<Counter>().presses += 2;
    ++node->attached<Counter>().presses;
    EXPECT_EQ(node->attached<Counter>().presses, 3);
    ASSERT_NE(node->findAttached<Counter>(), nullptr);
    EXPECT_EQ(node->findAttached<Counter>(), &node->attached<Counter>());
    watched = node->attached<Watched>().alive;
    EXPECT_EQ(node->attached<Counter>().presses, 3);  // a second type leaves the first alone

    auto other = Node::create();
    EXPECT_EQ(other->attached<Counter>().presses, 0);  // per node
    EXPECT_FALSE(watched.expired());
  }
  // The weak pointer was declared outside the block, so it can show that the attached object went
  // with the node.
  EXPECT_TRUE(watched.expired());
}

}  // namespace
