// Round trip through the atlas packer: small generated pictures in, atlas JSON and picture out.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "art/ArtTestSupport.h"

namespace fs = std::filesystem;
using arttest::Rect;

namespace {

struct Opaque {
  int x, y, w, h;
  Uint8 r, g, b;
};

struct Case {
  const char* name;
  int w, h;
  Opaque opaque;
  // What the packer must report.
  int trimW, trimH, offsetX, offsetY;
};

// Partly transparent pictures; the last one's opaque width has the wrong parity for its
// picture, so the trim grows by a pixel to keep the offset whole.
const Case kCases[] = {
    {"corner.png", 20, 10, {3, 2, 6, 4, 250, 10, 10}, 6, 4, -4, 1},
    {"full.png", 16, 16, {0, 0, 16, 16, 10, 250, 10}, 16, 16, 0, 0},
    {"dot.png", 9, 7, {6, 1, 1, 1, 10, 10, 250}, 1, 1, 2, 2},
    {"odd.png", 10, 10, {2, 0, 3, 10, 200, 200, 0}, 4, 10, -1, 0},
};

class AtlasPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("plinkora_atlaspack_" + std::to_string(::getpid()) + "_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path writePicture(const Case& c) {
    arttest::Surface s(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect r{c.opaque.x, c.opaque.y, c.opaque.w, c.opaque.h};
    SDL_FillRect(s.get(), &r, SDL_MapRGBA(s->format, c.opaque.r, c.opaque.g, c.opaque.b, 255));
    const fs::path p = dir_ / c.name;
    EXPECT_EQ(IMG_SavePNG(s.get(), p.string().c_str()), 0);
    return p;
  }

  int runPacker(const std::string& listText) {
    {
      std::ofstream list(dir_ / "frames.txt");
      list << listText;
    }
    std::ostringstream cmd;
    cmd << '"' << arttest::packerPath().string() << "\" --list \"" << (dir_ / "frames.txt").string()
        << "\" --json \"" << (dir_ / "out" / "Board.json").string() << "\" --png \""
        << (dir_ / "out" / "Board.png").string() << "\" 2>/dev/null";
    return std::system(cmd.str().c_str());
  }

  fs::path dir_;
};

TEST_F(AtlasPackTest, PacksTrimmedFramesThatReadBack) {
  std::string list;
  for (const Case& c : kCases) list += std::string(c.name) + "\t" + writePicture(c).string() + "\n";
  ASSERT_EQ(runPacker(list), 0);

  const auto json = arttest::readJson(dir_ / "out" / "Board.json");
  ASSERT_FALSE(json.is_discarded());
  EXPECT_EQ(json.at("texture"), "Board.png");
  auto page = arttest::loadRgba(dir_ / "out" / json.at("texture").get<std::string>());
  ASSERT_TRUE(page);
  ASSERT_EQ(json.at("frames").size(), std::size(kCases));

  std::vector<Rect> placed;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto& f = json.at("frames").at(c.name);
    const Rect r{f.at("x"), f.at("y"), f.at("w"), f.at("h")};
    EXPECT_EQ(f.at("sourceW"), c.w);
    EXPECT_EQ(f.at("sourceH"), c.h);
    EXPECT_EQ(r.w, c.trimW);
    EXPECT_EQ(r.h, c.trimH);
    EXPECT_EQ(f.at("offsetX"), c.offsetX);
    EXPECT_EQ(f.at("offsetY"), c.offsetY);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, page->w);
    EXPECT_LE(r.y + r.h, page->h);
    for (const Rect& other : placed) EXPECT_FALSE(arttest::overlaps(r, other));
    placed.push_back(r);

    // The opaque block lands where the rectangle and the offsets say it does.
    const int srcLeft = (c.w - r.w) / 2 + f.at("offsetX").get<int>();
    const int srcTop = (c.h - r.h) / 2 - f.at("offsetY").get<int>();
    const int ax = r.x + (c.opaque.x - srcLeft);
    const int ay = r.y + (c.opaque.y - srcTop);
    Uint8 pr, pg, pb, pa;
    SDL_GetRGBA(arttest::pixelAt(page.get(), ax, ay), page->format, &pr, &pg, &pb, &pa);
    EXPECT_EQ(pa, 255);
    EXPECT_EQ(pr, c.opaque.r);
    EXPECT_EQ(pg, c.opaque.g);
    EXPECT_EQ(pb, c.opaque.b);
  }
}

TEST_F(AtlasPackTest, RefusesBadFrameLists) {
  const fs::path pic = writePicture(kCases[0]);
  const std::string twice = "a.png\t" + pic.string() + "\na.png\t" + pic.string() + "\n";
  const std::string missing = "a.png\t" + (dir_ / "nowhere.png").string() + "\n";
  const std::string noTab = "a.png " + pic.string() + "\n";
  for (const std::string& list : {twice, missing, noTab, std::string()}) {
    SCOPED_TRACE(list);
    EXPECT_NE(runPacker(list), 0);
    EXPECT_FALSE(fs::exists(dir_ / "out" / "Board.json"));
  }
}

}  // namespace
