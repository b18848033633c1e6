/*
 * Saves generated SVG text as files and keeps the source tree matching one run. Frames, pictures
 * and documents all go through one write step, which records the path and leaves a file alone when
 * its text is unchanged. Frames are also kept by name so that later drawings can reuse them.
 * finish() must come last: it deletes SVG files the run has not recorded, so calling it before
 * everything is drawn would remove wanted sources.
 */
#include "tools/artgen/ArtWriter.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace fs = std::filesystem;

namespace {
std::string stem(const std::string& name) {
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0)
    throw std::runtime_error("picture name without .png: " + name);
  return name.substr(0, name.size() - 4);
}
}  // namespace

ArtWriter::ArtWriter(const fs::path& artRoot) : root_(fs::absolute(artRoot).lexically_normal()) {
  // A path ending in a separator has an empty filename, and its parent is then the same folder.
  // Without this step document() would climb one level too few.
  if (root_.filename().empty()) root_ = root_.parent_path();
}

void ArtWriter::atlas(const std::string& folder, const std::string& json) {
  atlases_.emplace_back(folder, json);
}

void ArtWriter::frame(const std::string& folder, const std::string& frameName, const SvgDoc& doc) {
  // The key is the name alone, so the same frame name in two different folders also throws.
  if (!frames_.emplace(frameName, doc).second)
    throw std::runtime_error("frame drawn twice: " + frameName);
  write(root_ / "atlas" / folder / (stem(frameName) + ".svg"), doc.str());
}

const SvgDoc& ArtWriter::drawn(const std::string& frameName) const {
  const auto it = frames_.find(frameName);
  if (it == frames_.end()) throw std::runtime_error("frame not drawn yet: " + frameName);
  return it->second;
}

void ArtWriter::picture(const std::string& path, const SvgDoc& doc) {
  write(root_ / "pictures" / (stem(path) + ".svg"), doc.str());
}

void ArtWriter::document(const std::string& file, const SvgDoc& doc) {
  write(root_.parent_path().parent_path() / "docs" / "art" / file, doc.str());
}

void ArtWriter::write(const fs::path& file, const std::string& text) {
  // Recorded before the unchanged check, or finish() would delete files that needed no rewrite.
  made_.insert(file);
  std::ifstream in(file, std::ios::binary);
  if (in) {
    std::stringstream old;
    old << in.rdbuf();
    if (old.str() == text) return;
  }
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
  ++written_;
}

int ArtWriter::finish() {
  std::string list =
      "# Sprite atlases: source folder under res/art/atlas, atlas JSON under res/.\n"
      "# Written by tools/artgen.\n";
  for (const auto& [folder, json] : atlases_) list += folder + " " + json + "\n";
  write(root_ / "atlases", list);
  for (const char* sub : {"atlas", "pictures"}) {
    if (!fs::exists(root_ / sub)) continue;
    // Paths are collected first because removing files during the directory walk could upset the
    // iterator.
    std::vector<fs::path> stale;
    for (const auto& e : fs::recursive_directory_iterator(root_ / sub))
      if (e.is_regular_file() && e.path().extension() == ".svg" && !made_.count(e.path()))
        stale.push_back(e.path());
    for (const fs::path& p : stale) fs::remove(p);
  }
  return written_;
}

}  // namespace artgen
