/*
 * Decides by the file ending alone whether a font name is kept or replaced by the default.
 */
#include "engine/layout/FontResolver.h"

namespace engine {

namespace {
// Lowers the letters of s but not of the tail, so the tail must be lower case.
bool endsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  if (s.size() < t.size()) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = s[s.size() - t.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != t[i]) return false;
  }
  return true;
}
}  // namespace

std::string defaultLayoutFont(const std::string& font) {
  if (endsWith(font, ".ttf") || endsWith(font, ".otf")) return font;
  return kDefaultLayoutFont;
}

}  // namespace engine
