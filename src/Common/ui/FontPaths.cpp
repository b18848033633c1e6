/*
 * Finds a TrueType file on disk for the title and the body face. fontFile lines up the candidates,
 * from the setting to the default to the fallback, and resolveFontFile takes the first one that
 * locate finds in standardFontDirs. Nothing is cached here and disk errors count as "not found",
 * so a search ends in a path or a log line, not a file system exception.
 */
#include "Common/ui/FontPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/settings/Settings.h"

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// `wanted` as given, else its file name in a search folder or one folder below it.
std::string locate(const std::string& wanted, const std::vector<fs::path>& searchDirs) {
  if (wanted.empty()) return {};
  if (isFile(wanted)) return wanted;
  const fs::path name = fs::path(wanted).filename();
  if (name.empty()) return {};
  for (const auto& dir : searchDirs) {
    if (isFile(dir / name)) return (dir / name).string();
    std::error_code ec;
    // Only one level below `dir` is searched, which is why standardFontDirs lists the truetype and
    // opentype folders beside /usr/share/fonts. A missing or unreadable folder sets `ec` and is
    // skipped.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      // Has its own error code, so one entry that cannot be examined does not end the walk through
      // the folder.
      std::error_code typeError;
      if (it->is_directory(typeError) && isFile(it->path() / name)) {
        return (it->path() / name).string();
      }
    }
  }
  return {};
}

std::string fontFile(const engine::Settings& settings, const char* key, const char* role,
                     const char* preferred, const char* fallback) {
  std::vector<std::string> candidates{settings.getString(key, preferred)};
  if (candidates.front() != preferred) candidates.emplace_back(preferred);
  // This compares pointers, not text: bodyFontFile passes the same constant twice and so gets no
  // second entry.
  if (fallback != preferred) candidates.emplace_back(fallback);
  return resolveFontFile(role, candidates, standardFontDirs());
}

}  // namespace

std::vector<fs::path> standardFontDirs() {
  std::vector<fs::path> dirs{"/usr/share/fonts/truetype", "/usr/share/fonts/opentype",
                             "/usr/share/fonts/TTF", "/usr/share/fonts", "/usr/local/share/fonts"};
  // An empty variable is treated like an unset one; otherwise "fonts" would be searched relative
  // to the working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    dirs.emplace_back(fs::path(data) / "fonts");
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    dirs.emplace_back(fs::path(home) / ".local/share/fonts");
    dirs.emplace_back(fs::path(home) / ".fonts");
  }
  return dirs;
}

std::string resolveFontFile(const std::string& role, const std::vector<std::string>& candidates,
                            const std::vector<fs::path>& searchDirs) {
  // Both log lines and the last return read candidates.front(), which needs at least one entry.
  if (candidates.empty()) return {};
  for (size_t i = 0; i < candidates.size(); ++i) {
    std::string found = locate(candidates[i], searchDirs);
    if (found.empty()) continue;
    if (i > 0) {
      ENGINE_LOG_W("fonts: the %s font %s was not found; using %s instead", role.c_str(),
                   candidates.front().c_str(), found.c_str());
    }
    return found;
  }
  ENGINE_LOG_E("fonts: no %s font found (wanted %s); its text cannot be drawn", role.c_str(),
               candidates.front().c_str());
  return candidates.front();
}

std::string titleFontFile(const engine::Settings& settings) {
  return fontFile(settings, "fonts.title", "title", kDefaultTitleFont, kFallbackTitleFont);
}

std::string bodyFontFile(const engine::Settings& settings) {
  return fontFile(settings, "fonts.body", "body", kDefaultBodyFont, kDefaultBodyFont);
}
