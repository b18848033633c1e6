#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Common/services/HostServices.h"
#include "Conf/LevelData.h"
#include "Lib/UILoader.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Button.h"
#include "foundation_ui/UiFixture.h"
#include "host/HostTestSupport.h"

namespace fui {

// What the dialogs of any screen run on: the headless screen with the shared atlas
// (UiTest), the level data (read once a process), the run's player record on a memory
// store with a virtual clock of its own, and the host services over a recording native
// host. The level and map dialog fixtures put their screen's host on top.
class DialogRunTest : public UiTest {
 protected:
  void openDialogRun(host::Platform platform) {
    UiTest::SetUp();
    static bool levelsLoaded = false;
    if (!levelsLoaded) {
      loadLevelData(std::string(PLINKORA_RES_DIR_FOR_TESTS));
      levelsLoaded = true;
    }
    services = std::make_unique<HostServices>(platform, &native, f.user, f.config, f.clock, 7);
    services->purchase.registerEntryPoint();
  }

  // Frames of 1/60 s on the engine and on the player's virtual clock together.
  void run(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      f.clock.advance(1.0 / 60);
      step();
    }
  }

  std::shared_ptr<engine::Node> node(const engine::Node& dialog, const std::string& name) {
    return UILoader::seekNodeByName(
        std::const_pointer_cast<engine::Node>(dialog.shared_from_this()), name);
  }

  // Presses and releases a button of a dialog, then lets the button lock open again.
  void press(const engine::Node& dialog, const std::string& name) {
    auto b = std::dynamic_pointer_cast<engine::Button>(node(dialog, name));
    ASSERT_TRUE(b) << name;
    ASSERT_TRUE(b->isVisible()) << name << " is hidden";
    tap(b->convertToWorldSpaceAR({0, 0}));
    run(0.5);
  }

  // Draws the screen into build/<folder>/<name>.png for review.
  void shootInto(const std::string& folder, const std::string& name) {
    draw();
    const std::filesystem::path dir =
        std::filesystem::path(PLINKORA_RES_DIR_FOR_TESTS).parent_path() / folder;
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(engine::savePng(renderer->readPixels(), (dir / (name + ".png")).string(), error))
        << error;
  }

  hosttest::UserFixture f;
  hosttest::RecordingHost native;
  std::unique_ptr<HostServices> services;
};

}  // namespace fui
