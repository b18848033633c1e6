/*
 * Keeps the two font paths in one slot, filled on first use. A later setUiFonts assigns in place,
 * so references already handed out see the new paths.
 */
#include "Common/ui/UiFonts.h"

#include <optional>

#include "Common/ui/FontPaths.h"
#include "engine/settings/Settings.h"

namespace {

std::optional<UiFonts>& resolved() {
  static std::optional<UiFonts> fonts;
  return fonts;
}

}  // namespace

void setUiFonts(const engine::Settings& settings) {
  resolved() = UiFonts{titleFontFile(settings), bodyFontFile(settings)};
}

const UiFonts& uiFonts() {
  if (!resolved()) setUiFonts(engine::Settings());
  return *resolved();
}
