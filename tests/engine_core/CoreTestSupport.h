#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace coretest {

// Every test starts and ends with a fresh director on the virtual 1/60 clock.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::director().reset(); }
  void TearDown() override { engine::director().reset(); }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) engine::director().tick(engine::Director::kFrameInterval);
  }
  // A running scene to hang nodes on.
  static std::shared_ptr<engine::Scene> runScene(const std::string& name = "TestScene") {
    auto scene = engine::Scene::create(name);
    engine::director().runWithScene(scene);
    return scene;
  }
};

}  // namespace coretest
