#include "GameScene/Dialogs/LevelTitle.h"

#include "Conf/Config.h"
#include "Lang/Language.h"

LevelTitle levelTitle(const ConfigTable& config, int level) {
  LevelTitle title;
  title.hard = config.isHardLevel(level);
  // HardLevel ends with a blank of its own, and a second one comes before the number.
  title.text = langText(title.hard ? "HardLevel" : "Level");
  title.text += " ";
  title.text += std::to_string(level);
  title.scale = title.hard ? 0.8f : 1.0f;
  return title;
}
