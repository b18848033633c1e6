// Every resource name the game refers to resolves to something the build made.
//
// The game's sources (src/) and its shipped data (res/data/: layouts, particle and skeleton
// descriptions, the level sheet) are read for quoted names that look like resources; each is
// mapped by the loaders' rules (ResourceName.h) and looked up under the built res folder or
// among the frames of the art manifest. A layout the code builds itself counts when its root
// node bears the layout's name (setName("Common/InfoDlg")). Names the code builds at run time
// are listed in runTimeNames() below. Deliberate exceptions live in allowed-missing.txt with
// their reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Common/ui/Res.h"
#include "resources/BuiltResources.h"
#include "resources/QuotedStrings.h"
#include "resources/ResourceName.h"

namespace fs = std::filesystem;

namespace restest {
namespace {

const fs::path kSource = PLINKORA_SOURCE_DIR;
const fs::path kAllowList = kSource / "tests/resources/allowed-missing.txt";

// Folders whose paths are resource names even before the build has anything in them.
const std::set<std::string> kKnownFolders = {"Anim",         "Common",    "Fonts", "GameScene",
                                             "LoadingScene", "MainScene", "Music", "Particle",
                                             "Sound",        "Teach",     "Tex",   "WorldScene"};

// Names made at run time from a printf form or by joining a head to a number. A form found
// in the code must be listed here; every name a form makes is checked whether or not the
// code uses the form yet.
struct RunTimeNames {
  std::string form;
  int first = 0;
  int last = -1;
};

const std::vector<RunTimeNames>& runTimeNames() {
  static const std::vector<RunTimeNames> table = {
      // The start-up loading's sixteen frame animations.
      {"huo_daiji_%02d.png", 1, 15},
      {"feng_daiji_%02d.png", 1, 15},
      {"bing_daiji_%02d.png", 1, 15},
      {"shandian_daiji_%02d.png", 1, 16},
      {"huo_shifang_%02d.png", 1, 10},
      {"feng_shifang_%02d.png", 1, 20},
      {"bing_shifang_%02d.png", 1, 10},
      {"flash_shifang_%02d.png", 1, 11},
      {"bucket_%02d.png", 1, 12},
      {"jssd_%02d.png", 1, 14},
      {"deaf_%02d.png", 1, 13},
      {"red_skill_full_%02d.png", 1, 14},
      {"green_skill_full_%02d.png", 1, 14},
      {"blue_skill_full_%02d.png", 1, 14},
      {"yellow_skill_full_%02d.png", 1, 14},
      {"HYh_%02d.png", 1, 23},
      // Board pieces by colour 1..4.
      {"bubble_%d.png", 1, 4},
      {"xiaomaoqiu_%d.png", 1, 4},
      {"wenhao_%d.png", 1, 4},
      {"bingqiu_%d.png", 1, 4},
      {"jianhao_%d.png", 1, 4},
      {"jiahao_%d.png", 1, 4},
      {"jinengqiu_%d.png", 1, 4},
      {"line_%d.png", 1, 4},
      {"line_other_%d.png", 1, 4},
      // Skill effects by skill 1..4, and the world map's frames.
      {"Particle/jinengjihuo_%d.png", 1, 4},
      {"Particle/fst_jineng_light_%d.png", 1, 4},
      {"Tex/map/images/map%d.png", 1, 14},
  };
  return table;
}

std::vector<std::string> expansions(const RunTimeNames& r) {
  std::vector<std::string> out;
  for (int i = r.first; i <= r.last; ++i) out.push_back(expandForm(r.form, i));
  return out;
}

struct Use {
  std::string name;
  std::string file;  // "src/Conf/Config.cpp"
  int line = 0;
  bool definesNode = false;  // setName("Common/InfoDlg"): a layout built by code
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> splitList(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    const size_t a = piece.find_first_not_of(' ');
    const size_t b = piece.find_last_not_of(' ');
    if (a != std::string::npos) out.push_back(piece.substr(a, b - a + 1));
  }
  return out;
}

std::vector<fs::path> filesUnder(const fs::path& dir, const std::set<std::string>& extensions) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    if (extensions.empty() || extensions.count(e.path().extension().string()))
      files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void collect(const fs::path& file, const std::vector<QuotedString>& strings,
             const std::set<std::string>& folders, std::vector<Use>& out) {
  const std::string rel = fs::relative(file, kSource).string();
  for (const auto& s : strings) {
    for (const std::string& piece : splitList(s.text)) {
      if (looksLikeResource(piece, folders))
        out.push_back({piece, rel, s.line, s.call == "setName"});
    }
  }
}

// The game's own sources: string literals.
std::vector<Use> namesInSources(const std::set<std::string>& folders) {
  std::vector<Use> uses;
  for (const auto& file : filesUnder(kSource / "src", {".cpp", ".h"}))
    collect(file, quotedStrings(readFile(file)), folders, uses);
  return uses;
}

// The shipped data: strings of JSON files, name-like words of every other file.
std::vector<Use> namesInData(const std::set<std::string>& folders) {
  std::vector<Use> uses;
  for (const auto& file : filesUnder(kSource / "res/data", {})) {
    const std::string text = readFile(file);
    collect(file, file.extension() == ".json" ? quotedStrings(text) : nameTokens(text), folders,
            uses);
  }
  return uses;
}

// "4-9,12": the lines in order, runs of neighbours joined.
std::string lineRuns(std::vector<int> lines) {
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::string out;
  for (size_t i = 0; i < lines.size();) {
    size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    out += (out.empty() ? "" : ",") + std::to_string(lines[i]);
    if (j > i) out += "-" + std::to_string(lines[j]);
    i = j + 1;
  }
  return out;
}

struct AllowEntry {
  std::string name;
  std::string reason;
  int line = 0;
};

// "<name>  <reason>" a line; '#' starts a comment line.
std::vector<AllowEntry> readAllowList() {
  std::vector<AllowEntry> entries;
  std::istringstream in(readFile(kAllowList));
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t end = line.find_first_of(" \t", start);
    AllowEntry e{line.substr(start, end - start), "", n};
    if (end != std::string::npos) {
      const size_t r = line.find_first_not_of(" \t", end);
      if (r != std::string::npos) e.reason = line.substr(r);
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

class ResourceCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    built_ = std::make_unique<BuiltResources>(PLINKORA_RES_DIR_FOR_TESTS);
    std::set<std::string> folders = kKnownFolders;
    folders.insert(built_->topFolders().begin(), built_->topFolders().end());
    sourceUses_ = namesInSources(folders);
    dataUses_ = namesInData(folders);
    for (const Use& u : sourceUses_)
      if (u.definesNode) codeBuilt_.insert(u.name);
    for (const auto& e : readAllowList()) allowed_.insert(e.name);
  }
  static void TearDownTestSuite() { built_.reset(); }

  // One line for each name that does not resolve, with every place that uses it.
  static std::vector<std::string> unresolved(const std::vector<Use>& uses) {
    std::map<std::string, std::string> problem;                         // name -> what is wrong
    std::map<std::string, std::map<std::string, std::vector<int>>> at;  // name -> file -> lines
    for (const Use& u : uses) {
      if (allowed_.count(u.name) || u.definesNode || codeBuilt_.count(u.name)) continue;
      std::string why;
      if (isRunTimeForm(u.name)) {
        if (!formListed(u.name)) why = "built at run time: list its range in runTimeNames()";
      } else if (!isHeadOfForm(u.name)) {
        const BuiltTarget target = builtTargetFor(u.name);
        if (!built_->has(target)) why = BuiltResources::describeMissing(u.name, target);
      }
      if (why.empty()) continue;
      problem[u.name] = why;
      at[u.name][u.file].push_back(u.line);
    }
    std::vector<std::string> out;
    for (const auto& [name, why] : problem) {
      std::string places;
      for (const auto& [file, lines] : at[name])
        places += (places.empty() ? "" : ", ") + file + ":" + lineRuns(lines);
      out.push_back("\"" + name + "\": " + why + " (" + places + ")");
    }
    return out;
  }

  static bool formListed(const std::string& form) {
    for (const auto& r : runTimeNames())
      if (r.form == form) return true;
    return false;
  }
  // "Particle/jinengjihuo_" joined to a number and ".png" by the code.
  static bool isHeadOfForm(const std::string& head) {
    for (const auto& r : runTimeNames())
      if (r.form.size() > head.size() && r.form.compare(0, head.size(), head) == 0 &&
          r.form[head.size()] == '%')
        return true;
    return false;
  }

  static std::string report(const std::vector<std::string>& lines) {
    std::string text = std::to_string(lines.size()) + " resource name(s) do not resolve:\n";
    for (const auto& l : lines) text += "  " + l + "\n";
    text +=
        "(a deliberate exception goes into tests/resources/allowed-missing.txt with its "
        "reason)\n";
    return text;
  }

  static inline std::unique_ptr<BuiltResources> built_;
  static inline std::vector<Use> sourceUses_;
  static inline std::vector<Use> dataUses_;
  static inline std::set<std::string> allowed_;
  static inline std::set<std::string> codeBuilt_;
};

TEST_F(ResourceCheck, EveryNameInTheSourcesResolves) {
  ASSERT_TRUE(built_->ok()) << built_->error();
  const auto lines = unresolved(sourceUses_);
  EXPECT_TRUE(lines.empty()) << report(lines);
}

TEST_F(ResourceCheck, EveryNameInTheShippedDataResolves) {
  ASSERT_TRUE(built_->ok()) << built_->error();
  const auto lines = unresolved(dataUses_);
  EXPECT_TRUE(lines.empty()) << report(lines);
}

TEST_F(ResourceCheck, EveryNameBuiltAtRunTimeResolves) {
  ASSERT_TRUE(built_->ok()) << built_->error();
  std::vector<std::string> lines;
  for (const auto& r : runTimeNames()) {
    for (const std::string& name : expansions(r)) {
      const BuiltTarget target = builtTargetFor(name);
      if (!built_->has(target))
        lines.push_back("runTimeNames() \"" + r.form + "\": \"" + name +
                        "\": " + BuiltResources::describeMissing(name, target));
    }
  }
  EXPECT_TRUE(lines.empty()) << report(lines);
}

// A scan that stopped seeing names would pass everything: the shared table must be seen.
TEST_F(ResourceCheck, ScanSeesEveryNameOfTheSharedTable) {
  std::set<std::string> seen;
  for (const Use& u : sourceUses_) seen.insert(u.name);
  for (const Res::Entry& e : Res::allResources())
    EXPECT_TRUE(seen.count(e.path)) << e.key << " = \"" << e.path << "\" was not found by the scan";
  EXPECT_TRUE(seen.count("Tex/gamesceneui.plist") || seen.count("booster_fire.png"))
      << "the scan finds no picture names in the sources";
}

// Each exception says why, is still needed and is still referred to.
TEST_F(ResourceCheck, AllowListEntriesAreReasonedAndStillNeeded) {
  ASSERT_TRUE(built_->ok()) << built_->error();
  std::set<std::string> used;
  for (const auto* uses : {&sourceUses_, &dataUses_})
    for (const Use& u : *uses) used.insert(u.name);
  for (const AllowEntry& e : readAllowList()) {
    SCOPED_TRACE("allowed-missing.txt:" + std::to_string(e.line) + " " + e.name);
    EXPECT_FALSE(e.reason.empty()) << "an exception needs its reason";
    EXPECT_TRUE(used.count(e.name)) << "nothing refers to it any more: remove the line";
    EXPECT_FALSE(built_->has(builtTargetFor(e.name))) << "it resolves now: remove the line";
  }
}

}  // namespace
}  // namespace restest
