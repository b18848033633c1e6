#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Bot/LevelBot.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace bot_test {

// The level bot ready on the built resources, with its log kept quiet; the director it
// played on is let go after each test.
class BotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    std::string error;
    ASSERT_TRUE(bot::prepare(PLINKORA_RES_DIR_FOR_TESTS, error)) << error;
  }
  void TearDown() override {
    engine::director().reset();
    engine::resetLogSink();
  }
};

}  // namespace bot_test
