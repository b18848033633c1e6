#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/Svg.h"

namespace artgen {

// Writes the SVG sources under res/art: atlas frames to atlas/<folder>/<frame>.svg, standalone
// pictures to pictures/<path>.svg, and the list of atlases. Files are rewritten only when their
// text changes, so the build redraws only what changed; sources that the generator no longer
// makes are deleted.
class ArtWriter final {
 public:
  explicit ArtWriter(const std::filesystem::path& artRoot);

  // Declares an atlas: frames of `folder` pack into `json` (a path under res/).
  void atlas(const std::string& folder, const std::string& json);
  // `frameName` is the sprite-frame name, ending in ".png".
  void frame(const std::string& folder, const std::string& frameName, const SvgDoc& doc);
  // A frame drawn earlier in this run, for pictures that show board pieces.
  const SvgDoc& drawn(const std::string& frameName) const;
  // `path` is the picture's path under res/, ending in ".png".
  void picture(const std::string& path, const SvgDoc& doc);

  // A reference picture for the documentation, written to docs/art/<file>.
  void document(const std::string& file, const SvgDoc& doc);

  // Writes the atlas list and removes stale sources; returns the number of files written.
  int finish();

 private:
  void write(const std::filesystem::path& file, const std::string& text);

  std::filesystem::path root_;
  std::vector<std::pair<std::string, std::string>> atlases_;
  std::set<std::filesystem::path> made_;
  std::map<std::string, SvgDoc> frames_;
  int written_ = 0;
};

}  // namespace artgen
