#include "host/SimulatedStore.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "host/GameEntry.h"

namespace host {

using Answer = DesktopHostSettings::StoreAnswer;

SimulatedStore::SimulatedStore(const DesktopHostSettings& settings, Later later)
    : settings_(settings), later_(std::move(later)) {}

const std::vector<std::string>& SimulatedStore::iosProducts() {
  static const std::vector<std::string> products = {
      "com.quorvel.game.orbly.Diamond1", "com.quorvel.game.orbly.Diamond2",
      "com.quorvel.game.orbly.Diamond3", "com.quorvel.game.orbly.Diamond4",
      "com.quorvel.game.orbly.Diamond5", "com.quorvel.game.orbly.Diamond6"};
  return products;
}

HostAnswer SimulatedStore::buyDiamond(int pack) {
  return androidPurchase("diamond pack", pack, pack >= 1 && pack <= 6, pack);
}

HostAnswer SimulatedStore::buySuperSale(int offer) {
  return androidPurchase("sale offer", offer, offer >= 1 && offer <= 4, 100 + offer);
}

HostAnswer SimulatedStore::androidPurchase(const char* what, int item, bool known, int code) {
  if (settings_.storeAnswer == Answer::Fail) {
    ENGINE_LOG_I("host: store unreachable: %s %d", what, item);
    return HostAnswer::failed();
  }
  if (settings_.storeAnswer == Answer::Never) {
    ENGINE_LOG_I("host: store takes %s %d and never answers", what, item);
    return HostAnswer::done();
  }
  const bool approved = settings_.storeAnswer == Answer::Approve && known;
  const std::string result = approved ? std::to_string(code) : "-1";
  ENGINE_LOG_I("host: store: %s %d answers \"%s\"", what, item, result.c_str());
  later_(settings_.storeDelaySeconds,
         [result](GameEntry& game) { game.runEntryPoint("nativeBuyDiamondSuccess", result); });
  return HostAnswer::done();
}

HostAnswer SimulatedStore::init(const std::string& product) {
  ENGINE_LOG_I("host: IAPHelper ready (%s)", product.c_str());
  // The store tells the handler registered next that it is ready.
  later_(settings_.storeDelaySeconds, [this](GameEntry& game) { answerHandler(game, "success"); });
  return HostAnswer::done();
}

HostAnswer SimulatedStore::registerScriptHandler(int handle) {
  handler_ = handle;
  return HostAnswer::done();
}

HostAnswer SimulatedStore::purchase(const std::string& productId) {
  if (settings_.storeAnswer == Answer::Fail) {
    ENGINE_LOG_I("host: store unreachable: %s", productId.c_str());
    return HostAnswer::failed();
  }
  if (settings_.storeAnswer == Answer::Never) {
    ENGINE_LOG_I("host: store takes %s and never answers", productId.c_str());
    return HostAnswer::done();
  }
  const auto& products = iosProducts();
  const bool known = std::find(products.begin(), products.end(), productId) != products.end();
  std::string text = "fail";
  if (settings_.storeAnswer == Answer::Approve && known) text = "complete";
  if (settings_.storeAnswer == Answer::Restore) text = "restore";
  ENGINE_LOG_I("host: store: %s answers \"%s\"", productId.c_str(), text.c_str());
  later_(settings_.storeDelaySeconds, [this, text](GameEntry& game) { answerHandler(game, text); });
  return HostAnswer::done();
}

void SimulatedStore::answerHandler(GameEntry& game, const std::string& text) {
  // Looked up at answer time: the handler registered last receives the answer.
  if (handler_) game.runCallback(*handler_, text);
}

}  // namespace host
