#include "Common/ui/FontStyle.h"

#include "Common/ui/FontPaths.h"
#include "engine/base/Log.h"

FontStyle styleForResName(const std::string& resName, const std::string& titleFile,
                          const std::string& bodyFile) {
  if (resName == "Fonts/zhandoufenshu.fnt") {
    // Score popups: fat golden digits with a dark rim, readable over any bubble colour.
    return {titleFile, 40, {255, 226, 92, 255}, {122, 52, 10, 255}, 3};
  }
  if (resName == "Fonts/dtgk_shuzi.png") {
    // Level numbers on the map buttons: 28 px tall glyphs, white with a brown rim.
    return {titleFile, 28, {255, 255, 255, 255}, {96, 50, 20, 255}, 2};
  }
  ENGINE_LOG_W("fonts: no style for the font name '%s'; using the body font", resName.c_str());
  return {bodyFile, 24, {255, 255, 255, 255}, {0, 0, 0, 255}, 0};
}

FontStyle fontForResName(const std::string& resName, const engine::Settings& settings) {
  return styleForResName(resName, titleFontFile(settings), bodyFontFile(settings));
}
