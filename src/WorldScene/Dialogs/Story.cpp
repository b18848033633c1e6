/*
 * Shows a story page by switching portraits on and off in one loaded layout. The speaker table
 * drives everything: init writes the translated names, show hides all portraits before revealing
 * the matching one, and speaker reads the answer back from their visibility, so no separate state
 * is kept.
 */
#include "WorldScene/Dialogs/Story.h"

#include "Lang/Language.h"
#include "Lib/UILoader.h"
#include "engine/nodes/Label.h"

namespace {

struct Speaker {
  const char* node;
  const char* nameKey;
};
// The text table names the princess too, so each portrait carries its own name.
constexpr Speaker kSpeakers[] = {
    {"Cat", "CatName"}, {"Princess", "PrincessName"}, {"Dragon", "DragonName"}};

}  // namespace

std::shared_ptr<Story> Story::create(MapDialogHost& host, MapDialogServices services) {
  auto story = std::make_shared<Story>(host, services);
  story->init();
  return story;
}

void Story::init() {
  setName("Story");
  loadLayout(kLayout);
  for (const auto& s : kSpeakers) {
    auto portrait = find(s.node);
    // A layout without this portrait is accepted; its name is just not written.
    if (!portrait) continue;
    if (auto name =
            std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(portrait, "Name")))
      name->setString(langText(s.nameKey));
  }
  setVisible(false);
}

void Story::show(const std::string& speaker, const std::string& text) {
  setVisible(true);
  clear();
  for (const auto& s : kSpeakers) {
    if (speaker == s.node) setShown(s.node, true);
  }
  setText("Text", text);
}

void Story::clear() {
  for (const auto& s : kSpeakers) setShown(s.node, false);
}

void Story::hide() {
  // The portraits keep their own visibility; only the panel is hidden.
  setVisible(false);
}

std::string Story::speaker() const {
  for (const auto& s : kSpeakers) {
    auto n = find(s.node);
    if (n && n->isVisible()) return s.node;
  }
  return {};
}
