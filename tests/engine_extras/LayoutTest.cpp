/*
 * Follows a layout from JSON text to live nodes and a playing timeline. The loader turns text or a
 * file into a result holding the root node, an optional timeline and the problems met; tests then
 * find nodes by name and compare their properties. Timelines are checked twice: by sampling a
 * track directly at chosen frames, and by running an action on the root while the director ticks
 * one frame at a time. The last test feeds in broken files and expects partial results and log
 * lines instead of failures. Tests that need textures, search paths or a scene use the fixture;
 * name search and sampling run without it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutParser.h"
#include "engine/layout/NodeSearch.h"
#include "engine/layout/Panel.h"
#include "engine/layout/TimelineAction.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

class LayoutTest : public extras::ExtrasTest {};

// A dialog with one node of every type.
constexpr const char* kDialog = R"({
  "layout": 1,
  "root": {
    "type": "Node", "name": "InfoDlg", "size": [600, 400],
    "children": [
      {"type": "Panel", "name": "Panel", "size": [500, 300], "position": [50, 50],
       "background": [0, 0, 0, 128], "clipping": true, "z": 2,
       "children": [
         {"type": "Text", "name": "InfoLabel", "text": "No network", "fontSize": 30,
          "textColor": [255, 240, 200], "align": "center", "size": [400, 0],
          "position": [250, 200], "anchor": [0.5, 0.5]},
         {"type": "Button", "name": "InfoDlgOkBtn", "normal": "Particle/xx2.png", "tag": 7,
          "position": [250, 60], "scale": [1.5, 0.5], "rotation": 10, "title": "Ok"}
       ]},
      {"type": "Sprite", "name": "Star", "picture": "Particle/xx2.png", "opacity": 100,
       "visible": false, "color": [255, 0, 0], "z": -1},
      {"type": "LoadingBar", "name": "Bar", "picture": "Particle/xx2.png", "percent": 40,
       "direction": "right"},
      {"type": "ScrollView", "name": "List", "size": [200, 100], "innerSize": [200, 500],
       "direction": "vertical", "bounce": false,
       "children": [{"type": "Node", "name": "Row1"}]},
      {"type": "LabelAtlas", "name": "Digits", "text": "123", "charMap": "Particle/xx2.png",
       "itemWidth": 4, "itemHeight": 8, "startChar": "0"}
    ]
  }
})";

TEST_F(LayoutTest, BuildsEveryTypeWithItsFields) {
  // The text comes from memory; the second argument is just the name given for the layout.
  LayoutLoadResult r = LayoutLoader::loadFromText(kDialog, "Common/InfoDlg.json");
  ASSERT_TRUE(r.root);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(r.timeline);
  EXPECT_EQ(r.root->getContentSize(), (Size{600, 400}));

  // The cast gives null if the node is missing or has another type, so each one is asserted before
  // its fields are read.
  auto panel = std::dynamic_pointer_cast<Panel>(seekNodeByName(r.root, "Panel"));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isClippingEnabled());
  EXPECT_EQ(panel->getBackgroundColor(), (Color4B{0, 0, 0, 128}));
  EXPECT_EQ(panel->getLocalZOrder(), 2);

  auto label = std::dynamic_pointer_cast<Label>(seekNodeByName(r.root, "InfoLabel"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getString(), "No network");
  EXPECT_EQ(label->getFontSize(), 30);
  // The JSON names no font for this label, so the default is used.
  EXPECT_EQ(label->getFontFile(), kDefaultLayoutFont);
  // Three colour components are enough: alpha becomes 255. The panel's background gives a fourth,
  // 128, and keeps it.
  EXPECT_EQ(label->getTextColor(), (Color4B{255, 240, 200, 255}));
  EXPECT_EQ(label->getParent(), panel.get());

  auto button = std::dynamic_pointer_cast<Button>(seekNodeByName(r.root, "InfoDlgOkBtn"));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->getTag(), 7);
  EXPECT_EQ(button->getTitleText(), "Ok");
  EXPECT_EQ(button->getPosition(), (Vec2{250, 60}));
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(button->getScaleY(), 0.5f);
  EXPECT_FLOAT_EQ(button->getRotation(), 10);

  auto star = std::dynamic_pointer_cast<Sprite>(seekNodeByName(r.root, "Star"));
  ASSERT_TRUE(star);
  EXPECT_FALSE(textures->isPlaceholder(star->getTexture()));
  EXPECT_EQ(star->getOpacity(), 100);
  EXPECT_FALSE(star->isVisible());
  EXPECT_EQ(star->getColor(), (Color3B{255, 0, 0}));
  EXPECT_EQ(star->getAnchorPoint(), (Vec2{0.5f, 0.5f}));  // the sprite's own default kept
  EXPECT_EQ(r.root->getChildren().front(), star);         // z -1 draws first

  auto bar = std::dynamic_pointer_cast<LoadingBar>(seekNodeByName(r.root, "Bar"));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->getPercent(), 40);
  EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);

  auto list = std::dynamic_pointer_cast<ScrollView>(seekNodeByName(r.root, "List"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->getInnerContainerSize(), (Size{200, 500}));
  EXPECT_FALSE(list->isBounceEnabled());
  // Children listed under a scroll view go into its inner container, which is what scrolls, not
  // directly under the view.
  EXPECT_EQ(seekNodeByName(r.root, "Row1")->getParent(), list->getInnerContainer().get());

  auto digits = std::dynamic_pointer_cast<LabelAtlas>(seekNodeByName(r.root, "Digits"));
  ASSERT_TRUE(digits);
  EXPECT_EQ(digits->getString(), "123");
  // Three characters of 4 by 8 give 12 by 8.
  EXPECT_EQ(digits->getContentSize(), (Size{12, 8}));
}

TEST_F(LayoutTest, FontsGoThroughTheResolver) {
  std::vector<std::string> asked;
  // Notes each font name asked for and answers with a fixed path, so the test sees both what
  // reaches the resolver and what is done with its answer.
  FontResolver fonts = [&](const std::string& font) {
    asked.push_back(font);
    return std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  };
  LayoutLoadResult r = LayoutLoader::loadFromText(
      R"({"root": {"type": "Text", "name": "T", "text": "x", "font": "GameScoreFont"}})", "t.json",
      fonts);
  ASSERT_TRUE(r.root);
  // One text node leads to exactly one question, with the name as written in the JSON.
  EXPECT_EQ(asked, std::vector<std::string>{"GameScoreFont"});
  EXPECT_EQ(std::dynamic_pointer_cast<Label>(r.root)->getFontFile(),
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  // A name ending in a font file extension, in upper case too, passes through unchanged; a bare
  // font name falls back to the default.
  EXPECT_EQ(defaultLayoutFont("Fonts/Round.TTF"), "Fonts/Round.TTF");
  EXPECT_EQ(defaultLayoutFont("GameScoreFont"), kDefaultLayoutFont);
}

// Root(Root) -> A -> N(deep), B named N, C -> N: the first N met depth first wins.
TEST(SeekNodeByName, DepthFirstPreOrder) {
  auto root = Node::create();
  root->setName("Root");
  auto a = Node::create();
  auto deep = Node::create();
  deep->setName("N");
  a->addChild(deep);
  auto b = Node::create();
  b->setName("N");
  auto c = Node::create();
  auto cn = Node::create();
  cn->setName("N");
  c->addChild(cn);
  root->addChild(a);
  root->addChild(b);
  root->addChild(c);

  // The deeper node wins over its shallower namesake b, because the whole subtree of a is searched
  // before b is looked at.
  EXPECT_EQ(seekNodeByName(root, "N"), deep);
  // The search includes the node it starts from.
  EXPECT_EQ(seekNodeByName(root, "Root"), root);
  EXPECT_EQ(seekNodeByName(root, "Missing"), nullptr);
  // A null start gives null, so a failed load can be searched without a check first.
  EXPECT_EQ(seekNodeByName(nullptr, "N"), nullptr);
  // Drawing order is the tree's order: a child put in front by z is searched first.
  b->setLocalZOrder(-1);
  // Children are now ordered b, a, c, so b is met before the subtree of a.
  EXPECT_EQ(seekNodeByName(root, "N"), b);
}

// One track of every kind of key, read at chosen frames.
constexpr const char* kArch = R"({
  "root": {"type": "Node", "name": "SettingWidgetArch", "children": [
    {"type": "Sprite", "name": "Arch", "picture": "Particle/xx2.png"}]},
  "timeline": {
    "duration": 35,
    "animations": {"open": [0, 30], "close": [30, 35]},
    "tracks": [{
      "node": "Arch",
      "position": [[0, [0, 0]], [30, [300, 60]]],
      "scale": [[0, 0.5], [30, [1, 2]]],
      "rotation": [[10, 0], [20, 90]],
      "opacity": [[0, 0], [10, 255], [35, 0]],
      "visible": [[0, false], [15, true]],
      "frame": [[0, "Particle/xx2.png"], [20, "Particle/suolian.png"]]
    }]
  }
})";

TEST(Timeline, SampledValuesAtChosenFrames) {
  LayoutDocument doc = parseLayout(kArch, "arch.json");
  ASSERT_TRUE(doc.timeline);
  // The message reads the first problem only when the assertion fails, that is, when there is one.
  ASSERT_TRUE(doc.problems.empty()) << doc.problems.front();
  const Timeline& t = *doc.timeline;
  EXPECT_EQ(t.duration, 35);
  ASSERT_EQ(t.tracks.size(), 1u);
  struct Case {
    float frame;
    Vec2 position, scale;
    float rotation, opacity;
    bool visible;
    const char* picture;
  };
  // Position, scale, rotation and opacity are interpolated between keys. At frame 15 opacity is 5
  // of 25 frames into its fall from 255 to 0, so 255 * 20 / 25 = 204, and rotation is halfway from
  // 0 to 90. Before a first key the first value holds, as rotation does at frames 0 and 5.
  // Visibility and picture never blend: at 19.5 the old picture is still shown, and at 20 the new
  // one.
  const Case cases[] = {
      {0, {0, 0}, {0.5f, 0.5f}, 0, 0, false, "Particle/xx2.png"},
      {5, {50, 10}, {0.5833333f, 0.75f}, 0, 127.5f, false, "Particle/xx2.png"},
      {10, {100, 20}, {0.6666667f, 1}, 0, 255, false, "Particle/xx2.png"},
      {15, {150, 30}, {0.75f, 1.25f}, 45, 204, true, "Particle/xx2.png"},
      {19.5f, {195, 39}, {0.825f, 1.475f}, 85.5f, 158.1f, true, "Particle/xx2.png"},
      {20, {200, 40}, {0.8333333f, 1.5f}, 90, 153, true, "Particle/suolian.png"},
      {30, {300, 60}, {1, 2}, 90, 51, true, "Particle/suolian.png"},
      {40, {300, 60}, {1, 2}, 90, 0, true, "Particle/suolian.png"},  // past the last keys
  };
  for (const Case& c : cases) {
    Timeline::Sample s = Timeline::sample(t.tracks[0], c.frame);
    // Each field is optional and is dereferenced below, so all six must be present first.
    ASSERT_TRUE(s.position && s.scale && s.rotation && s.opacity && s.visible && s.frame);
    EXPECT_NEAR(s.position->x, c.position.x, 1e-3) << c.frame;
    EXPECT_NEAR(s.position->y, c.position.y, 1e-3) << c.frame;
    EXPECT_NEAR(s.scale->x, c.scale.x, 1e-4) << c.frame;
    EXPECT_NEAR(s.scale->y, c.scale.y, 1e-4) << c.frame;
    EXPECT_NEAR(*s.rotation, c.rotation, 1e-3) << c.frame;
    EXPECT_NEAR(*s.opacity, c.opacity, 1e-3) << c.frame;
    EXPECT_EQ(*s.visible, c.visible) << c.frame;
    EXPECT_EQ(*s.frame, c.picture) << c.frame;
  }
  Timeline::Track none;
  Timeline::Sample s = Timeline::sample(none, 3);
  // A property without keys yields no value at all, which differs from yielding zero or a default.
  EXPECT_FALSE(s.position || s.scale || s.rotation || s.opacity || s.visible || s.frame);
}

TEST_F(LayoutTest, PlaysARangeOnceThenCallsBack) {
  LayoutLoadResult r = LayoutLoader::loadFromText(kArch, "arch.json");
  ASSERT_TRUE(r.root && r.timeline);
  // The root has to be in the running scene for the director's ticks to advance its actions.
  scene->addChild(r.root);
  auto arch = std::dynamic_pointer_cast<Sprite>(seekNodeByName(r.root, "Arch"));
  int calls = 0;
  auto open = TimelineAction::create(r.timeline, 0, 30, false);
  open->setLastFrameCallback([&] { ++calls; });
  r.root->runAction(open);

  frames60(15);
  // Position moves 10 units a frame, so a tolerance of 0.5 still catches an error of a single
  // frame.
  EXPECT_NEAR(arch->getPositionX(), 150, 0.5f);
  EXPECT_TRUE(arch->isVisible());
  // Reaches frame 29, the last one before the end, where the callback must not have run yet.
  frames60(14);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(arch->getPositionX(), 290, 0.5f);
  frames60(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(open->isDone());
  // Exact, unlike the checks on the way: the final frame applies the last key itself.
  EXPECT_EQ(arch->getPosition(), (Vec2{300, 60}));
  EXPECT_EQ(arch->getSpriteFrame()->name, "Particle/suolian.png");
  frames60(30);
  EXPECT_EQ(calls, 1);
  // A finished action is removed from its node, so nothing is left to call back again.
  EXPECT_EQ(r.root->getNumberOfRunningActions(), 0u);

  // The named closing range ends at frame 35, five frames later.
  auto close = TimelineAction::create(r.timeline, "close", false);
  EXPECT_EQ(close->getStartFrame(), 30);
  EXPECT_EQ(close->getEndFrame(), 35);
  close->setLastFrameCallback([&] { ++calls; });
  r.root->runAction(close);
  // Frame 34 of the timeline: the count is still the one left by the opening range.
  frames60(4);
  EXPECT_EQ(calls, 1);
  frames60(1);
  EXPECT_EQ(calls, 2);
  // The closing range takes opacity from 51 at frame 30 down to its last key, 0 at frame 35.
  EXPECT_EQ(arch->getOpacity(), 0);
}

TEST_F(LayoutTest, LoopingRangeCallsBackAtEveryEndAndGoesOn) {
  LayoutLoadResult r = LayoutLoader::loadFromText(kArch, "arch.json");
  ASSERT_TRUE(r.root && r.timeline);
  scene->addChild(r.root);
  auto arch = seekNodeByName(r.root, "Arch");
  std::vector<uint64_t> at;
  auto loop = TimelineAction::create(r.timeline, 0, 30, true);
  loop->setLastFrameCallback([&] { at.push_back(director().getTotalFrames()); });
  // Taken before the action starts, so the differences below count the ticks the loop has played.
  const uint64_t start = director().getTotalFrames();
  r.root->runAction(loop);
  // Three rounds of 30 frames plus 5, which is why exactly three ends are expected.
  frames60(95);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0] - start, 30u);
  EXPECT_EQ(at[1] - start, 60u);
  EXPECT_EQ(at[2] - start, 90u);
  EXPECT_FALSE(loop->isDone());
  EXPECT_NEAR(arch->getPositionX(), 50, 0.5f);  // five frames into the fourth round
  r.root->stopAction(loop);
  frames60(60);
  // Another 60 frames would have brought two more ends had the loop survived stopAction.
  EXPECT_EQ(at.size(), 3u);
}

TEST_F(LayoutTest, StoppingFromTheCallbackEndsALoop) {
  LayoutLoadResult r = LayoutLoader::loadFromText(kArch, "arch.json");
  ASSERT_TRUE(r.root && r.timeline);
  scene->addChild(r.root);
  int calls = 0;
  auto loop = TimelineAction::create(r.timeline, 0, 30, true);
  // The root owns the running action and the action owns this callback, so capturing a shared
  // pointer here would form a cycle.
  std::weak_ptr<Node> root = r.root;
  loop->setLastFrameCallback([&] {
    ++calls;
    // Removes the action whose callback is running at this moment, so the loop must cope with
    // being stopped from inside its own step.
    root.lock()->stopAllActions();
  });
  r.root->runAction(loop);
  frames60(100);
  // Left alone, the loop would have reached its end three times in 100 frames.
  EXPECT_EQ(calls, 1);
}

// Creates the file or replaces its content; the directory must already exist.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every kind of broken layout: one log line naming the file (and the node where there is
// one), a result the caller can test, and whatever could be made.
TEST_F(LayoutTest, BrokenLayoutsAreReportedNotFatal) {
  // The process id keeps test processes running at the same time out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("plinkora-layouts-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Bad");
  // Makes the names below resolve relative to this directory; they are passed without the .json
  // ending, which the loader supplies.
  paths.add(dir.string());
  writeFile((dir / "Bad/NotJson.json").string(), "{\"root\": {\"type\": \"Node\",");
  writeFile((dir / "Bad/UnknownChild.json").string(),
            R"({"root": {"type": "Node", "name": "Dlg", "children": [
                 {"type": "Node", "name": "Keep"},
                 {"type": "Slider", "name": "Volume", "children": [{"name": "Knob"}]}]}})");
  writeFile((dir / "Bad/UnknownRoot.json").string(), R"({"root": {"type": "Widget3D"}})");
  writeFile((dir / "Bad/BadField.json").string(),
            R"({"root": {"type": "Node", "name": "Dlg", "children": [
                 {"type": "Sprite", "name": "Icon", "opacity": "half", "position": [1, 2]}]}})");
  writeFile((dir / "Bad/BadTrack.json").string(),
            R"({"root": {"type": "Node", "name": "Dlg"},
                "timeline": {"tracks": [{"node": "Gone", "opacity": [[0, 0], ["x", 1]]}]}})");

  struct Case {
    const char* name;
    bool root;
    std::vector<std::string> inLog;  // each must appear in the one line
  };
  // The root is null when nothing can be built: no file, unreadable JSON or an unknown root type.
  // An unknown child or a bad field costs only that part, so the root is still there, but ok is
  // false in every case.
  const Case cases[] = {
      {"Bad/Missing", false, {"Bad/Missing.json", "not found"}},
      {"Bad/NotJson", false, {"Bad/NotJson.json"}},
      {"Bad/UnknownChild", true, {"Bad/UnknownChild.json", "Dlg/Volume", "\"Slider\""}},
      {"Bad/UnknownRoot", false, {"Bad/UnknownRoot.json", "\"Widget3D\""}},
      {"Bad/BadField", true, {"Bad/BadField.json", "Dlg/Icon", "'opacity'"}},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count below covers this one load.
    extras::LogCapture log;
    LayoutLoadResult r = LayoutLoader::load(c.name);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_EQ(static_cast<bool>(r.root), c.root) << c.name;
    // Asserted, not just expected, because the first line is indexed next. It also shows that an
    // unknown node is reported once, with no extra line for its children.
    ASSERT_EQ(log.lines.size(), 1u) << c.name;
    for (const std::string& part : c.inLog)
      EXPECT_NE(log.lines[0].find(part), std::string::npos) << c.name << ": " << log.lines[0];
  }

  extras::LogCapture quiet;
  LayoutLoadResult unknown = LayoutLoader::load("Bad/UnknownChild");
  EXPECT_TRUE(seekNodeByName(unknown.root, "Keep"));
  EXPECT_FALSE(seekNodeByName(unknown.root, "Volume"));
  // The unknown node takes its children with it; they are not moved up to the parent.
  EXPECT_FALSE(seekNodeByName(unknown.root, "Knob"));

  LayoutLoadResult field = LayoutLoader::load("Bad/BadField");
  auto icon = seekNodeByName(field.root, "Icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->getOpacity(), 255);            // the bad field's default
  EXPECT_EQ(icon->getPosition(), (Vec2{1, 2}));  // the fields after it still read

  quiet.lines.clear();
  {
    extras::LogCapture log;
    LayoutLoadResult track = LayoutLoader::load("Bad/BadTrack");
    ASSERT_TRUE(track.root && track.timeline);
    EXPECT_EQ(track.problems.size(), 2u);  // the bad key and the missing node
    EXPECT_EQ(log.lines.size(), 2u);
    ASSERT_EQ(track.timeline->tracks.size(), 1u);
    // Only the key with a text frame number is dropped; the valid one before it stays in the
    // track.
    EXPECT_EQ(track.timeline->tracks[0].opacity.size(), 1u);
    track.root->runAction(TimelineAction::create(track.timeline, 0, 10, false));
    scene->addChild(track.root);
    frames60(20);  // a track without its node moves nothing
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
