/*
 * Runs the desktop host services under a Director with a virtual clock, so delayed answers arrive
 * as frames are ticked and no test really waits. make builds the services from a platform name and
 * settings text, and runFrames moves time on by a sixtieth of a second per frame. The host's files
 * go to a temporary folder that is removed with the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Common/services/HostServices.h"
#include "DesktopHostSetup.h"
#include "FakeScreens.h"
#include "HostTestSupport.h"
#include "engine/core/Director.h"
#include "engine/settings/Settings.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;

class DesktopHostSetupTest : public ::testing::Test {
 protected:
  DesktopHostSetupTest() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("plinkora-setup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    director.setClock(engine::Clock::makeVirtual(kStartEpoch));
  }
  ~DesktopHostSetupTest() override { fs::remove_all(dir); }

  std::unique_ptr<HostServices> make(const std::string& platform, const char* settings = "{}") {
    return makeDesktopHostServices(
        platform, dir.string(), std::string(PLINKORA_SOURCE_DIR) + "/res/data",
        engine::Settings::fromJson(nlohmann::json::parse(settings)), f.user, f.config, director);
  }
  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) director.tick(1.0f / 60);
  }

  fs::path dir;
  engine::Director director;
  UserFixture f;
};

TEST_F(DesktopHostSetupTest, TheRemoteConfigurationArrivesBetweenFramesOfTheRun) {
  auto services = make("android", R"({"host": {"remoteConfig": {"delaySeconds": 0.5}}})");
  std::ofstream(dir / "remote-config.json") << R"({"AdStartLevel": 11, "DisableGame": true})";
  services->ad.getRemoteConfigParameter();
  // 20 frames are 0.33 seconds, short of the 0.5 second delay; 40 frames are 0.67, past it.
  runFrames(20);
  EXPECT_EQ(f.user.AdStartLevel, 7);
  runFrames(20);
  EXPECT_EQ(f.user.AdStartLevel, 11);
  EXPECT_TRUE(f.user.DisableGame);
}

TEST_F(DesktopHostSetupTest, AnIosPurchaseIsAnsweredOnTheSchedulerAndTheHostCanPause) {
  auto services = make("ios", R"({"host": {"store": {"delaySeconds": 1}}})");
  EXPECT_TRUE(services->bridge.isIPhone());
  FakeLevelScreen screen;
  // The screen pointer has an empty owner, so it never deletes the local screen, which must
  // outlive the purchase.
  Purchase purchase(
      services->bridge, f.user, f.config, director.clock(), services->push,
      [&screen] { return std::shared_ptr<ScreenLayer>(std::shared_ptr<void>(), &screen); });
  purchase.buyDiamond(2);
  // 30 frames are half the store's delay of one second, so the gold has not moved; 70 frames are
  // past it.
  runFrames(30);
  EXPECT_EQ(f.user.Gold, 30);
  runFrames(40);
  EXPECT_EQ(f.user.Gold, 62);
  EXPECT_EQ(screen.host.events, (std::vector<std::string>{"hideConnect", "success"}));

  // The host pauses and resumes the director through named entry points on the bridge.
  services->bridge.runEntryPoint("pauseGame", nullptr);
  EXPECT_TRUE(director.isPaused());
  services->bridge.runEntryPoint("resumeGame", 0);
  EXPECT_FALSE(director.isPaused());
}

TEST_F(DesktopHostSetupTest, AnUnknownPlatformPlaysAndroid) {
  auto services = make("beos");
  EXPECT_TRUE(services->bridge.isAndroid());
}

}  // namespace
}  // namespace hosttest
