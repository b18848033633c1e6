/*
 * Lets the base class handle the closing first and then reads the nest count, so the game ends
 * only when no dialog is left open.
 */
#include "LoadingScene/SplashDlgHost.h"

#include "Common/GameExit.h"
#include "Conf/Config.h"

SplashDlgHost::SplashDlgHost(ScreenLayer& scene)
    : DialogHost(HostKind::Title, scene, {.maskZ = kMaskZ, .infoDlgZ = Config.DLG_Z}) {}

std::shared_ptr<SplashDlgHost> SplashDlgHost::create(ScreenLayer& scene) {
  auto host = std::make_shared<SplashDlgHost>(scene);
  host->setName("SplashDlgHost");
  return host;
}

void SplashDlgHost::processDlgOut() {
  DialogHost::processDlgOut();
  if (dlgNest() == 0) endGame();
}
