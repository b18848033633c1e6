/*
 * A dialog host for the loading screen that ends the game once its last dialog has closed.
 */
#include "LoadingScene/LoadingFailureDlgHost.h"

#include "Common/run/GameExit.h"
#include "Conf/Config.h"

LoadingFailureDlgHost::LoadingFailureDlgHost(ScreenLayer& scene)
    : ScreenDlgHost(HostKind::Title, scene, {.maskZ = kMaskZ, .infoDlgZ = Config.DLG_Z}) {}

std::shared_ptr<LoadingFailureDlgHost> LoadingFailureDlgHost::create(ScreenLayer& scene) {
  auto host = std::make_shared<LoadingFailureDlgHost>(scene);
  host->setName("LoadingFailureDlgHost");
  return host;
}

void LoadingFailureDlgHost::processDlgOut() {
  ScreenDlgHost::processDlgOut();
  // Checked after the base class has handled the closing; while another dialog is still nested the
  // game goes on.
  if (dlgNest() == 0) endGame();
}
