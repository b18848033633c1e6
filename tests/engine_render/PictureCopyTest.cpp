// Copies the software renderer makes itself (blended, mirrored, faded, tinted, added,
// turned) show what SDL's own software copy shows: the same pixels where nothing is turned,
// the same picture up to resampling where it is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/render/PixelBlit.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

constexpr int kW = 96;
constexpr int kH = 80;
constexpr int kPicW = 24;
constexpr int kPicH = 16;
constexpr Color4B kWhite{255, 255, 255, 255};

// Every pixel different, alpha rising from `minAlpha` at the top-left corner to 255 at the
// bottom-right one, so a misplaced, mirrored or wrongly blended pixel shows.
PixelImage picture(int w, int h, int minAlpha) {
  PixelImage img = makeSolidImage(w, h, {0, 0, 0, 255});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t i = (static_cast<size_t>(y) * w + x) * 4;
      img.rgba[i] = static_cast<char>(40 + x * 200 / w);
      img.rgba[i + 1] = static_cast<char>(230 - y * 180 / h);
      img.rgba[i + 2] = static_cast<char>(60 + 150 * (x + 2 * y) / (w + 2 * h));
      img.rgba[i + 3] = static_cast<char>(minAlpha + (255 - minAlpha) * (x + y) / (w + h - 2));
    }
  return img;
}

PixelImage backdrop() {
  PixelImage img = makeSolidImage(kW, kH, {0, 0, 0, 255});
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      size_t i = (static_cast<size_t>(y) * kW + x) * 4;
      img.rgba[i] = static_cast<char>(x * 255 / kW);
      img.rgba[i + 1] = static_cast<char>(90 + (x ^ y) % 120);
      img.rgba[i + 2] = static_cast<char>(y * 255 / kH);
    }
  return img;
}

// One copy of the picture: where its top-left corner lands before it turns, how big it is
// shown, how it is turned (clockwise on the screen), mirrored, modulated and blended.
struct Copy {
  float x = 30, y = 20;
  float w = kPicW, h = kPicH;
  float degrees = 0;
  bool flipX = false, flipY = false;
  Color4B color = kWhite;
  BlendMode blend = BlendMode::Normal;
  int minAlpha = 120;
};

// The copy drawn by our renderer on a headless screen (y down, as SDL's screen), `frames`
// times, each drawn whole.
PixelImage ours(const Copy& c, std::unique_ptr<SdlRenderer> r = nullptr, int frames = 1) {
  std::string error;
  if (!r) r = SdlRenderer::createHeadless(kW, kH, error);
  EXPECT_TRUE(r) << error;
  if (!r) return {};
  r->setWorldToScreen({1, 0, 0, 1, 0, 0});  // world is screen pixels here
  auto back = r->createTexture(backdrop());
  auto pic = r->createTexture(picture(kPicW, kPicH, c.minAlpha));
  for (int frame = 0; frame < frames; ++frame) {
    r->invalidate();
    r->beginFrame({0, 0, 0, 255});
    r->drawTexture(*back, {{0, 0}, {kW, kH}}, {kW, kH}, {1, 0, 0, -1, 0, kH}, kWhite,
                   BlendMode::Normal);
    const float t = c.degrees * static_cast<float>(M_PI) / 180.0f;
    const float cs = std::cos(t), sn = std::sin(t);
    const float cx = c.x + c.w / 2, cy = c.y + c.h / 2;
    // Local (u, v) with v up: screen = centre + turn * (u - w/2, h/2 - v).
    Affine m{cs, sn, sn, -cs, 0, 0};
    m.tx = cx - (cs * c.w / 2 + sn * c.h / 2);
    m.ty = cy - (sn * c.w / 2 - cs * c.h / 2);
    r->drawTexture(*pic, {{0, 0}, {kPicW, kPicH}}, {c.w, c.h}, m, c.color, c.blend, c.flipX,
                   c.flipY);
    r->endFrame();
  }
  return r->readPixels();
}

// The same copy made by SDL's software renderer alone.
PixelImage sdls(const Copy& c) {
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Surface, Free> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
  std::unique_ptr<SDL_Renderer, Free> r(SDL_CreateSoftwareRenderer(surface.get()));
  auto upload = [&](const PixelImage& img) {
    SDL_Texture* t = SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
    std::vector<uint32_t> argb(static_cast<size_t>(img.width) * img.height);
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), img.width * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), img.width * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
  };
  SDL_Texture* back = upload(backdrop());
  SDL_Texture* pic = upload(picture(kPicW, kPicH, c.minAlpha));
  SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r.get(), back, nullptr, nullptr);
  SDL_SetTextureBlendMode(pic,
                          c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(pic, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(pic, c.color.a);
  const SDL_FRect dst{c.x, c.y, c.w, c.h};
  const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(r.get(), pic, nullptr, &dst, c.degrees, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_RenderFlush(r.get());
  PixelImage image = makeSolidImage(kW, kH, {0, 0, 0, 255});
  SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_RGBA32, image.rgba.data(), kW * 4);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = static_cast<char>(255);
  SDL_DestroyTexture(back);
  SDL_DestroyTexture(pic);
  return image;
}

std::string firstDifference(const PixelImage& a, const PixelImage& b) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      size_t i = (static_cast<size_t>(y) * kW + x) * 4;
      for (int k = 0; k < 3; ++k)
        if (a.rgba[i + k] != b.rgba[i + k]) {
          return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " +
                 std::to_string(k) + ": " + std::to_string(static_cast<uint8_t>(a.rgba[i + k])) +
                 " vs SDL's " + std::to_string(static_cast<uint8_t>(b.rgba[i + k]));
        }
    }
  return "";
}

struct UprightCase {
  const char* name;
  Copy copy;
};

class UprightCopy : public ::testing::TestWithParam<UprightCase> {};

TEST_P(UprightCopy, ShowsExactlyWhatSdlsCopyShows) {
  const Copy& c = GetParam().copy;
  EXPECT_EQ(firstDifference(ours(c), sdls(c)), "");
}

Copy with(auto change) {
  Copy c;
  change(c);
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, UprightCopy,
    ::testing::Values(UprightCase{"Plain", Copy{}}, UprightCase{"PlainOddWidth", with([](Copy& c) {
                                                                  c.w = 23;
                                                                  c.h = 15;
                                                                })},
                      UprightCase{"Faded", with([](Copy& c) {
                                    c.color = {255, 255, 255, 128};
                                  })},
                      UprightCase{"Tinted", with([](Copy& c) {
                                    c.color = {250, 100, 30, 255};
                                  })},
                      UprightCase{"TintedAndFaded", with([](Copy& c) {
                                    c.color = {90, 200, 255, 77};
                                  })},
                      UprightCase{"OpaqueFaded", with([](Copy& c) {
                                    c.minAlpha = 255;
                                    c.color = {255, 255, 255, 200};
                                  })},
                      UprightCase{"OpaqueTinted", with([](Copy& c) {
                                    c.minAlpha = 255;
                                    c.color = {128, 255, 64, 255};
                                  })},
                      UprightCase{"Added", with([](Copy& c) { c.blend = BlendMode::Additive; })},
                      UprightCase{"AddedAndFaded", with([](Copy& c) {
                                    c.blend = BlendMode::Additive;
                                    c.color = {255, 180, 255, 140};
                                  })},
                      UprightCase{"MirroredLeftRight", with([](Copy& c) { c.flipX = true; })},
                      UprightCase{"MirroredUpDown", with([](Copy& c) { c.flipY = true; })},
                      UprightCase{"MirroredAndFaded", with([](Copy& c) {
                                    c.flipX = true;
                                    c.color = {255, 255, 255, 99};
                                  })},
                      UprightCase{"MirroredOpaque", with([](Copy& c) {
                                    c.minAlpha = 255;
                                    c.flipX = true;
                                  })},
                      UprightCase{"FadedAndStretched", with([](Copy& c) {
                                    c.w = 37;
                                    c.h = 22;
                                    c.color = {255, 255, 255, 160};
                                  })},
                      UprightCase{"MirroredAndStretched", with([](Copy& c) {
                                    c.w = 31;
                                    c.h = 29;
                                    c.flipY = true;
                                  })},
                      UprightCase{"FadedAtASubPixel", with([](Copy& c) {
                                    c.x = 30.7f;
                                    c.y = 19.4f;
                                    c.color = {255, 255, 255, 128};
                                  })},
                      UprightCase{"FadedHalfOffTheScreen", with([](Copy& c) {
                                    c.x = -9;
                                    c.y = kH - 7;
                                    c.color = {255, 255, 255, 200};
                                  })},
                      // Mirrored rows are read backwards four pixels at a time: cut at the
                      // left, the first pixel shown and the odd ones at the end must still
                      // be the right ones.
                      UprightCase{"MirroredFadedAndCutAtTheLeft", with([](Copy& c) {
                                    c.x = -9;
                                    c.flipX = true;
                                    c.color = {255, 255, 255, 180};
                                  })},
                      UprightCase{"MirroredAndCutAtTheLeft", with([](Copy& c) {
                                    c.x = -9;
                                    c.flipX = true;
                                  })}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a turned copy's pixel centre falls in the picture, in its pixels, or NaN when it
// falls outside the box the picture is shown in.
struct Mapped {
  double u, v;
};
Mapped mapBack(const Copy& c, double px, double py) {
  const double t = c.degrees * M_PI / 180.0;
  const double rx = px - (c.x + c.w / 2), ry = py - (c.y + c.h / 2);
  double lx = std::cos(t) * rx + std::sin(t) * ry + c.w / 2;
  double ly = -std::sin(t) * rx + std::cos(t) * ry + c.h / 2;
  if (c.flipX) lx = c.w - lx;
  if (c.flipY) ly = c.h - ly;
  return {lx * kPicW / c.w, ly * kPicH / c.h};
}

int channelGap(const PixelImage& a, const PixelImage& b, int x, int y) {
  size_t i = (static_cast<size_t>(y) * kW + x) * 4;
  int gap = 0;
  for (int k = 0; k < 3; ++k)
    gap = std::max(
        gap, std::abs(static_cast<uint8_t>(a.rgba[i + k]) - static_cast<uint8_t>(b.rgba[i + k])));
  return gap;
}

struct TurnedCase {
  const char* name;
  Copy copy;
};

class TurnedCopy : public ::testing::TestWithParam<TurnedCase> {};

// Inside the picture (away from its edges, which each smooths its own way) the two agree
// but for resampling; well outside it the backdrop is untouched.
TEST_P(TurnedCopy, ShowsThePictureWhereSdlDoesAndLeavesTheRestAlone) {
  const Copy& c = GetParam().copy;
  const PixelImage mine = ours(c), theirs = sdls(c);
  Copy nothing = c;
  nothing.color.a = 0;
  const PixelImage bare = sdls(nothing);
  int inside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Mapped m = mapBack(c, x + 0.5, y + 0.5);
      const double margin = std::min({m.u, m.v, kPicW - m.u, kPicH - m.v});
      if (margin > 1.5) {
        ++inside;
        EXPECT_LE(channelGap(mine, theirs, x, y), 12)
            << "inside at " << x << ", " << y << " gap " << channelGap(mine, theirs, x, y);
      } else if (margin < -1.5) {
        EXPECT_EQ(channelGap(mine, bare, x, y), 0) << "outside at " << x << ", " << y;
      }
    }
  EXPECT_GT(inside, 100);
}

INSTANTIATE_TEST_SUITE_P(Pictures, TurnedCopy,
                         ::testing::Values(TurnedCase{"Turned30",
                                                      with([](Copy& c) { c.degrees = 30; })},
                                           TurnedCase{"TurnedBackAndFaded", with([](Copy& c) {
                                                        c.degrees = -50;
                                                        c.color = {255, 255, 255, 140};
                                                      })},
                                           TurnedCase{"QuarterTurnOpaque", with([](Copy& c) {
                                                        c.degrees = 90;
                                                        c.minAlpha = 255;
                                                      })},
                                           TurnedCase{"TurnedMirroredAndTinted", with([](Copy& c) {
                                                        c.degrees = 200;
                                                        c.flipX = true;
                                                        c.color = {255, 120, 200, 255};
                                                      })},
                                           TurnedCase{"TurnedAndStretched", with([](Copy& c) {
                                                        c.degrees = 75;
                                                        c.w = 40;
                                                        c.h = 30;
                                                      })},
                                           TurnedCase{"TurnedAndAdded", with([](Copy& c) {
                                                        c.degrees = 15;
                                                        c.blend = BlendMode::Additive;
                                                        c.minAlpha = 255;
                                                      })}),
                         [](const auto& info) { return std::string(info.param.name); });

// A turned copy drawn again on the same spot is kept ready from its second draw on; the
// kept copy shows what drawing it afresh shows.
TEST(TurnedCopyKept, ShowsWhatAFreshDrawShows) {
  for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
    Copy c;
    c.degrees = 33;
    c.color = {255, 200, 255, 150};
    c.blend = blend;
    std::string error;
    EXPECT_EQ(firstDifference(ours(c, SdlRenderer::createHeadless(kW, kH, error), 3), ours(c)), "");
  }
}

// A software window draws straight into its framebuffer, which keeps the frame: turned,
// stretched, mirrored and faded copies show there what the headless screen shows.
TEST(SoftwareWindowCopy, ShowsWhatTheHeadlessScreenShows) {
  Copy turned;
  turned.degrees = 35;
  turned.color = {200, 255, 255, 170};
  Copy stretched;
  stretched.w = 41;
  stretched.h = 11;
  Copy mirroredAndAdded;
  mirroredAndAdded.flipX = true;
  mirroredAndAdded.blend = BlendMode::Additive;
  for (const Copy& c : {turned, stretched, mirroredAndAdded}) {
    std::string error;
    auto window = SdlRenderer::createWindow("copies", kW, kH, true, error);
    if (!window || window->screenWidth() != kW || window->screenHeight() != kH)
      GTEST_SKIP() << "no software window here: " << error;
    EXPECT_STREQ(window->rendererName(), "software (window framebuffer)");
    EXPECT_EQ(firstDifference(ours(c, std::move(window), 2), ours(c)), "");
  }
}

// The copies above run the loops built for this machine; a second run of them under ctest
// holds them to the build for any processor, which a machine with AVX2 never picks itself.
TEST(PixelLoops, RunTheBuildTheEnvironmentAndTheProcessorAllow) {
  const char* forced = std::getenv("PLINKORA_PIXEL_LOOPS");
  const bool plain = forced && std::string(forced) == "plain";
#if defined(__x86_64__)
  EXPECT_EQ(pixelLoopsUseAvx2(), !plain && __builtin_cpu_supports("avx2"));
#else
  EXPECT_FALSE(pixelLoopsUseAvx2());
#endif
}

}  // namespace
}  // namespace engine
