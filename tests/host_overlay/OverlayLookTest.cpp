#include <gtest/gtest.h>

#include <cstdlib>

#include "OverlayFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ImageFile.h"
#include "host/StorePrompt.h"

namespace overlaytest {
namespace {

using host::DesktopHostSettings;
using host::Platform;

int lightness(engine::Color4B c) {
  return (c.r + c.g + c.b) / 3;
}

// Drawn over the title's picture, as a player would see them. With PLINKORA_OVERLAY_SHOTS
// naming a folder, the frames are kept there as PNG files to look at.
class OverlayLookTest : public OverlayTest {
 protected:
  engine::PixelImage draw(const char* keepAs) {
    engine::director().render(*renderer);
    engine::PixelImage image = renderer->readPixels();
    if (const char* dir = std::getenv("PLINKORA_OVERLAY_SHOTS"); dir && *dir) {
      std::string error;
      EXPECT_TRUE(engine::savePng(image, std::string(dir) + "/" + keepAs, error)) << error;
    }
    return image;
  }
  static engine::Color4B at(const engine::PixelImage& image, engine::Vec2 p) {
    return engine::pixelAt(image, static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
  }

  // The prompt over the title's picture, then a video over it: the scene dimmed, the
  // buttons in their tones, the panel's cream sheet, the ad's dark cover.
  void checkLooks(const std::string& prefix) {
    auto bg = engine::Sprite::create("MainScene/bg.png");
    bg->setPosition(360, 640);
    scene->addChild(bg);
    step();
    const auto before = draw((prefix + "scene.png").c_str());
    const engine::Vec2 outside{360, 240};

    makeHost(
        Platform::Android,
        [] {
          DesktopHostSettings s;
          s.storePrompt = DesktopHostSettings::StorePrompt::Always;
          return s;
        }(),
        false);
    ASSERT_TRUE(buyDiamond(3).ok);
    step();
    const auto prompt = draw((prefix + "store-prompt.png").c_str());
    EXPECT_LT(lightness(at(prompt, outside)), lightness(at(before, outside)) / 2);

    const engine::Color4B confirm =
        at(prompt, middleOf(*find("ConfirmButton")) + engine::Vec2{0, -28});
    EXPECT_GT(confirm.r, confirm.b + 80) << "orange";
    const engine::Color4B cancel =
        at(prompt, middleOf(*find("CancelButton")) + engine::Vec2{0, -28});
    EXPECT_GT(cancel.b, cancel.r + 60) << "blue";
    const engine::Color4B sheet = at(prompt, middleOf(*find("Panel")) + engine::Vec2{-230, -40});
    EXPECT_GT(lightness(sheet), 200) << "the panel's cream sheet";

    tapNode(*find("CancelButton"));
    desktop->call({kActivity, "showVideoAd", {18, 5}, "(II)V"});
    stepSeconds(1);
    const auto ad = draw((prefix + "video-ad.png").c_str());
    EXPECT_LT(lightness(at(ad, outside)), 50);
  }
};

TEST_F(OverlayLookTest, WithTheKitPictures) {
  checkLooks("");
}

class OverlayLookWithoutAtlasTest : public OverlayLookTest {
 protected:
  void SetUp() override { setUpScreen(false); }
};

TEST_F(OverlayLookWithoutAtlasTest, WithColourBlocks) {
  checkLooks("blocks-");
}

}  // namespace
}  // namespace overlaytest
