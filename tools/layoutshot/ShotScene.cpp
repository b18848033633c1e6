/*
 * Turns a script into a scene by running its commands in order. Some commands put a new node
 * straight into the scene, while others look up a node by name in the layouts loaded so far, so a
 * layout has to come before the commands that change it. A problem is printed with its line number
 * where there is one and added to the caller's count, and the run goes on with the next command.
 * The scene is therefore returned even when some commands failed.
 */
#include "tools/layoutshot/ShotScene.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Common/ui/GameLayout.h"
#include "engine/core/Director.h"
#include "engine/layout/NodeSearch.h"
#include "engine/layout/TimelineAction.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"

namespace layoutshot {

namespace {

// Keeps a layout's root and timeline under the name the script used, for later commands that
// search or pose it.
struct Loaded {
  std::string name;
  engine::LayoutLoadResult result;
};

class Builder final {
 public:
  explicit Builder(int& problems) : problems_(problems) {
    scene_ = engine::Scene::create("LayoutShot");
    // Loaded ahead of the script, so its frames can be used without an atlas command.
    loadAtlas("Tex/gamesceneui.json");
  }

  std::shared_ptr<engine::Scene> scene() const { return scene_; }

  void run(const ShotCommand& c) {
    const auto& a = c.args;
    if (c.word == "atlas") {
      loadAtlas(a[0]);
    } else if (c.word == "picture") {
      auto s = engine::Sprite::create(a[0]);
      if (!s) return fail(c, "no picture " + a[0]);
      s->setPosition(num(a[1]), num(a[2]));
      // Trailing arguments are optional and recognised by their number, so a rotation can be given
      // to a sprite only after a scale.
      if (a.size() > 3) s->setScale(num(a[3]));
      add(s);
    } else if (c.word == "sprite") {
      auto s = engine::Sprite::createWithSpriteFrameName(a[0]);
      if (!s) return fail(c, "no frame " + a[0]);
      s->setPosition(num(a[1]), num(a[2]));
      if (a.size() > 3) s->setScale(num(a[3]));
      if (a.size() > 4) s->setRotation(num(a[4]));
      add(s);
    } else if (c.word == "layout") {
      Loaded l{a[0], loadGameLayout(a[0])};
      // Each problem in the result is reported and counted separately, and the layout is then
      // placed all the same.
      if (!l.result.ok)
        for (const auto& p : l.result.problems) fail(c, p);
      l.result.root->setPosition(num(a[1]), num(a[2]));
      add(l.result.root);
      layouts_.push_back(std::move(l));
    } else if (c.word == "mask") {
      // A black sheet of 720 by 1280 whose alpha is the argument, from 0 to 255. It takes the next
      // place in the order, after what earlier commands added.
      add(engine::ColorLayer::create({0, 0, 0, static_cast<uint8_t>(num(a[0]))}, 720, 1280));
    } else if (c.word == "timeline") {
      for (const auto& l : layouts_) {
        if (l.name != a[0]) continue;
        if (!l.result.timeline) return fail(c, a[0] + " has no timeline");
        const int f = static_cast<int>(num(a[1]));
        // The one number is passed as both frame arguments, asking for a single frame instead of a
        // range.
        l.result.root->runAction(engine::TimelineAction::create(l.result.timeline, f, f, false));
        return;
      }
      fail(c, "no layout " + a[0] + " loaded");
    } else {
      // Words not handled above are taken to act on a node named by the first argument, so an
      // unknown word with an unknown name is reported as a missing node.
      auto node = find(a[0]);
      if (!node) return fail(c, "no node " + a[0]);
      onNode(c, node);
    }
  }

 private:
  void onNode(const ShotCommand& c, const std::shared_ptr<engine::Node>& node) {
    const auto& a = c.args;
    if (c.word == "hide" || c.word == "show") {
      node->setVisible(c.word == "show");
    } else if (c.word == "text") {
      // Each cast gives null for a node of another type, so the text goes to the first type that
      // matches.
      if (auto l = std::dynamic_pointer_cast<engine::Label>(node))
        l->setString(a[1]);
      else if (auto b = std::dynamic_pointer_cast<engine::Button>(node))
        b->setTitleText(a[1]);
      else if (auto la = std::dynamic_pointer_cast<engine::LabelAtlas>(node))
        la->setString(a[1]);
      else
        fail(c, a[0] + " holds no text");
    } else if (c.word == "percent") {
      if (auto bar = std::dynamic_pointer_cast<engine::LoadingBar>(node))
        bar->setPercent(num(a[1]));
      else
        fail(c, a[0] + " is no loading bar");
    } else if (c.word == "frame") {
      // A name with a folder is a picture file, as the tutorial pictures are.
      auto s = a[1].find('/') != std::string::npos
                   ? engine::Sprite::create(a[1])
                   : engine::Sprite::createWithSpriteFrameName(a[1]);
      if (!s) return fail(c, "no frame " + a[1]);
      if (a.size() > 2) s->setScale(num(a[2]));
      // The position counts only when both coordinates are present, and a scale must be written
      // before them.
      if (a.size() > 4) s->setPosition(num(a[3]), num(a[4]));
      node->addChild(s);
    } else if (c.word == "skeleton") {
      // The last argument is optional and counts as 1 when left out.
      auto sk = engine::SkeletonAnimation::create(a[1], a[2], a.size() > 4 ? num(a[4]) : 1.0f);
      sk->setAnimation(0, a[3], true);
      node->addChild(sk);
    } else if (c.word == "move") {
      node->setPosition(num(a[1]), num(a[2]));
    } else if (c.word == "scale") {
      node->setScale(num(a[1]));
    } else if (c.word == "rotate") {
      node->setRotation(num(a[1]));
    } else if (c.word == "opacity") {
      node->setOpacity(static_cast<uint8_t>(num(a[1])));
    }
  }

  void loadAtlas(const std::string& file) {
    if (!engine::director().spriteFrameCache()->addSpriteFramesWithFile(file)) {
      std::fprintf(stderr, "layoutshot: atlas %s not loaded\n", file.c_str());
      ++problems_;
    }
  }

  // The newest layout first, so a dialog's "Title" wins over one loaded before it. A path
  // "Tray2/ImgNode" looks for each name below the one before it.
  std::shared_ptr<engine::Node> find(const std::string& path) const {
    for (auto it = layouts_.rbegin(); it != layouts_.rend(); ++it) {
      std::shared_ptr<engine::Node> n = it->result.root;
      size_t start = 0;
      // For "Tray2/ImgNode", 13 characters long, the names are cut at 0 to 5 and 6 to 13; start
      // then becomes 14 and the loop ends. A name that is not found makes n null and ends it
      // early.
      while (n && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        n = engine::seekNodeByName(n, path.substr(start, end - start));
        start = end + 1;
      }
      // The whole path must be found within one layout; after a partial match the search starts
      // afresh in the next older one.
      if (n) return n;
    }
    return nullptr;
  }

  // The order value rises with each node, so nodes keep the sequence of the script.
  void add(const std::shared_ptr<engine::Node>& node) { scene_->addChild(node, order_++); }

  // Throws when the text does not begin with a number; buildShotScene catches that and reports the
  // script line.
  static float num(const std::string& s) { return std::stof(s); }

  void fail(const ShotCommand& c, const std::string& why) {
    std::fprintf(stderr, "layoutshot: line %d: %s\n", c.line, why.c_str());
    ++problems_;
  }

  // Refers to the caller's counter, so problems found here and exceptions caught in buildShotScene
  // add up in one total.
  int& problems_;
  std::shared_ptr<engine::Scene> scene_;
  std::vector<Loaded> layouts_;
  int order_ = 0;
};

}  // namespace

std::shared_ptr<engine::Scene> buildShotScene(const ShotScript& script, int& problems) {
  Builder b(problems);
  for (const auto& c : script.commands) {
    // The try block surrounds a single command, so an exception ends that command and not the rest
    // of the script. What the command had already done to the scene stays.
    try {
      b.run(c);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "layoutshot: line %d: %s\n", c.line, e.what());
      ++problems;
    }
  }
  return b.scene();
}

}  // namespace layoutshot
