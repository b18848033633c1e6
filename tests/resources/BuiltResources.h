#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "resources/ResourceName.h"

namespace restest {

// What the build put under its res folder: the files, and the frames of the art manifest.
class BuiltResources final {
 public:
  explicit BuiltResources(std::filesystem::path resDir);

  // False when the art manifest is missing or unreadable (`error` says why).
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  bool has(const BuiltTarget& target) const;
  bool hasFrame(const std::string& frame) const { return frames_.count(frame) > 0; }
  // The top folders of res ("Anim", "Sound", ...): names under them are resource names.
  const std::set<std::string>& topFolders() const { return topFolders_; }
  // "Sound/x.ogg is not built", "no font style for Fonts/x.fnt", ...
  static std::string describeMissing(const std::string& name, const BuiltTarget& target);

 private:
  bool hasFile(const std::string& path) const;
  static bool fontFileExists(const std::string& name);
  static bool fontKeyKnown(const std::string& name);

  std::filesystem::path resDir_;
  std::set<std::string> frames_;
  std::set<std::string> topFolders_;
  std::string error_;
};

}  // namespace restest
