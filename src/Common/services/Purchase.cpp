/*
 * Starts diamond and sale purchases and turns the answer into diamonds, unlimited life and a
 * result popup. buyDiamond() and buySuperSale() pass the order to the host, or answer it
 * themselves when purchases are free or the platform is neither Android nor iOS. The answer
 * returns through nativeBuyDiamondSuccess() or, from the iOS helper, onIosAnswer(). awaiting_
 * joins the two halves: whichever comes first, answer or timeout, clears it and reports the
 * result.
 */
#include "Common/services/Purchase.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/run/GameTimer.h"
#include "Common/run/SceneGlobals.h"
#include "Common/scenes/ScreenLayer.h"
#include "Common/screens/MapServices.h"
#include "Common/services/HostBridge.h"
#include "Common/services/IosAnalytics.h"
#include "Common/services/PushService.h"
#include "Common/services/UnlimitedLife.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "engine/base/Clock.h"

namespace {

constexpr int kSaleUnlimitedLifeHours = 2;

// The whole number a code spells exactly ("1", "101"), or nothing ("01", " 1", "1a").
std::optional<int> exactCode(const std::string& code) {
  // Five characters at most keep std::stoi far from overflow.
  if (code.empty() || code.size() > 5) return std::nullopt;
  size_t start = code[0] == '-' ? 1 : 0;
  // Rejects a lone "-" and any leading zero, so "0" and "-01" give nothing while "-1" passes.
  if (start == code.size() || code[start] == '0') return std::nullopt;
  for (size_t i = start; i < code.size(); ++i) {
    if (code[i] < '0' || code[i] > '9') return std::nullopt;
  }
  return std::stoi(code);
}

}  // namespace

// Without a scene source the current scene is looked up in gCurrentScene at each use, and it is
// null once that scene is gone.
Purchase::Purchase(HostBridge& bridge, User& user, const ConfigTable& config,
                   const engine::Clock& clock, PushService& push, SceneSource currentScene)
    : bridge_(bridge),
      user_(user),
      config_(config),
      clock_(clock),
      push_(push),
      currentScene_(currentScene ? std::move(currentScene)
                                 : SceneSource([] { return gCurrentScene.lock(); })),
      schedule_([](std::function<void()> function, double seconds) {
        gameScheduleOnce(std::move(function), static_cast<float>(seconds));
      }) {}

// Each wait gets a fresh number, so an old timer cannot end a newer purchase: if wait 1 was
// answered and wait 2 is running, the timer of 1 finds 2 in awaiting_ and does nothing.
void Purchase::awaitAnswer() {
  const uint64_t token = ++nextToken_;
  awaiting_ = token;
  if (!schedule_) return;
  // The timer can fire after this object is gone; the weak pointer tells it so before it touches
  // this.
  std::weak_ptr<int> alive = alive_;
  schedule_(
      [this, alive, token] {
        if (alive.lock()) storeTimedOut(token);
      },
      kStoreAnswerTimeoutSeconds);
}

// Only the first taker gets true. Callers use that to show one result per purchase, and none for
// an answer that comes after the timeout.
bool Purchase::takeAwaitedAnswer() {
  const bool due = awaiting_.has_value();
  awaiting_.reset();
  return due;
}

void Purchase::storeTimedOut(uint64_t token) {
  if (awaiting_ != token) return;  // answered in time
  awaiting_.reset();
  Log::w("purchase: the store gave no answer in %.0f s; the purchase failed",
         kStoreAnswerTimeoutSeconds);
  user_.paying = false;
  finish(false);
}

// The order matters: buyDiamond() finds pack n at index n - 1, and onIosAnswer() finds the product
// again by its id.
const std::vector<Purchase::IosProduct>& Purchase::iosProducts() {
  static const std::vector<IosProduct> products = {
      {"com.quorvel.game.orbly.Diamond1", 10, 1},   {"com.quorvel.game.orbly.Diamond2", 32, 3},
      {"com.quorvel.game.orbly.Diamond3", 68, 5},   {"com.quorvel.game.orbly.Diamond4", 120, 10},
      {"com.quorvel.game.orbly.Diamond5", 250, 20}, {"com.quorvel.game.orbly.Diamond6", 650, 50},
  };
  return products;
}

void Purchase::registerEntryPoint() {
  bridge_.setEntryPoint("nativeBuyDiamondSuccess", [this](const nlohmann::json& code) {
    // The code may arrive as text or as a number; dump() turns the number 3 into "3", so both
    // reach the same parser.
    nativeBuyDiamondSuccess(code.is_string() ? code.get<std::string>() : code.dump());
  });
}

std::shared_ptr<ScreenLayer> Purchase::scene() const {
  return currentScene_();
}

DlgHost* Purchase::host() const {
  auto s = scene();
  // The shared pointer ends with this call, so the result is good only while something else keeps
  // the scene alive. Look it up again instead of storing it.
  return s ? s->ui() : nullptr;
}

void Purchase::addGold(int diamonds) {
  user_.Gold += diamonds;
  // Without a screen only the display is skipped; the diamonds are still added and saved.
  if (auto* h = host()) h->setGold(user_.Gold);
  user_.saveInt("Gold", user_.Gold);
}

void Purchase::addMoneyPayed(double price) {
  user_.saveFloat("MoneyPayed", user_.MoneyPayed + price);
}

// Closes the connecting popup and then shows the result. With no screen there is nothing to close,
// and the outcome goes unshown.
void Purchase::finish(bool success) {
  DlgHost* h = host();
  if (!h) return;
  // The popup may outlive this call: look the host up again when it has slid out.
  auto source = currentScene_;
  h->hidePurchaseConnectDlg([source, success] {
    auto s = source();
    DlgHost* now = s ? s->ui() : nullptr;
    if (!now) return;
    if (success) {
      now->showPurchaseSuccessDlg();
    } else {
      now->showPurchaseFailDlg();
    }
  });
}

// A late answer, with answerDue false, still grants the pack; it only shows no popup, because the
// timeout has already reported a failure.
void Purchase::grantPack(int pack, bool answerDue) {
  auto it = config_.Shop.find("Diamond" + std::to_string(pack));
  if (it == config_.Shop.end()) {
    Log::e("purchase: no shop record Diamond%d; nothing granted", pack);
    if (answerDue) finish(false);
    return;
  }
  addGold(it->second.DiamondNum);
  addMoneyPayed(it->second.Price);
  if (answerDue) finish(true);
}

void Purchase::grantSale(int offer, bool answerDue) {
  auto it = config_.SuperSale.find("Sale" + std::to_string(offer));
  if (it == config_.SuperSale.end()) {
    Log::e("purchase: no sale record Sale%d; nothing granted", offer);
    if (answerDue) finish(false);
    return;
  }
  // Placed after the lookup, so a missing sale record does not use up the first offer.
  if (offer == 1) user_.saveBool("FreshManSalePurchased", true);
  addGold(it->second.DiamondNum);
  // Granted on any screen: the map shows it through its own operation, elsewhere the
  // record alone changes and the map shows it when it opens.
  auto s = scene();
  // The cast gives null both for another kind of screen and for no screen at all, and both take
  // the branch that works on the record alone.
  if (auto* map = dynamic_cast<WorldSceneApi*>(s.get())) {
    map->setUnlimitedLife(kSaleUnlimitedLifeHours);
  } else {
    startUnlimitedLife(user_, &push_, clock_.epochSeconds(), kSaleUnlimitedLifeHours);
  }
  user_.saveInt("OnSaleWaitStartTM", clock_.epochSeconds());
  user_.saveInt("OnSaleStartTM", -1);
  addMoneyPayed(it->second.Price);
  if (answerDue) finish(true);
}

// Sorts the result codes: 1 to 6 are packs, 101 to 104 are sales, 1000 is a video reward, and the
// rest, -1 and unreadable text included, count as a failed purchase.
void Purchase::nativeBuyDiamondSuccess(const std::string& code) {
  Log::d("nativeBuyDiamondSuccess: %s", code.c_str());
  const auto n = exactCode(code);
  if (n == 1000) {
    // A video reward, not the store's answer: a purchase under way still waits.
    if (auto* h = host()) {
      h->addWatchVideoMove();
    } else {
      Log::w("video reward with no screen to take it");
    }
    user_.paying = false;
    return;
  }
  // Taken before granting, so that the timer of this purchase can no longer report a failure.
  const bool answerDue = takeAwaitedAnswer();
  if (!answerDue) Log::w("purchase: answer \"%s\" with no purchase waiting", code.c_str());
  if (n && *n >= 1 && *n <= 6) {
    grantPack(*n, answerDue);
  } else if (n && *n >= 101 && *n <= 104) {
    // Code 102 becomes offer 2, which grantSale() looks up as "Sale2".
    grantSale(*n - 100, answerDue);
  } else {
    if (n == -1) {
      Log::d("purchase error callback");
    } else {
      Log::w("purchase: unknown result code \"%s\"; the purchase failed", code.c_str());
    }
    if (answerDue) finish(false);
  }
  user_.paying = false;
}

void Purchase::buyDiamond(int pack) {
  if (config_.FREE_PURCHASE || !(bridge_.isAndroid() || bridge_.isIOS())) {
    // The wait must start before the answer is given on the next line; the other way round the
    // result popup would be skipped and the wait would run into its timeout.
    awaitAnswer();
    nativeBuyDiamondSuccess(std::to_string(pack));
  } else if (bridge_.isIOS()) {
    const auto& products = iosProducts();
    doIosPurchase(pack >= 1 && pack <= static_cast<int>(products.size())
                      ? products[static_cast<size_t>(pack - 1)].productId
                      : "Diamond" + std::to_string(pack));
  } else if (bridge_.callStaticMethod("buyDiamond", nlohmann::json::array({pack}), "(I)V").ok) {
    // No wait is started for a call that failed, so the branch below reports the failure at once
    // instead of after the timeout.
    awaitAnswer();
  } else {
    // No answer will ever come: take the connecting popup down now.
    Log::e("call callback error");
    user_.paying = false;
    finish(false);
  }
}

void Purchase::buySuperSale(int offer) {
  if (config_.FREE_PURCHASE || !(bridge_.isAndroid() || bridge_.isIOS())) {
    awaitAnswer();
    // Adding 100 puts the offer in the range that nativeBuyDiamondSuccess() reads as a sale.
    nativeBuyDiamondSuccess(std::to_string(100 + offer));
  } else if (bridge_.isIOS()) {
    doIosPurchase("Diamond_" + std::to_string(offer));
  } else if (bridge_.callStaticMethod("buySuperSale", nlohmann::json::array({offer}), "(I)V").ok) {
    awaitAnswer();
  } else {
    Log::e("call callback error");
    user_.paying = false;
    finish(false);
  }
}

void Purchase::doIosPurchase(const std::string& productId) {
  if (!bridge_.callIOS("IAPHelper", "purchase", {{"productID", productId}}).ok) {
    bridge_.resumeEngine();
    user_.paying = false;
    finish(false);
    return;
  }
  // From here awaiting_ alone marks the purchase as under way; the answer handler does not touch
  // paying.
  user_.paying = false;
  awaitAnswer();
  // The old handler is released first, because its id is overwritten next and could not be
  // released later.
  if (iosHandler_) bridge_.releaseCallback(*iosHandler_);
  // The answer carries only a status, so the handler keeps its own copy of the product id.
  iosHandler_ = bridge_.makeHandler(
      [this, productId](const std::string& answer) { onIosAnswer(productId, answer); });
  if (!bridge_.callIOS("IAPHelper", "registerScriptHandler", {{"scriptHandler", *iosHandler_}})
           .ok) {
    // If the handler cannot be registered, the wait stays open and the timeout reports the
    // failure.
    bridge_.resumeEngine();
  }
}

// Any text but "complete" counts as a failure. As with the other answers, a late "complete" still
// grants the diamonds without a popup.
void Purchase::onIosAnswer(const std::string& productId, const std::string& answer) {
  const bool answerDue = takeAwaitedAnswer();
  if (answer != "complete") {
    if (answerDue) finish(false);
    return;
  }
  for (const auto& p : iosProducts()) {
    if (p.productId != productId) continue;
    addGold(p.diamonds);
    if (bridge_.isIOS()) recIosPay(bridge_, p.cash, 1, p.diamonds);
    if (answerDue) finish(true);
    return;
  }
  Log::e("purchase fail unknown product");
  if (answerDue) finish(false);
}

// Call this before a purchase and not during one: it shares iosHandler_ with doIosPurchase() and
// would release the handler that waits for the store's answer.
void Purchase::initIosStore() {
  if (!bridge_.hasIOSClasses()) return;
  if (!bridge_.callIOS("IAPHelper", "init", {{"product", "BuyDiamond1"}}).ok) {
    bridge_.resumeEngine();
  }
  if (iosHandler_) bridge_.releaseCallback(*iosHandler_);
  iosHandler_ = bridge_.makeHandler([](const std::string& answer) {
    if (answer == "success") Log::d("IAPHelper: %s", answer.c_str());
  });
  if (!bridge_.callIOS("IAPHelper", "registerScriptHandler", {{"scriptHandler", *iosHandler_}})
           .ok) {
    bridge_.resumeEngine();
  }
}
