#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/LayoutNodeDesc.h"
#include "engine/layout/Timeline.h"

namespace engine {

// A layout file read into plain data (docs/formats/layout.md). Needs no renderer or
// director, so it can be checked and fuzzed on its own.
struct LayoutDocument {
  std::optional<LayoutNodeDesc> root;  // none when the text is not a layout
  std::shared_ptr<Timeline> timeline;  // null when the file has none
  // One line for each problem, each also logged: a bad field took its default, a node of
  // an unknown type was left out with its children, a bad keyframe was dropped.
  std::vector<std::string> problems;
};

inline constexpr int kMaxLayoutDepth = 64;     // deeper nodes are left out
inline constexpr int kMaxLayoutNodes = 10000;  // the rest are left out
inline constexpr int kMaxTimelineFrame = 1000000;

// `source` names the file in log lines.
LayoutDocument parseLayout(std::string_view text, const std::string& source);

}  // namespace engine
