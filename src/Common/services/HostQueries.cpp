/*
 * Puts yes-or-no questions to the host and turns each reply into true, false or nothing. Both
 * functions settle the platform first, since it decides whether the host is asked at all and how
 * the reply is read.
 */
#include "Common/services/HostQueries.h"

#include "Common/services/HostBridge.h"
#include "Lib/Log.h"

std::optional<bool> isNetworkConnected(HostBridge& bridge) {
  if (!bridge.isAndroid()) return true;
  auto r = bridge.callStaticMethod("isNetworkAvailable", nlohmann::json::array(),
                                   "()Ljava/lang/String;");
  if (!r.ok) {
    Log::e("call callback error");
    return false;
  }
  // The signature promises a Java string, so the reply is compared with text and not read as a
  // JSON boolean.
  if (r.value == "true") return true;
  if (r.value == "false") return false;
  Log::e("isNetworkConnected return unknow value");
  return std::nullopt;
}

std::optional<bool> isAppInstalled(HostBridge& bridge, const std::string& app) {
  if (bridge.isAndroid()) {
    auto r = bridge.callStaticMethod("isAppInstalled", nlohmann::json::array({app}),
                                     "(Ljava/lang/String;)Z");
    // The type is tested before get<bool>(), which throws on a value of another type.
    return r.ok && r.value.is_boolean() && r.value.get<bool>();
  }
  if (bridge.hasIOSClasses()) {
    auto r = bridge.callIOS("CrossPromotion", "isAppInstalled", {{"appName", app}});
    if (!r.ok) {
      bridge.resumeEngine();
      return false;
    }
    return r.value.is_boolean() && r.value.get<bool>();
  }
  return std::nullopt;
}
