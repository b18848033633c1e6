/*
 * Runs the same LevelData::load as the game, without installing the result, so both apply the same
 * rules.
 */
#include "Conf/CheckData.h"

#include <ostream>

#include "Conf/Config.h"
#include "Conf/LevelData.h"

int runCheckData(const std::string& resDir, std::ostream& out) {
  const LevelData data = LevelData::load(resDir + "/levels", Config);
  for (const auto& f : data.faults()) out << f.text() << "\n";
  if (!data.faults().empty()) return 1;
  out << data.levelTotal() << " levels ok\n";
  return 0;
}
