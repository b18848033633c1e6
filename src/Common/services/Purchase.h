#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Clock;
}

class DlgHost;
class HostBridge;
class PushService;
class ScreenLayer;
class User;
struct ConfigTable;

// Store purchases and the rewards that come back through the purchase entry point. The
// result is applied whichever screen is running; the screen's dialog host only shows it
// (count labels, the connecting popup going, the success or failure popup).
class Purchase final {
 public:
  struct IosProduct {
    std::string productId;
    int diamonds = 0;
    int cash = 0;  // reported to analytics
  };
  using SceneSource = std::function<std::shared_ptr<ScreenLayer>()>;
  // Runs a function once, some seconds later (the run's scheduler by default).
  using ScheduleOnce = std::function<void(std::function<void()> function, double seconds)>;

  // How long the store may take before the purchase counts as failed.
  static constexpr double kStoreAnswerTimeoutSeconds = 60;

  // `currentScene` gives the running screen (gCurrentScene by default).
  Purchase(HostBridge& bridge, User& user, const ConfigTable& config, const engine::Clock& clock,
           PushService& push, SceneSource currentScene = {});

  // Registers nativeBuyDiamondSuccess with the bridge.
  void registerEntryPoint();

  // Replaces the timer source (tests).
  void setScheduleOnce(ScheduleOnce schedule) { schedule_ = std::move(schedule); }

  // `PurchaseResultCode`: "1".."6" a diamond pack, "101".."104" a sale offer, "1000" a
  // video reward, "-1" a failed or cancelled purchase; any other text is a failure and
  // grants nothing. The popups change only for the answer the store owes: an answer after
  // the wait ran out (or with no purchase asked) still grants what it names, since the
  // money was taken, but leaves the dialogs alone. `paying` is cleared in every case.
  void nativeBuyDiamondSuccess(const std::string& code);

  // A store request waits for its answer.
  bool awaitingAnswer() const { return awaiting_.has_value(); }

  // The shops' store request, once their connecting popup has dropped in: Android asks the
  // host, iPhone and iPad the iOS store, Mac, Windows and FREE_PURCHASE grant at once.
  void buyDiamond(int pack);
  void buySuperSale(int offer);

  // iOS store purchase by product id; its answer comes to the handler registered here.
  void doIosPurchase(const std::string& productId);
  // Start-up on iPhone, iPad and Mac: initialise the store and register the first handler.
  void initIosStore();

  static const std::vector<IosProduct>& iosProducts();

 private:
  // `answerDue`: the purchase's own answer, which takes its popups on.
  void grantPack(int pack, bool answerDue);
  void grantSale(int offer, bool answerDue);
  void addGold(int diamonds);
  void addMoneyPayed(double price);
  void finish(bool success);
  // The store has been asked: its answer is due within the timeout.
  void awaitAnswer();
  // True when an answer was due (the popups are the purchase's); it is due no more.
  bool takeAwaitedAnswer();
  void storeTimedOut(uint64_t token);
  void onIosAnswer(const std::string& productId, const std::string& answer);
  std::shared_ptr<ScreenLayer> scene() const;
  DlgHost* host() const;

  HostBridge& bridge_;
  User& user_;
  const ConfigTable& config_;
  const engine::Clock& clock_;
  PushService& push_;
  SceneSource currentScene_;
  std::optional<int> iosHandler_;
  ScheduleOnce schedule_;
  std::optional<uint64_t> awaiting_;
  uint64_t nextToken_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
