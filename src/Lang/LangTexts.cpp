/*
 * Builds display texts by joining entries of the text table with numbers or names. Word order is
 * fixed here in code, so the table supplies only the words between the values.
 */
#include "Lang/LangTexts.h"

#include <cstdio>

#include "Lang/Language.h"

std::string levelTitleText(int level, bool hard) {
  // The hard title already ends in a blank.
  return hard ? langText("HardLevel") + std::to_string(level)
              : langText("Level") + " " + std::to_string(level);
}

std::string watchVideoText(int extraShots) {
  return langText("WatchVideo1") + " " + std::to_string(extraShots) + " " + langText("WatchVideo2");
}

std::string failDlgTitleText() {
  return "10 " + langText("ExtraBubble");
}

std::string packDiscountText(int percent) {
  return langText("Save") + " " + std::to_string(percent) + "%";
}

std::string requestLineText(const std::string& friendName, const std::string& key) {
  return friendName + langText(key);
}

// The bounds are strict: 86401 seconds gives (86401 + 86399) / 86400 = 2 days, while exactly 86400
// falls through to 24 hours, and exactly 3600 prints as 60:00.
std::string unlimitedLivesLeftText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  if (seconds > 86400) return std::to_string((seconds + 86399) / 86400) + " " + langText("Days");
  if (seconds > 3600) return std::to_string((seconds + 3599) / 3600) + " " + langText("Hours");
  // At most 3600 seconds arrive here, so both fields stay two digits wide and the buffer suffices.
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60),
                static_cast<int>(seconds % 60));
  return text;
}

std::string unlimitedLivesShopText(int64_t seconds) {
  return langText("UnlimiteTMRemain") + unlimitedLivesLeftText(seconds);
}
