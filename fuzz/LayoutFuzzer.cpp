// Feeds arbitrary text to the layout reader as a damaged or hand-edited layout file would
// reach it, then samples every timeline track across its frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/layout/LayoutParser.h"

namespace {

size_t countNodes(const engine::LayoutNodeDesc& d) {
  size_t n = 1;
  for (const auto& c : d.children) n += countNodes(c);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::LayoutDocument doc = engine::parseLayout(text, "fuzz input");
  if (doc.root && countNodes(*doc.root) > static_cast<size_t>(engine::kMaxLayoutNodes))
    __builtin_trap();
  if (!doc.timeline) return 0;
  const engine::Timeline& t = *doc.timeline;
  for (const auto& [name, range] : t.animations)
    if (range.from < 0 || range.to < range.from) __builtin_trap();
  for (const auto& track : t.tracks) {
    for (float frame : {-1.0f, 0.0f, 0.5f, 1.0f, 7.25f, static_cast<float>(t.duration), 1e7f}) {
      engine::Timeline::Sample s = engine::Timeline::sample(track, frame);
      if (s.opacity && (*s.opacity < 0 || *s.opacity > 255)) __builtin_trap();
    }
  }
  return 0;
}
