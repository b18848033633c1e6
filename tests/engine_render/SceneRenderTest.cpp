/*
 * Draws small scenes and checks single pixels of the result. Each test adds nodes to the fixture's
 * scene, calls step() to bring the picture up to date, and compares the colour at chosen points
 * with the one expected. The first test also sends its frame through a PNG file, so saving and
 * loading images are covered as well. The y axis points up, so a larger y is nearer the top.
 */
#include "HeadlessFixture.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Sprite.h"

namespace engine::testing {
namespace {

constexpr Color4B kGrey{40, 40, 40, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

using SceneRender = HeadlessScene;

TEST_F(SceneRender, SmallSceneMatchesPixelByPixelInItsPng) {
  scene->addChild(ColorLayer::create(kGrey));

  auto picture = textures->addPixels("quadrants", quadrants(64, 64));
  auto plain = Sprite::createWithTexture(picture);
  // Doubled, the 64x64 picture is 128 points wide around x = 200, so it spans 136 to 264 and its
  // quadrant centres lie 32 points from the middle, at 168 and 232.
  plain->setPosition(200, 1000);
  plain->setScale(2);
  scene->addChild(plain);
  auto mirrored = Sprite::createWithTexture(picture);
  mirrored->setPosition(520, 1000);
  mirrored->setScale(2);
  mirrored->setFlippedX(true);
  scene->addChild(mirrored);

  // A white square turned into a diamond, tinted red at half opacity.
  auto diamond =
      Sprite::createWithTexture(textures->addPixels("white", makeSolidImage(32, 32, kWhite)));
  diamond->setPosition(200, 640);
  diamond->setScale(4);
  diamond->setRotation(45);
  diamond->setColor({255, 0, 0});
  diamond->setOpacity(128);
  scene->addChild(diamond);

  // A green square clipped by the opaque left half of a picture.
  PixelImage halfPic = makeSolidImage(64, 64, kWhite);
  // The fourth byte of an RGBA pixel is its alpha. The right half stays white but turns
  // transparent, so only the alpha test can keep it out of the stencil.
  for (int y = 0; y < 64; ++y)
    for (int x = 32; x < 64; ++x) halfPic.rgba[(y * 64 + x) * 4 + 3] = 0;
  auto stencil = Sprite::createWithTexture(textures->addPixels("half", halfPic));
  // Anchored at its corner, the stencil covers the same 192x192 points as the green layer: 440 to
  // 632 across and 200 to 392 up in the scene, with the opaque half ending at x = 536.
  stencil->setAnchorPoint({0, 0});
  stencil->setScale(3);
  auto clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.5f);
  clip->setPosition(440, 200);
  clip->addChild(ColorLayer::create(kGreen, 192, 192));
  scene->addChild(clip);

  step();
  std::string path = ::testing::TempDir() + "scene.png";
  std::string error;
  ASSERT_TRUE(savePng(frame(), path, error)) << error;
  PixelImage png;
  ASSERT_TRUE(loadImageFile(path, png, error)) << error;
  ASSERT_EQ(png.width, kWidth);
  ASSERT_EQ(png.height, kHeight);

  struct Probe {
    const char* what;
    float x, y;
    Color4B want;
  };
  // Opacity 128 mixes red over grey as 255 * 0.502 + 40 * 0.498 = 148, and 40 * 0.498 = 20 for the
  // other channels. The diamond's corners reach 90.5 points from its centre, so the tip probe 80
  // above is inside, though an unturned square would end at 64. The probe 60 across and 60 up is
  // the reverse case.
  const Probe probes[] = {
      {"background", 40, 40, kGrey},
      {"top-left quadrant", 168, 1032, kRed},
      {"top-right quadrant", 232, 1032, kGreen},
      {"bottom-left quadrant", 168, 968, kBlue},
      {"bottom-right quadrant", 232, 968, kWhite},
      {"mirrored top-left", 488, 1032, kGreen},
      {"mirrored bottom-right", 552, 968, kBlue},
      {"diamond centre, half red over grey", 200, 640, {148, 20, 20, 255}},
      {"diamond tip, turned 45 degrees", 200, 720, {148, 20, 20, 255}},
      {"beside the diamond", 260, 700, kGrey},
      {"clip, opaque half", 488, 296, kGreen},
      {"clip, transparent half", 584, 296, kGrey},
      {"above the clip", 488, 420, kGrey},
  };
  for (const auto& p : probes) EXPECT_TRUE(near(at(png, p.x, p.y), p.want)) << p.what;
}

TEST_F(SceneRender, InvertedClipShowsOnlyOutsideItsStencil) {
  auto hole = ColorLayer::create(kWhite, 200, 200);
  auto clip = ClippingNode::create(hole);
  clip->setInverted(true);
  clip->setPosition(260, 540);
  auto red = ColorLayer::create(kRed, 720, 1280);
  // Children are placed relative to the clip, so this offset cancels its position and red covers 0
  // to 720 by 0 to 1280. The hole then spans 260 to 460 by 540 to 740.
  red->setPosition(-260, -540);
  clip->addChild(red);
  scene->addChild(clip);
  step();
  PixelImage img = frame();
  EXPECT_TRUE(near(at(img, 360, 640), {0, 0, 0, 255}));
  EXPECT_TRUE(near(at(img, 100, 100), kRed));
  EXPECT_TRUE(near(at(img, 600, 1200), kRed));
}

TEST_F(SceneRender, MissingPictureShowsMagentaPlaceholder) {
  auto sprite = Sprite::create("no/such/picture.png");
  sprite->setPosition(360, 640);
  scene->addChild(sprite);
  step();
  EXPECT_TRUE(near(at(frame(), 360, 640), {255, 0, 255, 255}));
  EXPECT_GT(sprite->getContentSize().width, 0);
}

}  // namespace
}  // namespace engine::testing
