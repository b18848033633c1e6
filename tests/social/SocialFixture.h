#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/services/HostBridge.h"
#include "Common/services/SocialServices.h"
#include "Conf/Config.h"
#include "Social/FacebookHelper.h"
#include "engine/base/Clock.h"
#include "engine/core/CallbackErrors.h"
#include "engine/core/Scheduler.h"
#include "engine/storage/KeyValueStore.h"
#include "host/DesktopHost.h"
#include "support/SimulatedFacebookHost.h"

namespace social_test {

// Counts the host calls by method on the way to the desktop host.
class CountingHost final : public host::NativeHost {
 public:
  host::NativeHost* inner = nullptr;
  std::map<std::string, int> calls;
  host::HostAnswer call(const host::HostCall& c) override {
    ++calls[c.method];
    return inner->call(c);
  }
};

// A connect dialog that does with the session what the real ones do, and notes each status.
class RecordingConnectDlg final : public FacebookConnectDlgApi {
 public:
  FacebookHelper* helper = nullptr;
  std::vector<std::string> statuses;
  void facebookLogin() override { helper->doFacebookLogin(); }
  void facebookLogout() override { helper->doFacebookLogout(); }
  void onLoggedIn() override {
    statuses.push_back("in");
    helper->beginSession();
  }
  void onLoggedOut() override {
    statuses.push_back("out");
    helper->endSession();
  }
  void onLoginError() override {
    statuses.push_back("error");
    helper->endSession();
  }
  void onLoginCancel() override {
    statuses.push_back("cancel");
    helper->endSession();
  }
};

// The session over the simulated Facebook of the desktop host, with its facebook.json
// written into a data folder of its own; host answers run on the fixture's scheduler.
class SocialTest : public ::testing::Test {
 protected:
  void TearDown() override {
    helper.reset();
    facebookHost.reset();
  }

  void start(const std::string& facebookJson, host::Platform platform = host::Platform::Android,
             const std::string& network = "true") {
    facebookHost.reset();
    facebookHost = std::make_unique<support::SimulatedFacebookHost>(
        facebookJson, clock,
        [this](double delay, std::function<void()> work) {
          scheduler.scheduleOnce([work = std::move(work)](float) { work(); }, {},
                                 static_cast<float>(delay));
        },
        support::SimulatedFacebookHost::Options{
            .platform = platform, .network = network, .front = &counting});
    desktop = &facebookHost->desktop();
    bridge = &facebookHost->bridge();
    dataDir = facebookHost->dataDir();
    counting.inner = desktop;
    helper = std::make_unique<FacebookHelper>(*bridge, user, scheduler, [this] { return &dialog; });
    dialog.helper = helper.get();
  }

  // Steps the scheduler (and the clock) by `seconds` in frames of 0.1 s.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      clock.advance(0.1);
      scheduler.update(0.1f);
    }
  }

  engine::CallbackErrors errors;
  engine::Scheduler scheduler{errors};
  engine::Clock clock = engine::Clock::makeVirtual(1'767'225'600);
  std::unique_ptr<engine::KeyValueStore> store = engine::makeMemoryStore();
  GameSaver saver{*store, Config.TEA_KEY};
  LevelList levels;
  User user{saver, levels, clock};
  CountingHost counting;
  std::unique_ptr<support::SimulatedFacebookHost> facebookHost;
  host::DesktopHost* desktop = nullptr;  // facebookHost's
  HostBridge* bridge = nullptr;          // facebookHost's
  std::string dataDir;                   // facebookHost's
  RecordingConnectDlg dialog;
  std::unique_ptr<FacebookHelper> helper;
};

}  // namespace social_test
