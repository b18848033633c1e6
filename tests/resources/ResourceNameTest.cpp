// The pieces of the resource check: reading names out of sources, telling names from text,
// mapping them to built files, and looking them up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "resources/BuiltResources.h"
#include "resources/QuotedStrings.h"
#include "resources/ResourceName.h"

namespace fs = std::filesystem;

namespace restest {
namespace {

// Drops line and call so that a table row can list bare texts; those two have their own test
// below.
std::vector<std::string> texts(const std::vector<QuotedString>& strings) {
  std::vector<std::string> out;
  for (const auto& s : strings) out.push_back(s.text);
  return out;
}

TEST(QuotedStringsTest, FindsLiteralsTheCompilerSees) {
  struct Case {
    const char* what;
    const char* source;
    std::vector<std::string> expected;
  };
  // The character literal row holds a quote that must not open a string. In the joined row a
  // comment and a line break lie between the pieces without parting them, while in the separate
  // row the comma does. JSON keys come out as well as values, since the colon ends the pending
  // key.
  const Case cases[] = {
      {"comments", "// \"a.png\"\n/* \"b.png\"\n */ x = \"c.png\";", {"c.png"}},
      {"include lines", "#include \"Common/ui/Res.h\"\n  #  include <x>\n\"d.png\"", {"d.png"}},
      {"defines are code", "#define ICON \"e.png\"", {"e.png"}},
      {"character literals", "c = '\"'; d = '\\''; s = \"f.png\";", {"f.png"}},
      {"digit separators", "n = 1'000'000; s = \"g.png\"; m = 0x1'F;", {"g.png"}},
      {"escapes", "s = \"a\\\"b\\\\c\";", {"a\"b\\c"}},
      {"raw strings",
       "s = R\"x(say \"h.png\")x\"; t = u8R\"(i.png)\";",
       {"say \"h.png\"", "i.png"}},
      {"prefixes", "a = u8\"j.png\"; b = L\"k.png\";", {"j.png", "k.png"}},
      {"joined literals",
       "s = \"Tex/\" // head\n  \"gamesceneui.plist\";",
       {"Tex/gamesceneui.plist"}},
      {"separate literals", "f(\"a.png\", \"b.png\");", {"a.png", "b.png"}},
      {"JSON",
       "{\"texture\": \"Particle/xx2.png\", \"life\": 0.8}",
       {"texture", "Particle/xx2.png", "life"}},
  };
  for (const Case& c : cases) EXPECT_EQ(texts(quotedStrings(c.source)), c.expected) << c.what;
}

TEST(QuotedStringsTest, KeepsLinesAndTheCallOfAFirstArgument) {
  // Source lines: the raw string takes 1 and 2, setName is on 3, both calls are on 4, and the
  // joined pair starts on 5 and ends on 6.
  const auto strings = quotedStrings(
      "s = R\"(one\ntwo)\";\n"
      "root->setName(\"Common/InfoDlg\");\n"
      "f(x, \"a.png\"); g (\"b.png\");\n"
      "auto t = \"c\"\n\"d\";");
  ASSERT_EQ(strings.size(), 5u);
  EXPECT_EQ(strings[0].line, 1);
  EXPECT_EQ(strings[1].line, 3);
  EXPECT_EQ(strings[1].call, "setName");
  // The comma after x replaced the open parenthesis as the previous token, so no call is recorded.
  EXPECT_EQ(strings[2].call, "") << "not the first argument";
  EXPECT_EQ(strings[3].call, "g");
  EXPECT_EQ(strings[4].text, "cd");
  EXPECT_EQ(strings[4].line, 5) << "a joined literal is where it starts";
}

TEST(QuotedStringsTest, NameTokensOfPlainData) {
  const auto tokens = nameTokens("2,pet,\"animate_100.png,task2.png\"\n\n# x.png\n");
  // The five are 2, pet, animate_100.png, task2.png and x.png: commas and quotes split words, and
  // '#' starts no comment here, so the name after it is found.
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[2].text, "animate_100.png");
  EXPECT_EQ(tokens[3].text, "task2.png");
  EXPECT_EQ(tokens[4].text, "x.png");
  EXPECT_EQ(tokens[4].line, 3);
}

TEST(ResourceNameTest, TellsNamesFromText) {
  const std::set<std::string> folders = {"Anim", "Sound", "Common"};
  struct Case {
    const char* s;
    bool name;
  };
  // Particle is not in the folder set, so current_lv.PLIST passes by its extension alone, in
  // capitals. A path from the root goes by its first folder unless it is a .ttf: /Sound/pop.mp3
  // passes and /usr/share/sounds/x.ogg does not, though ogg is a known extension. A comma is not a
  // name character, so a list must be split before it is tested.
  const Case cases[] = {
      {"bubble_1.png", true},
      {"Amazing-5000.png", true},
      {"Particle/current_lv.PLIST", true},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true},
      {"huo_daiji_%02d.png", true},
      {"Anim/Skills/FireSkillStandby", true},
      {"Sound/", true},
      {"/Sound/pop.mp3", true},
      {"/settings.json", false},
      {"/usr/share/sounds/x.ogg", false},
      {".png", false},
      {"Tap here.png", false},
      {"notes.txt", false},
      {"Other/thing", false},
      {"Common", false},
      {"", false},
      {"a,b.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(looksLikeResource(c.s, folders), c.name) << c.s;
}

TEST(ResourceNameTest, MapsNamesByTheLoadersRules) {
  using Kind = BuiltTarget::Kind;
  struct Case {
    const char* name;
    Kind kind;
    const char* path;
  };
  // Of the two paths from the root, the .ttf keeps its slash and the sound loses it. sheet.csv has
  // an extension without a rule of its own and passes unchanged.
  const Case cases[] = {
      {"Tex/gamesceneui.plist", Kind::File, "Tex/gamesceneui.json"},
      {"Particle/current_lv.plist", Kind::File, "Particle/current_lv.json"},
      {"Anim/Cat/paopao.atlas", Kind::File, "Anim/Cat/paopao.atlas.json"},
      {"Common/InfoDlg.csb", Kind::File, "Common/InfoDlg.json"},
      {"Common/InfoDlg", Kind::File, "Common/InfoDlg.json"},
      {"Anim/Cat/paopao.json", Kind::File, "Anim/Cat/paopao.json"},
      {"Sound/click_generic.mp3", Kind::File, "Sound/click_generic.ogg"},
      {"Sound/hit.wav", Kind::File, "Sound/hit.ogg"},
      {"Music/background_map", Kind::File, "Music/background_map.ogg"},
      {"Fonts/zhandoufenshu.fnt", Kind::FontKey, "Fonts/zhandoufenshu.fnt"},
      {"/usr/share/fonts/a.ttf", Kind::FontFile, "/usr/share/fonts/a.ttf"},
      {"bubble_1.png", Kind::FileOrFrame, "bubble_1.png"},
      {"MainScene/bg.jpg", Kind::FileOrFrame, "MainScene/bg.jpg"},
      {"levels/sheet.csv", Kind::File, "levels/sheet.csv"},
      {"/Sound/pop.mp3", Kind::File, "Sound/pop.ogg"},
  };
  for (const Case& c : cases) {
    const BuiltTarget t = builtTargetFor(c.name);
    EXPECT_EQ(t.kind, c.kind) << c.name;
    EXPECT_EQ(t.path, c.path) << c.name;
  }
}

TEST(ResourceNameTest, RunTimeForms) {
  EXPECT_TRUE(isRunTimeForm("huo_daiji_%02d.png"));
  EXPECT_TRUE(isRunTimeForm("%s.png"));
  // A doubled percent prints as one sign and takes no value, so this is a finished name.
  EXPECT_FALSE(isRunTimeForm("100%%.png"));
  EXPECT_FALSE(isRunTimeForm("bubble_1.png"));
  EXPECT_EQ(expandForm("huo_daiji_%02d.png", 3), "huo_daiji_03.png");
  EXPECT_EQ(expandForm("Tex/map/images/map%d.png", 14), "Tex/map/images/map14.png");
  EXPECT_EQ(expandForm("level%03d.txt", 7), "level007.txt");
}

// Builds a small res folder without a manifest; a test that needs one calls writeManifest() before
// making its BuiltResources.
class BuiltResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process: ctest runs the tests of this fixture side by side.
    dir = fs::path(::testing::TempDir()) /
          ("built-resources-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    // Process ids are reused, so a folder left by a crashed run could still be there.
    fs::remove_all(dir);
    for (const char* file : {"Sound/x.ogg", "Common/Dlg.json", "Tex/a.png", "CMakeFiles/y.txt"}) {
      fs::create_directories((dir / file).parent_path());
      // The stream is a temporary, closed at the end of the statement, so the file is complete
      // before a test reads the folder. Its content is a bare x, not valid JSON or sound.
      std::ofstream(dir / file) << "x";
    }
  }
  void TearDown() override { fs::remove_all(dir); }
  void writeManifest(const std::string& text) { std::ofstream(dir / "art-manifest.json") << text; }
  fs::path dir;
};

TEST_F(BuiltResourcesTest, LooksUpFilesFramesAndFonts) {
  writeManifest(R"({"atlases": {}, "frames": {"bubble_1.png": "Tex/a.json"}, "pictures": []})");
  BuiltResources built(dir);
  ASSERT_TRUE(built.ok()) << built.error();
  struct Case {
    const char* name;
    bool has;
  };
  // Sound/x.mp3 is found through x.ogg. bubble_1.png exists as a frame alone and Tex/a.png as a
  // file alone. The known .fnt name is expected to resolve with no such file in the folder.
  const Case cases[] = {
      {"Sound/x.mp3", true},
      {"Sound/y.mp3", false},
      {"Common/Dlg", true},
      {"Common/Dlg.csb", true},
      {"Common/Other", false},
      {"bubble_1.png", true},
      {"bubble_2.png", false},
      {"Tex/a.png", true},
      {"Tex/b.png", false},
      {"Fonts/zhandoufenshu.fnt", true},
      {"Fonts/dtgk_shuzi.png", false},
      {"Fonts/unknown.fnt", false},
      {"/no/such/font.ttf", false},
      {"nosuchfontfile-x.ttf", false},
  };
  for (const Case& c : cases) EXPECT_EQ(built.has(builtTargetFor(c.name)), c.has) << c.name;
  // CMakeFiles exists on disk but is expected to be left out.
  EXPECT_EQ(built.topFolders(), (std::set<std::string>{"Common", "Sound", "Tex"}));
}

TEST_F(BuiltResourcesTest, AMissingOrBrokenManifestIsSaid) {
  EXPECT_FALSE(BuiltResources(dir).ok()) << "no manifest";
  // Cut off inside the array, so it is not valid JSON; a fresh object is made to read it.
  writeManifest("{\"frames\": [");
  BuiltResources broken(dir);
  EXPECT_FALSE(broken.ok());
  EXPECT_NE(broken.error().find("frame table"), std::string::npos) << broken.error();
}

}  // namespace
}  // namespace restest
