/*
 * Plays ads on the desktop host and follows the overlay that stands in for them on the headless
 * screen. Each test makes a native-style call, advances the director frame by frame, and then
 * looks for the overlay by node name and for the answers collected in entry. Time passes only
 * through step and stepSeconds, so the results do not depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "engine/nodes/Label.h"
#include "host/AdOverlay.h"

namespace overlaytest {
namespace {

using host::DesktopHostSettings;
using host::Platform;

// Returns a marker text when the label is missing, so a comparison fails with a readable message
// and no null pointer is followed.
std::string countdown() {
  auto l = std::dynamic_pointer_cast<engine::Label>(find("Countdown"));
  return l ? l->getString() : "(none)";
}

class AdOverlayTest : public OverlayTest {};

TEST_F(AdOverlayTest, AVideoShowsForItsSecondsCountingDownThenAnswers) {
  int sceneTaps = 0;
  auto below = sceneButton({360, 300}, sceneTaps);
  DesktopHostSettings s;
  s.videoSeconds = 3;
  makeHost(Platform::Android, s, false);
  // The second argument, 5, is the callback number that comes back in the answer below.
  ASSERT_TRUE(desktop->call({kActivity, "showVideoAd", {18, 5}, "(II)V"}).ok);
  step();
  auto caption = std::dynamic_pointer_cast<engine::Label>(find("Caption"));
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->getString(), "Video");
  EXPECT_EQ(countdown(), "3");
  tap(middleOf(*below));
  EXPECT_EQ(sceneTaps, 0);
  // Three frames have already run, one from step and two from tap, so this reaches about 1.05 s.
  // The label rounds the remaining 1.95 s up to 2. After 1.8 s more, 0.15 s is left and it still
  // reads 1. The last 0.25 s passes the end.
  stepSeconds(1);
  EXPECT_EQ(countdown(), "2");
  stepSeconds(1.8);
  EXPECT_EQ(countdown(), "1");
  EXPECT_TRUE(entry.got.empty());
  stepSeconds(0.25);
  EXPECT_FALSE(find(host::AdOverlay::kName));
  EXPECT_EQ(entry.got, std::vector<std::string>{"callback 5 success"});
  tap(middleOf(*below));
  EXPECT_EQ(sceneTaps, 1);
  // Waits another full video length to show that the answer is not repeated.
  stepSeconds(3);
  EXPECT_EQ(entry.got.size(), 1u);
}

TEST_F(AdOverlayTest, WhatIsShownForEachAd) {
  struct Case {
    host::HostCall call;
    const char* caption;  // nullptr: nothing shown
    double seconds;
  };
  DesktopHostSettings s;
  s.interstitialSeconds = 2;
  s.videoSeconds = 4;
  const Case cases[] = {
      {{kActivity, "showAdmobInterstitial", {6, true}, "(IZ)V"}, "Ad", 2},
      {{kActivity, "showVideoAd", {6, 1}, "(II)V"}, "Video", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    makeHost(Platform::Android, s, false);
    ASSERT_TRUE(desktop->call(c.call).ok);
    step();
    auto caption = std::dynamic_pointer_cast<engine::Label>(find("Caption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->getString(), c.caption);
    // Looks just before and just after the configured length, which pins the duration to a narrow
    // window.
    stepSeconds(c.seconds - 0.1);
    EXPECT_TRUE(find(host::AdOverlay::kName));
    stepSeconds(0.2);
    EXPECT_FALSE(find(host::AdOverlay::kName));
  }
  // No video ready: nothing plays, the answer comes at once.
  DesktopHostSettings none;
  none.videoAvailable = "no";
  makeHost(Platform::Android, none, false);
  entry.got.clear();
  ASSERT_TRUE(desktop->call({kActivity, "showVideoAd", {6, 2}, "(II)V"}).ok);
  step();
  EXPECT_FALSE(find(host::AdOverlay::kName));
  stepSeconds(0.2);
  EXPECT_EQ(entry.got, std::vector<std::string>{"callback 2 no_fill"});
}

TEST_F(AdOverlayTest, AVideoWhoseSceneGoesStillAnswersOnce) {
  makeHost(Platform::Android, {}, false);
  ASSERT_TRUE(desktop->call({kActivity, "showVideoAd", {18, 5}, "(II)V"}).ok);
  step(30);
  engine::director().replaceScene(engine::Scene::create("NextScene"));
  // The fixture holds its own reference to the old scene. Without dropping it the scene would stay
  // alive after being replaced.
  scene.reset();
  stepSeconds(5);
  EXPECT_EQ(entry.got, std::vector<std::string>{"callback 5 success"});
}

}  // namespace
}  // namespace overlaytest
