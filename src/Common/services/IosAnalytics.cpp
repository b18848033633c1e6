/*
 * Packs each event into a JSON object and hands it to send(), the one place that calls the helper
 * and deals with failure.
 */
#include "Common/services/IosAnalytics.h"

#include "Common/services/HostBridge.h"

namespace {

void send(HostBridge& bridge, const char* method, nlohmann::json arguments) {
  // The outcome goes no further than this line: callers learn nothing of a failed call, and the
  // event is not sent again.
  if (!bridge.callIOS("UmengHelper", method, std::move(arguments)).ok) bridge.resumeEngine();
}

}  // namespace

void recIosPay(HostBridge& bridge, double cash, double source, double coin) {
  send(bridge, "purchase", {{"cash", cash}, {"source", source}, {"coin", coin}});
}

void recIosBuy(HostBridge& bridge, const std::string& item, double amount, double price) {
  send(bridge, "recBuy", {{"item", item}, {"amount", amount}, {"price", price}});
}

void recIosStartLevel(HostBridge& bridge, int level) {
  // Level 12 goes as the string "12", while the payment values above stay JSON numbers.
  send(bridge, "recStartLevel", {{"level", std::to_string(level)}});
}

void recIosFinishLevel(HostBridge& bridge, int level) {
  send(bridge, "recFinishLevel", {{"level", std::to_string(level)}});
}

void recIosFailLevel(HostBridge& bridge, int level) {
  send(bridge, "recFailLevel", {{"level", std::to_string(level)}});
}
