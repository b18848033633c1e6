#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "support/HeadlessScreenTest.h"

namespace extras {

// Log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { engine::resetLogSink(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines;
};

// A fresh director on the virtual 1/60 clock with a running scene, a headless screen of
// 360x640 (two design points a pixel) and the caches, looking up files in the built res/.
class ExtrasTest : public support::HeadlessScreenTest {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  void SetUp() override {
    paths.add(PLINKORA_RES_DIR_FOR_TESTS);
    ASSERT_NO_FATAL_FAILURE(openScreen(kWidth, kHeight));
    runScene("ExtrasScene");
  }

  void TearDown() override {
    engine::director().reset();
    closeScreen();
  }

  static void frames60(int count) {
    for (int i = 0; i < count; ++i) engine::director().tick(engine::Director::kFrameInterval);
  }
};

}  // namespace extras
