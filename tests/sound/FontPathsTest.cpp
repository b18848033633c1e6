#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Common/ui/FontPaths.h"
#include "Common/ui/FontStyle.h"
#include "Common/ui/Res.h"
#include "engine/base/Log.h"
#include "engine/settings/Settings.h"

namespace fs = std::filesystem;

namespace {

// A font folder of its own, and every log line written while the test runs.
class FontLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("plinkora-fonts-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "family");
    std::ofstream(dir_ / "Direct.ttf") << "font";
    std::ofstream(dir_ / "family" / "Nested.ttf") << "font";
    // The sink holds this fixture's pointer, so TearDown has to reset it before the fixture is
    // destroyed.
    engine::setLogSink(
        [this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    engine::resetLogSink();
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::vector<std::string> lines_;
};

}  // namespace

TEST_F(FontLookup, ResolvesByPathThenByNameThenByFallback) {
  const std::string direct = (dir_ / "Direct.ttf").string();
  const std::string nested = (dir_ / "family" / "Nested.ttf").string();
  // One line is logged per lookup, not per missing candidate: with Missing.ttf and Gone.ttf both
  // absent, the first candidate comes back unchanged and the count is still 1.
  const struct {
    std::vector<std::string> candidates;
    std::string expected;
    size_t logLines;
  } cases[] = {
      {{direct, "/nowhere/Other.ttf"}, direct, 0},
      // A name alone, or a stale folder, is found by file name one folder down.
      {{"Nested.ttf"}, nested, 0},
      {{"/old/place/Nested.ttf"}, nested, 0},
      {{"/nowhere/Missing.ttf", "Direct.ttf"}, direct, 1},
      {{"/nowhere/Missing.ttf", "/nowhere/Gone.ttf"}, "/nowhere/Missing.ttf", 1},
  };
  for (const auto& c : cases) {
    lines_.clear();
    EXPECT_EQ(resolveFontFile("title", c.candidates, {dir_}), c.expected) << c.candidates.front();
    EXPECT_EQ(lines_.size(), c.logLines) << c.candidates.front();
  }
}

TEST_F(FontLookup, MissingSettingFallsBackToAnInstalledFaceWithOneLine) {
  if (!fs::exists(kDefaultBodyFont)) GTEST_SKIP() << "DejaVu is not installed";
  const auto settings = engine::Settings::fromJson(
      {{"fonts", {{"title", "/nowhere/NoSuchTitle.ttf"}, {"body", "/nowhere/NoSuchBody.ttf"}}}});

  const std::string title = titleFontFile(settings);
  // The title may land on whichever installed face is found, so only its existence is checked; the
  // body must be exactly the default.
  EXPECT_TRUE(fs::is_regular_file(title)) << title;
  EXPECT_NE(title, "/nowhere/NoSuchTitle.ttf");
  EXPECT_EQ(lines_.size(), 1u);

  lines_.clear();
  EXPECT_EQ(bodyFontFile(settings), kDefaultBodyFont);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("NoSuchBody.ttf"), std::string::npos) << lines_[0];

  lines_.clear();
  // With no font configured, the default is the normal choice and logs nothing.
  EXPECT_EQ(bodyFontFile(engine::Settings()), kDefaultBodyFont);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(FontLookup, ResFontNamesMapToTitleFaceStyles) {
  for (const auto& entry : Res::allResources()) {
    if (entry.kind != Res::Kind::Font) continue;
    EXPECT_EQ(styleForResName(entry.path, "T.ttf", "B.ttf").file, "T.ttf") << entry.key;
  }

  const FontStyle score = styleForResName("Fonts/zhandoufenshu.fnt", "T.ttf", "B.ttf");
  EXPECT_EQ(score.file, "T.ttf");
  EXPECT_GT(score.outlineWidth, 0);
  EXPECT_NE(score.color, score.outlineColor);

  const FontStyle level = styleForResName("Fonts/dtgk_shuzi.png", "T.ttf", "B.ttf");
  EXPECT_EQ(level.file, "T.ttf");
  EXPECT_EQ(level.size, 28);  // the character map's glyphs are 28 px tall
  EXPECT_TRUE(lines_.empty());

  const FontStyle unknown = styleForResName("Fonts/nothing.fnt", "T.ttf", "B.ttf");
  EXPECT_EQ(unknown.file, "B.ttf");
  EXPECT_EQ(unknown.outlineWidth, 0);
  // Nothing was cleared since the test began, so this one line comes from the unknown name.
  EXPECT_EQ(lines_.size(), 1u);
}
