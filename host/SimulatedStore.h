#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/DesktopHostSettings.h"
#include "host/Later.h"
#include "host/NativeHost.h"
#include "host/PurchasePrompt.h"
#include "host/StoreListing.h"

namespace host {

// The phone's store. Android purchases answer through the game's nativeBuyDiamondSuccess;
// iOS purchases answer the handler registered last. Where a prompt is offered (a window
// run) the player confirms or cancels a listed product on it; otherwise, and for the
// store's own answers (restore, fail, never), the settings decide.
class SimulatedStore final {
 public:
  // `prompt` may be empty: the settings always answer.
  SimulatedStore(const DesktopHostSettings& settings, Later later, PurchasePrompt prompt = {});

  // buyDiamond (pack 1..6) and buySuperSale (offer 1..4): on approval the answer is the
  // pack's number or 100 plus the offer; otherwise "-1".
  HostAnswer buyDiamond(int pack);
  HostAnswer buySuperSale(int offer);

  // IAPHelper.
  HostAnswer init(const std::string& product);
  HostAnswer registerScriptHandler(int handle);
  HostAnswer purchase(const std::string& productId);

 private:
  HostAnswer androidPurchase(const char* what, int item, const std::optional<StoreItem>& listing,
                             int code);
  // Shown: the answer comes from the player. Busy: the call fails. Unavailable: the
  // settings answer.
  PromptOutcome askPlayer(const std::string& what, const std::optional<StoreItem>& listing,
                          std::string approved, std::string declined,
                          std::function<void(GameEntry&, const std::string&)> deliver);
  void answerHandler(GameEntry& game, const std::string& text);

  const DesktopHostSettings& settings_;
  Later later_;
  PurchasePrompt prompt_;
  std::optional<int> handler_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host
