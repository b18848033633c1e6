/*
 * Asks the host to open store pages, through a static call on Android or a named class on Apple
 * devices. Only downloadGame reports the outcome to its caller.
 */
#include "Common/services/StorePages.h"

#include "Common/services/HostBridge.h"
#include "Lib/Log.h"

bool downloadGame(HostBridge& bridge) {
  if (bridge.isAndroid()) {
    if (bridge.callStaticMethod("downloadGame", nlohmann::json::array(), "()V").ok) return true;
    Log::e("call downloadGame error");
    return false;
  }
  // A platform with neither kind of host gets false with no log line.
  if (!bridge.hasIOSClasses()) return false;
  if (bridge.callIOS("CrossPromotion", "downloadGame").ok) return true;
  Log::e("CrossPromotion call downloadGame error");
  bridge.resumeEngine();
  return false;
}

void reviewGame(HostBridge& bridge) {
  if (bridge.isAndroid()) {
    if (!bridge.callStaticMethod("reviewGame", nlohmann::json::array(), "()V").ok) {
      Log::e("call callback error");
    }
  } else if (bridge.isIPhone()) {
    // The test here is narrower than hasIOSClasses, so iPad and Mac do nothing.
    if (!bridge.callIOS("IAPHelper", "reviewGame", {{"product", ""}}).ok) bridge.resumeEngine();
  }
}

void updateGame(HostBridge& bridge) {
  if (!bridge.hasIOSClasses()) return;
  if (!bridge.callIOS("CrossPromotion", "updateGame").ok) {
    Log::e("CrossPromotion call updateGame error");
    bridge.resumeEngine();
  }
}
