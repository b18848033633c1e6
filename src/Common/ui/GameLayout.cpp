/*
 * Loads layouts with the run's own title and body faces. A load without a root gets an empty named
 * node, so callers can add children without testing for null.
 */
#include "Common/ui/GameLayout.h"

#include "Common/ui/UiFonts.h"
#include "engine/core/Node.h"

engine::FontResolver gameLayoutFonts() {
  return [](const std::string& font) {
    if (font == "title") return uiFonts().title;
    if (font == "body") return uiFonts().body;
    return engine::defaultLayoutFont(font);
  };
}

engine::LayoutLoadResult loadGameLayout(const std::string& name) {
  engine::LayoutLoadResult result = engine::LayoutLoader::load(name, gameLayoutFonts());
  if (!result.root) {
    result.root = engine::Node::create();
    result.root->setName(name);
  }
  return result;
}
