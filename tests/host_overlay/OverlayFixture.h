#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/UiFonts.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "host/DesktopHost.h"
#include "host/GameEntry.h"

namespace overlaytest {

inline const std::string kActivity = "com/quorvel/game/plinkora/AppActivity";

// Writes down every answer the host gives the game.
class RecordingEntry final : public host::GameEntry {
 public:
  void runCallback(int handle, const std::string& text) override {
    got.push_back("callback " + std::to_string(handle) + " " + text);
  }
  void runEntryPoint(const std::string& name, const nlohmann::json& argument) override {
    got.push_back(name + " " +
                  (argument.is_string() ? argument.get<std::string>() : argument.dump()));
  }
  std::vector<std::string> got;
};

inline engine::Vec2 middleOf(const engine::Node& node) {
  const engine::Size s = node.getContentSize();
  return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

inline std::shared_ptr<engine::Node> findIn(const std::shared_ptr<engine::Node>& node,
                                            const std::string& name) {
  if (node->getName() == name) return node;
  for (const auto& c : node->getChildren()) {
    if (auto hit = findIn(c, name)) return hit;
  }
  return nullptr;
}

// The first node of that name in the running scene, searched depth first.
inline std::shared_ptr<engine::Node> find(const std::string& name) {
  auto running = engine::director().getRunningScene();
  return running ? findIn(running, name) : nullptr;
}

// The engine's director on a full-size headless screen (one pixel a design point) with a
// running scene, the built resources and, unless a test says otherwise, the game's atlas;
// and a desktop host answering on the director's scheduler, as in a run.
class OverlayTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  void SetUp() override { setUpScreen(true); }

  void setUpScreen(bool withAtlas) {
    engine::Director& d = engine::director();
    d.reset();
    std::string error;
    renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight, error);
    ASSERT_TRUE(renderer) << error;
    paths.add(PLINKORA_RES_DIR_FOR_TESTS);
    textures = std::make_unique<engine::TextureCache>(*renderer, paths);
    frames = std::make_unique<engine::SpriteFrameCache>(*textures);
    animations = std::make_unique<engine::AnimationCache>();
    d.setTextureCache(textures.get());
    d.setSpriteFrameCache(frames.get());
    d.setAnimationCache(animations.get());
    d.setFrameSize(kWidth, kHeight);
    d.setDesignResolution(720, 1280, engine::ResolutionPolicy::NoBorder);
    const engine::ScreenLayout& l = d.getScreenLayout();
    renderer->setWorldToScreen({l.scale, 0, 0, -l.scale, l.offset.x, kHeight - l.offset.y});
    if (withAtlas) {
      ASSERT_TRUE(frames->addSpriteFramesWithFile("Tex/gamesceneui.json"));
    }
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    scene = engine::Scene::create("TestScene");
    d.runWithScene(scene);
  }

  void TearDown() override {
    desktop.reset();
    engine::director().reset();
    engine::resetLogSink();
    scene.reset();
    animations.reset();
    frames.reset();
    textures.reset();
    renderer.reset();
  }

  host::DesktopHost& makeHost(host::Platform platform, host::DesktopHostSettings settings,
                              bool window) {
    host::DesktopHost::Options o;
    o.platform = platform;
    o.settings = std::move(settings);
    o.window = window;
    o.fonts = {uiFonts().title, uiFonts().body};
    auto defer = [](double delay, std::function<void()> work) {
      engine::director().scheduler().scheduleOnce([work = std::move(work)](float) { work(); }, {},
                                                  static_cast<float>(delay));
    };
    desktop = std::make_unique<host::DesktopHost>(std::move(o), engine::director().clock(), defer);
    desktop->attach(&entry);
    return *desktop;
  }

  host::HostAnswer buyDiamond(int pack) {
    return desktop->call({kActivity, "buyDiamond", {pack}, "(I)V"});
  }

  // Frames of 1/60 s.
  void step(int count = 1) {
    for (int i = 0; i < count; ++i) engine::director().tick(engine::Director::kFrameInterval);
  }
  void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }

  // A touch down and, a frame later, up at a design point.
  void tap(engine::Vec2 p) {
    engine::director().eventDispatcher().touchBegan(p);
    step();
    engine::director().eventDispatcher().touchEnded(p);
    step();
  }
  void tapNode(const engine::Node& node) { tap(middleOf(node)); }

  // A scene button that counts the taps it gets.
  std::shared_ptr<engine::Button> sceneButton(engine::Vec2 at, int& taps) {
    auto b = engine::Button::create("btn_green_m.png", "", "", true);
    b->setPosition(at);
    b->addTouchEventListener([&taps](engine::Button&, engine::TouchEventType phase) {
      if (phase == engine::TouchEventType::Ended) ++taps;
    });
    scene->addChild(b);
    return b;
  }

  engine::SearchPaths paths;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::SpriteFrameCache> frames;
  std::unique_ptr<engine::AnimationCache> animations;
  std::shared_ptr<engine::Scene> scene;
  RecordingEntry entry;
  std::unique_ptr<host::DesktopHost> desktop;
  std::vector<std::string> log;
};

}  // namespace overlaytest
