/*
 * Turns a layout name into a tree of nodes. The name becomes a file name, the file is read whole,
 * and its text is parsed into plain data from which the nodes are built. Parse problems and tracks
 * that match no node share one list, so a caller can receive a usable root along with reasons why
 * the result is not ok.
 */
#include "engine/layout/LayoutLoader.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutParser.h"
#include "engine/layout/NodeSearch.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

LayoutLoadResult failed(const std::string& line) {
  ENGINE_LOG_W("%s", line.c_str());
  LayoutLoadResult r;
  r.error = line;
  r.problems.push_back(line);
  return r;
}

}  // namespace

std::string LayoutLoader::fileName(const std::string& name) {
  // Endings match by exact case: "A.csb" gives "A.json", but "A.CSB" gives "A.CSB.json".
  if (endsWith(name, ".json")) return name;
  if (endsWith(name, ".csb")) return name.substr(0, name.size() - 4) + ".json";
  return name + ".json";
}

LayoutLoadResult LayoutLoader::load(const std::string& name, const FontResolver& fonts) {
  const std::string file = fileName(name);
  std::string path = file;
  // Without a texture cache the plain file name is opened as it stands. An empty path from the
  // search counts as not found.
  if (TextureCache* cache = director().textureCache()) path = cache->searchPaths().fullPath(file);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return failed("layout " + file + ": file not found; nothing loaded");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return failed("layout " + file + ": file unreadable; nothing loaded");
  return loadFromText(text.str(), file, fonts);
}

LayoutLoadResult LayoutLoader::loadFromText(std::string_view text, const std::string& source,
                                            const FontResolver& fonts) {
  LayoutDocument doc = parseLayout(text, source);
  LayoutLoadResult r;
  r.problems = std::move(doc.problems);
  if (doc.root) {
    r.root = buildLayoutNode(*doc.root, fonts);
    r.timeline = std::move(doc.timeline);
    if (r.timeline) {
      // Tracks can be matched only once the nodes exist. An unmatched track is reported but stays
      // in the timeline.
      for (const Timeline::Track& t : r.timeline->tracks) {
        if (seekNodeByName(r.root, t.node)) continue;
        std::string line = "layout " + source + ": timeline track '" + t.node +
                           "' names no node of the layout; it moves nothing";
        ENGINE_LOG_W("%s", line.c_str());
        r.problems.push_back(std::move(line));
      }
    }
  } else if (r.problems.empty()) {
    r.problems.push_back("layout " + source + ": no root node");
  }
  r.ok = r.root && r.problems.empty();
  if (!r.problems.empty()) r.error = r.problems.front();
  return r;
}

}  // namespace engine
