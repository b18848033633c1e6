#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/ui/UiFonts.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "host/DesktopHost.h"
#include "host/GameEntry.h"
#include "support/HeadlessScreenTest.h"
#include "support/RecordingEntry.h"

namespace overlaytest {

inline const std::string kActivity = "com/quorvel/game/plinkora/AppActivity";

using support::RecordingEntry;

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
class OverlayTest : public support::HeadlessScreenTest {
 protected:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  void SetUp() override { setUpScreen(true); }

  void setUpScreen(bool withAtlas) {
    paths.add(PLINKORA_RES_DIR_FOR_TESTS);
    ASSERT_NO_FATAL_FAILURE(openScreen(kWidth, kHeight));
    if (withAtlas) {
      ASSERT_TRUE(frames->addSpriteFramesWithFile("Tex/gamesceneui.json"));
    }
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    runScene("TestScene");
  }

  void TearDown() override {
    desktop.reset();
    engine::director().reset();
    engine::resetLogSink();
    closeScreen();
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

  RecordingEntry entry;
  std::unique_ptr<host::DesktopHost> desktop;
  std::vector<std::string> log;
};

}  // namespace overlaytest
