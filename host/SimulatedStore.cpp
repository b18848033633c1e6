/*
 * Plays the phone's store for Android and iOS purchases. A purchase first passes the settings'
 * Fail and Never answers, then askPlayer offers it to the prompt, and when that is unavailable the
 * settings choose the result. Either way the result reaches the game through later_, never inside
 * the purchase call itself. Android results go to a fixed entry point, while iOS results go to the
 * handler held at delivery time.
 */
#include "host/SimulatedStore.h"

#include "engine/base/Log.h"
#include "host/GameEntry.h"

namespace host {

using Answer = DesktopHostSettings::StoreAnswer;

// The settings are held by reference and read at each purchase, so they must outlive the store,
// and a change to them applies to the next purchase.
SimulatedStore::SimulatedStore(const DesktopHostSettings& settings, Later later,
                               PurchasePrompt prompt)
    : settings_(settings), later_(std::move(later)), prompt_(std::move(prompt)) {}

HostAnswer SimulatedStore::buyDiamond(int pack) {
  // The pack number is its own result code, so pack 3 answers "3". The listing is empty for a pack
  // outside the catalogue, which leads to "-1".
  return androidPurchase("diamond pack", pack, diamondPackListing(pack), pack);
}

HostAnswer SimulatedStore::buySuperSale(int offer) {
  // The 100 keeps offers apart from packs in the one result text: offer 2 answers "102", pack 2
  // answers "2".
  return androidPurchase("sale offer", offer, saleOfferListing(offer), 100 + offer);
}

PromptOutcome SimulatedStore::askPlayer(
    const std::string& what, const std::optional<StoreItem>& listing, std::string approved,
    std::string declined, std::function<void(GameEntry&, const std::string&)> deliver) {
  // The prompt stands for the player's choice only; products the store does not list are
  // declined without asking, as the settings path does.
  const bool playersChoice =
      settings_.storeAnswer == Answer::Approve || settings_.storeAnswer == Answer::Decline;
  if (!prompt_ || !listing || !playersChoice) return PromptOutcome::Unavailable;
  // The prompt can outlive the store. This token expires with the store, so the callback can tell
  // before it touches later_.
  std::weak_ptr<int> alive = alive_;
  auto answer = [this, alive, what, approved = std::move(approved), declined = std::move(declined),
                 deliver = std::move(deliver)](bool confirmed) {
    if (!alive.lock()) return;
    const std::string result = confirmed ? approved : declined;
    ENGINE_LOG_I("host: store: %s %s; answers \"%s\"", what.c_str(),
                 confirmed ? "confirmed" : "cancelled", result.c_str());
    // Even with no delay the result goes through later_, which supplies the GameEntry that deliver
    // needs. The result is captured by value because the prompt's callback may be gone by then.
    later_(0, [deliver, result](GameEntry& game) { deliver(game, result); });
  };
  const PromptOutcome outcome = prompt_(*listing, std::move(answer));
  if (outcome == PromptOutcome::Shown) {
    ENGINE_LOG_I("host: store asks the player about %s (%s, %s)", what.c_str(),
                 listing->title.c_str(), listing->price.c_str());
  } else if (outcome == PromptOutcome::Busy) {
    ENGINE_LOG_I("host: store is busy with another purchase: %s", what.c_str());
  }
  return outcome;
}

HostAnswer SimulatedStore::androidPurchase(const char* what, int item,
                                           const std::optional<StoreItem>& listing, int code) {
  // Fail and Never come before the prompt, so the player is never asked about a purchase that
  // cannot be answered.
  if (settings_.storeAnswer == Answer::Fail) {
    ENGINE_LOG_I("host: store unreachable: %s %d", what, item);
    return HostAnswer::failed();
  }
  if (settings_.storeAnswer == Answer::Never) {
    ENGINE_LOG_I("host: store takes %s %d and never answers", what, item);
    return HostAnswer::done();
  }
  auto toGame = [](GameEntry& game, const std::string& result) {
    game.runEntryPoint("nativeBuyDiamondSuccess", result);
  };
  // Shown means the callback in askPlayer now owns the answer, so returning here keeps the
  // settings from sending a second one. Only Unavailable goes on to the code below.
  switch (askPlayer(std::string(what) + " " + std::to_string(item), listing, std::to_string(code),
                    "-1", toGame)) {
    case PromptOutcome::Shown:
      return HostAnswer::done();
    case PromptOutcome::Busy:
      return HostAnswer::failed();
    case PromptOutcome::Unavailable:
      break;
  }
  // Approval needs a listing too: pack 7 answers "-1" even under Approve. Restore has no Android
  // result and also gives "-1".
  const bool approved = settings_.storeAnswer == Answer::Approve && listing;
  const std::string result = approved ? std::to_string(code) : "-1";
  ENGINE_LOG_I("host: store: %s %d answers \"%s\"", what, item, result.c_str());
  later_(settings_.storeDelaySeconds, [toGame, result](GameEntry& game) { toGame(game, result); });
  return HostAnswer::done();
}

HostAnswer SimulatedStore::init(const std::string& product) {
  // Readiness is reported whatever storeAnswer is, even Fail, which affects purchases only.
  ENGINE_LOG_I("host: IAPHelper ready (%s)", product.c_str());
  // The store tells the handler registered next that it is ready.
  later_(settings_.storeDelaySeconds, [this](GameEntry& game) { answerHandler(game, "success"); });
  return HostAnswer::done();
}

HostAnswer SimulatedStore::registerScriptHandler(int handle) {
  // There is one slot: a new handle replaces the old one, also for answers already on their way.
  handler_ = handle;
  return HostAnswer::done();
}

// Follows the same order as androidPurchase, but with words for results and the product id as the
// key to the listing.
HostAnswer SimulatedStore::purchase(const std::string& productId) {
  if (settings_.storeAnswer == Answer::Fail) {
    ENGINE_LOG_I("host: store unreachable: %s", productId.c_str());
    return HostAnswer::failed();
  }
  if (settings_.storeAnswer == Answer::Never) {
    ENGINE_LOG_I("host: store takes %s and never answers", productId.c_str());
    return HostAnswer::done();
  }
  const auto listing = iosProductListing(productId);
  auto toHandler = [this](GameEntry& game, const std::string& text) { answerHandler(game, text); };
  switch (askPlayer(productId, listing, "complete", "fail", toHandler)) {
    case PromptOutcome::Shown:
      return HostAnswer::done();
    case PromptOutcome::Busy:
      return HostAnswer::failed();
    case PromptOutcome::Unavailable:
      break;
  }
  // "fail" stands for Decline and for a product that is not listed. Restore is applied without
  // looking at the listing, so an unknown id can still answer "restore".
  std::string text = "fail";
  if (settings_.storeAnswer == Answer::Approve && listing) text = "complete";
  if (settings_.storeAnswer == Answer::Restore) text = "restore";
  ENGINE_LOG_I("host: store: %s answers \"%s\"", productId.c_str(), text.c_str());
  later_(settings_.storeDelaySeconds, [this, text](GameEntry& game) { answerHandler(game, text); });
  return HostAnswer::done();
}

// With no handler registered yet, the answer is dropped and not kept for a later one.
void SimulatedStore::answerHandler(GameEntry& game, const std::string& text) {
  // Looked up at answer time: the handler registered last receives the answer.
  if (handler_) game.runCallback(*handler_, text);
}

}  // namespace host
