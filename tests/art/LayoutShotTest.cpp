// The layout screenshot tool: every shot file of the level screen and the shop renders with
// no problem (so each names only nodes, frames and pictures that exist), and a shot that
// names something missing says where and still writes its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art/ArtTestSupport.h"
#include "support/BinaryRun.h"

namespace arttest {
namespace {

namespace fs = std::filesystem;

// Resolves the tool beside the resource folder, under the same parent, so the binary must already
// be built there when the tests run.
fs::path toolPath() {
  return resDir().parent_path() / "tools" / "layoutshot" / "layoutshot";
}

std::string shotCommand(const fs::path& shot, const fs::path& png) {
  std::ostringstream cmd;
  cmd << '\'' << toolPath().string() << "' --res '" << resDir().string() << "' '" << shot.string()
      << "' '" << png.string() << '\'';
  return cmd.str();
}

TEST(LayoutShotTest, EveryShotOfTheLevelAndTheShopRendersCleanly) {
  const fs::path dir = support::freshTestFolder("layoutshot");
  std::vector<fs::path> shots;
  for (const auto& e :
       fs::directory_iterator(fs::path(PLINKORA_SOURCE_DIR) / "tools" / "layoutshot" / "shots"))
    if (e.path().extension() == ".shot") shots.push_back(e.path());
  std::sort(shots.begin(), shots.end());
  // Without a minimum, an empty folder would skip the loop and the test would pass having rendered
  // nothing.
  ASSERT_GE(shots.size(), 15u);
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.filename().string());
    const fs::path png = dir / (shot.stem().string() + ".png");
    const support::Outcome r = support::runIn(dir, shotCommand(shot, png));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Surface picture = loadRgba(png);
    // Asserted because the size checks dereference the picture; an unreadable one ends the test
    // before the remaining shots.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 720);
    EXPECT_EQ(picture->h, 1280);
  }
}

TEST(LayoutShotTest, AMissingNodeIsNamedWithItsLineAndThePictureIsStillTaken) {
  const fs::path dir = support::freshTestFolder("layoutshot");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tool opens it.
  std::ofstream(dir / "broken.shot") << "layout Common/InfoDlg 360 640\n"
                                        "hide NoSuchNode\n";
  const support::Outcome r = support::runIn(dir, shotCommand(dir / "broken.shot", dir / "b.png"));
  // Exit code 1 goes with a picture that was still written, 2 with a shot file rejected before
  // drawing.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("line 2: no node NoSuchNode"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir / "b.png"));
}

TEST(LayoutShotTest, ABadLineStopsBeforeAnythingIsDrawn) {
  const fs::path dir = support::freshTestFolder("layoutshot");
  std::ofstream(dir / "bad.shot") << "# a comment\nlayout Common/InfoDlg 360\n";
  const support::Outcome r = support::runIn(dir, shotCommand(dir / "bad.shot", dir / "b.png"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("bad.shot:2: wrong number of arguments for layout"), std::string::npos)
      << r.err;
  // The test above writes b.png into a folder of the same name, so this check needs the folder to
  // start empty.
  EXPECT_FALSE(fs::exists(dir / "b.png"));
}

}  // namespace
}  // namespace arttest
