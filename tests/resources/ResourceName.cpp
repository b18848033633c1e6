/*
 * Decides whether a string is a resource name and which built file, frame or font it stands for.
 * Both decisions rest on the lower-cased extension of the last path part and, where that does not
 * settle it, on the first folder. Names with a printf conversion are recognised and filled in
 * through one shared search, so the two agree on where the conversion lies.
 */
#include "resources/ResourceName.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Common/ui/ResourcePaths.h"

namespace restest {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The extension of the last path part, without the dot, lower case; empty when none.
std::string extensionOf(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = name.find_last_of('.');
  // A dot in a folder name or at the start of the last part is no extension: a.b/c and Tex/.png
  // both give empty.
  if (dot == std::string::npos || dot <= start) return {};
  return lower(name.substr(dot + 1));
}

std::string withoutExtension(const std::string& name) {
  return name.substr(0, name.find_last_of('.'));
}

std::string firstFolder(const std::string& name) {
  const size_t slash = name.find('/');
  // A bare word such as Common has no folder, and a path from the root gives empty too.
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

const std::set<std::string>& resourceExtensions() {
  static const std::set<std::string> exts = {"png", "jpg", "json", "plist", "csb", "atlas",
                                             "mp3", "ogg", "wav",  "fnt",   "ttf"};
  return exts;
}

// Where the conversion of a printf form starts and ends, or npos.
std::pair<size_t, size_t> conversionOf(const std::string& form) {
  for (size_t i = form.find('%'); i != std::string::npos; i = form.find('%', i + 2)) {
    size_t j = i + 1;
    // In 100%% the pair is a literal percent; the loop's step of two passes both signs, so the
    // second cannot start a conversion.
    if (j < form.size() && form[j] == '%') continue;
    while (j < form.size() && (std::isdigit(static_cast<unsigned char>(form[j])) || form[j] == '-'))
      ++j;
    if (j < form.size() && (form[j] == 'd' || form[j] == 'i' || form[j] == 'u' || form[j] == 's'))
      return {i, j + 1};
  }
  return {std::string::npos, std::string::npos};
}

}  // namespace

BuiltTarget builtTargetFor(const std::string& given) {
  using Kind = BuiltTarget::Kind;
  // Read before the leading slash goes, because an absolute .ttf path must keep its slash.
  const std::string ext = extensionOf(given);
  // resDir + "/Tex/a.png": the tail of a path under res.
  const std::string name =
      !given.empty() && given[0] == '/' && ext != "ttf" ? given.substr(1) : given;
  if (ext == "plist" || ext == "csb") return {Kind::File, withoutExtension(name) + ".json"};
  if (ext == "atlas") return {Kind::File, name + ".json"};
  if (ext == "mp3" || ext == "wav" || ext == "ogg") return {Kind::File, soundFile(name)};
  if (ext == "fnt") return {Kind::FontKey, name};
  if (ext == "ttf") return {Kind::FontFile, name};
  if (ext == "png" || ext == "jpg") return {Kind::FileOrFrame, name};
  if (!ext.empty()) return {Kind::File, name};
  // Sounds named without extension must be told apart by folder here, or Music/background_map
  // would become a .json.
  const std::string folder = firstFolder(name);
  if (folder == "Sound" || folder == "Music") return {Kind::File, soundFile(name)};
  return {Kind::File, name + ".json"};
}

bool looksLikeResource(const std::string& s, const std::set<std::string>& prefixes) {
  if (s.empty()) return false;
  for (char c : s) {
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
                    c == '.' || c == '/' || c == '%';
    if (!ok) return false;
  }
  const std::string ext = extensionOf(s);
  // A path from the root is a font file, or the tail of a path under res ("/Tex/a.png");
  // dataDir + "/settings.json" is neither.
  if (s[0] == '/' && ext != "ttf") return prefixes.count(firstFolder(s.substr(1))) > 0;
  if (resourceExtensions().count(ext)) {
    const size_t slash = s.find_last_of('/');
    const size_t stemStart = slash == std::string::npos ? 0 : slash + 1;
    return s.find_last_of('.') > stemStart;  // "X.png", not ".png"
  }
  // With an unlisted extension or none, a known folder decides: Sound/ passes, notes.txt does not.
  const std::string folder = firstFolder(s);
  return !folder.empty() && prefixes.count(folder) > 0;
}

bool isRunTimeForm(const std::string& s) {
  return conversionOf(s).first != std::string::npos;
}

std::string expandForm(const std::string& form, int value) {
  const auto [start, end] = conversionOf(form);
  if (start == std::string::npos) return form;
  std::string spec = form.substr(start, end - start);
  // The value is an int, and %s would make snprintf read it as a pointer. With 3, %s.png gives
  // 3.png.
  if (spec.back() == 's') spec.back() = 'd';
  // snprintf stops at 31 characters plus the terminator, so a wide field is cut rather than
  // overrunning.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
  return form.substr(0, start) + buffer + form.substr(end);
}

}  // namespace restest
