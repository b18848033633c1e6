// Takes a headless screenshot of layouts as the game loads them, for looking at a screen's
// art before (or without) the code that fills it:
//
//   layoutshot [--res DIR] SHOT_FILE OUT.png
//
// A shot file lists what goes on the screen (layouts, pictures, the dim mask, texts and
// node changes); see shotScriptHelp() or run the tool without arguments.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/runner/Application.h"
#include "engine/runner/RunnerOptions.h"
#include "tools/layoutshot/ShotScene.h"
#include "tools/layoutshot/ShotScript.h"

namespace fs = std::filesystem;

namespace {

int usage() {
  std::fprintf(stderr, "usage: layoutshot [--res DIR] SHOT_FILE OUT.png\n\nshot file lines:\n%s",
               layoutshot::shotScriptHelp());
  return 2;
}

// The runner's scratch folder (save store, logs), gone with the run.
class ScratchDir final {
 public:
  ScratchDir() : path_(fs::temp_directory_path() / ("layoutshot-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string resDir = PLINKORA_DEFAULT_RES_DIR;
  int i = 1;
  if (argc > 2 && std::string(argv[1]) == "--res") {
    resDir = argv[2];
    i = 3;
  }
  if (argc - i != 2) return usage();
  const std::string shotFile = argv[i];
  const std::string out = fs::absolute(argv[i + 1]).string();

  layoutshot::ShotScript script;
  std::string error;
  if (!layoutshot::readShotScript(shotFile, script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }

  ScratchDir scratch;
  const fs::path runScript = scratch.path() / "shot.txt";
  std::ofstream(runScript) << "wait " << script.waitSeconds << "\nscreenshot " << out << "\n";

  engine::RunnerOptions options;
  options.headless = true;
  options.screenWidth = script.screenWidth;
  options.screenHeight = script.screenHeight;
  options.dataDir = scratch.path().string();
  options.scriptFile = runScript.string();
  engine::Application app(options);
  app.searchPaths().add(resDir);
  int problems = 0;
  const int rc = app.run([&] { return layoutshot::buildShotScene(script, problems); });
  if (rc != 0) return rc;
  return problems == 0 ? 0 : 1;
}
