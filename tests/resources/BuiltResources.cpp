/*
 * Answers whether a resource that the code names was really built. The constructor scans the res
 * folder and the art manifest once; has() then looks a target up by its kind, as a file, a frame,
 * a font style or a font file, and describeMissing() words the failure for the same kinds. A
 * manifest that cannot be used leaves a text in error_ and no frames, so callers should check ok()
 * before they trust a frame lookup.
 */
#include "resources/BuiltResources.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "Common/ui/FontPaths.h"
#include "Common/ui/FontStyle.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace restest {

BuiltResources::BuiltResources(fs::path resDir) : resDir_(std::move(resDir)) {
  std::error_code ec;
  // The error_code forms do not throw: a folder that cannot be read ends the loop and leaves
  // topFolders_ as far as it got.
  for (fs::directory_iterator it(resDir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The res folder is also CMake's build folder of res/.
    if (it->is_directory() && name != "CMakeFiles") topFolders_.insert(name);
  }
  std::ifstream in(resDir_ / "art-manifest.json");
  if (!in) {
    error_ = "no art manifest in " + resDir_.string();
    return;
  }
  // With exceptions off, broken JSON gives a discarded value, which the next check turns into an
  // error text.
  const auto manifest = nlohmann::json::parse(in, nullptr, false);
  if (manifest.is_discarded() || !manifest.contains("frames") || !manifest["frames"].is_object()) {
    error_ = "the art manifest in " + resDir_.string() + " has no frame table";
    return;
  }
  for (const auto& [frame, atlas] : manifest["frames"].items()) frames_.insert(frame);
}

bool BuiltResources::hasFile(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(resDir_ / path, ec);
}

// An absolute path is tested as it stands. For other names only the last part counts:
// "Fonts/x.ttf" is sought as "x.ttf" in each font folder and its direct subfolders, no deeper.
bool BuiltResources::fontFileExists(const std::string& name) {
  std::error_code ec;
  const fs::path file(name);
  if (file.is_absolute()) return fs::is_regular_file(file, ec);
  for (const fs::path& dir : standardFontDirs()) {
    if (fs::is_regular_file(dir / file.filename(), ec)) return true;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (fs::is_regular_file(it->path() / file.filename(), ec)) return true;
    }
  }
  return false;
}

bool BuiltResources::fontKeyKnown(const std::string& name) {
  // An unknown name falls back to the body face with a warning: that warning is the answer.
  bool warned = false;
  // The sink holds a reference to the local warned, so it has to be reset before the function
  // returns.
  engine::setLogSink([&](engine::LogLevel level, const std::string&) {
    warned |= level <= engine::LogLevel::Warn;
  });
  styleForResName(name, "title.ttf", "body.ttf");
  engine::resetLogSink();
  return !warned;
}

bool BuiltResources::has(const BuiltTarget& target) const {
  switch (target.kind) {
    case BuiltTarget::Kind::File:
      return hasFile(target.path);
    case BuiltTarget::Kind::FileOrFrame:
      return hasFile(target.path) || hasFrame(target.path);
    case BuiltTarget::Kind::FontKey:
      return fontKeyKnown(target.path);
    case BuiltTarget::Kind::FontFile:
      return hasFile(target.path) || fontFileExists(target.path);
  }
  // Reached only by a kind outside the enumerators, as each case above returns.
  return false;
}

std::string BuiltResources::describeMissing(const std::string& name, const BuiltTarget& target) {
  switch (target.kind) {
    case BuiltTarget::Kind::File:
      // The path is added only when it differs from the name, so the reader sees what the name was
      // resolved to.
      return target.path == name ? "not built" : target.path + " is not built";
    case BuiltTarget::Kind::FileOrFrame:
      return "neither a built file nor a frame of the art manifest";
    case BuiltTarget::Kind::FontKey:
      return "no font style for this name (Common/ui/FontStyle.cpp)";
    case BuiltTarget::Kind::FontFile:
      return "no such font file under res or in the font folders";
  }
  return "unresolved";
}

}  // namespace restest
