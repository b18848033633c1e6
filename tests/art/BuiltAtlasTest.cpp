// Every atlas the build produced points at an existing picture and keeps its frames inside it;
// the art manifest names only atlases, frames and pictures that exist.
#include <gtest/gtest.h>

#include <set>

#include "art/ArtTestSupport.h"

namespace fs = std::filesystem;

namespace {

TEST(BuiltAtlasTest, EveryAtlasReferencesItsPictureAndStaysInside) {
  int atlases = 0;
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(arttest::resDir())) {
    if (entry.path().extension() != ".json") continue;
    const auto json = arttest::readJson(entry.path());
    if (json.is_discarded() || !json.is_object() || !json.contains("frames") ||
        !json.contains("texture"))
      continue;  // another kind of JSON file
    ++atlases;
    SCOPED_TRACE(entry.path().string());
    const fs::path texture = entry.path().parent_path() / json.at("texture").get<std::string>();
    auto page = arttest::loadRgba(texture);
    ASSERT_TRUE(page) << "missing picture " << texture;
    std::vector<arttest::Rect> placed;
    for (const auto& [name, f] : json.at("frames").items()) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(names.insert(name).second) << "frame name used by two atlases";
      const arttest::Rect r{f.at("x"), f.at("y"), f.at("w"), f.at("h")};
      EXPECT_GT(r.w, 0);
      EXPECT_GT(r.h, 0);
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.w, page->w);
      EXPECT_LE(r.y + r.h, page->h);
      EXPECT_LE(r.w, f.at("sourceW").get<int>());
      EXPECT_LE(r.h, f.at("sourceH").get<int>());
      for (const auto& other : placed) EXPECT_FALSE(arttest::overlaps(r, other));
      placed.push_back(r);
    }
  }
  EXPECT_GT(atlases, 0) << "no atlas under " << arttest::resDir();
}

TEST(BuiltAtlasTest, ManifestNamesWhatExists) {
  const auto manifest = arttest::readJson(arttest::resDir() / "art-manifest.json");
  ASSERT_FALSE(manifest.is_discarded());
  for (const auto& [atlasPath, atlas] : manifest.at("atlases").items()) {
    SCOPED_TRACE(atlasPath);
    const auto json = arttest::readJson(arttest::resDir() / atlasPath);
    ASSERT_FALSE(json.is_discarded());
    EXPECT_TRUE(fs::exists(arttest::resDir() / atlas.at("texture").get<std::string>()));
    for (const auto& frame : atlas.at("frames")) {
      EXPECT_TRUE(json.at("frames").contains(frame.get<std::string>())) << frame;
      EXPECT_EQ(manifest.at("frames").at(frame.get<std::string>()), atlasPath);
    }
  }
  for (const auto& picture : manifest.at("pictures"))
    EXPECT_TRUE(fs::exists(arttest::resDir() / picture.get<std::string>())) << picture;
  // The names the board's rules use are all there.
  for (const char* name : {"bubble_1.png", "bubble_4.png", "xiaomaoqiu_2.png", "wenhao_fugai.png",
                           "soutou_dan.png", "suolianwei.png", "line_other_3.png", "deaf_13.png",
                           "huo_daiji_15.png", "shandian_daiji_16.png", "HYh_23.png", "jssd_14.png",
                           "tong.png", "chongzi2.png", "youwin.png", "Amazing-5000.png"})
    EXPECT_TRUE(manifest.at("frames").contains(name)) << name;
}

}  // namespace
