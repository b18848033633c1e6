#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/DesktopHostSettings.h"
#include "host/Later.h"
#include "host/NativeHost.h"

namespace host {

// The phone's store, played from the settings. Android purchases answer through the
// game's nativeBuyDiamondSuccess; iOS purchases answer the handler registered last.
class SimulatedStore final {
 public:
  SimulatedStore(const DesktopHostSettings& settings, Later later);

  // buyDiamond (pack 1..6) and buySuperSale (offer 1..4): on approval the answer is the
  // pack's number or 100 plus the offer; otherwise "-1".
  HostAnswer buyDiamond(int pack);
  HostAnswer buySuperSale(int offer);

  // IAPHelper.
  HostAnswer init(const std::string& product);
  HostAnswer registerScriptHandler(int handle);
  HostAnswer purchase(const std::string& productId);

  static const std::vector<std::string>& iosProducts();

 private:
  HostAnswer androidPurchase(const char* what, int item, bool known, int code);
  void answerHandler(GameEntry& game, const std::string& text);

  const DesktopHostSettings& settings_;
  Later later_;
  std::optional<int> handler_;
};

}  // namespace host
