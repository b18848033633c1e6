/*
 * Reads small JSON documents into DesktopHostSettings and checks the store prompt mode, the
 * desktop notice switch and whether anything was logged.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/settings/Settings.h"
#include "host/DesktopHostSettings.h"

namespace overlaytest {
namespace {

using host::DesktopHostSettings;
using Mode = DesktopHostSettings::StorePrompt;

DesktopHostSettings read(const char* json) {
  return DesktopHostSettings::fromSettings(engine::Settings::fromJson(nlohmann::json::parse(json)));
}

TEST(OverlaySettingsTest, PromptModeAndDesktopNoticeFromTheHostSection) {
  struct Case {
    const char* json;
    Mode mode;
    bool notice;
    bool logged;
  };
  // Missing keys give the defaults, Window and true, in silence. An unknown mode word or a value
  // of the wrong type gives the same defaults but must leave a log line.
  const Case cases[] = {
      {"{}", Mode::Window, true, false},
      {R"({"host": {"store": {"prompt": "always"}}})", Mode::Always, true, false},
      {R"({"host": {"store": {"prompt": "never"}, "notifications": {"desktopNotice": false}}})",
       Mode::Never, false, false},
      {R"({"host": {"store": {"prompt": "sometimes"}}})", Mode::Window, true, true},
      {R"({"host": {"store": {"prompt": 1}, "notifications": {"desktopNotice": "no"}}})",
       Mode::Window, true, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    engine::setLogSink([&log](engine::LogLevel, const std::string& line) { log.push_back(line); });
    const auto s = read(c.json);
    // The sink holds a reference to this round's log, so it is removed before that vector goes out
    // of scope.
    engine::resetLogSink();
    EXPECT_EQ(s.storePrompt, c.mode) << c.json;
    EXPECT_EQ(s.desktopNotice, c.notice) << c.json;
    EXPECT_EQ(!log.empty(), c.logged) << c.json;
  }
}

}  // namespace
}  // namespace overlaytest
