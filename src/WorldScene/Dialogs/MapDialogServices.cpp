/*
 * Bundles the run's globals as references, so dialogs see later changes to the player record
 * without asking again.
 */
#include "WorldScene/Dialogs/MapDialogServices.h"

#include "Common/run/Globals.h"
#include "Common/services/HostServices.h"
#include "Conf/Config.h"
#include "engine/core/Director.h"

MapDialogServices MapDialogServices::fromRun() {
  engine::Director& d = engine::director();
  return {*gUser, Config, d.clock(), d.random(), hostServices()};
}
