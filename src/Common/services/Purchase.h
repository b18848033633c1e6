#pragma once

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

  // `currentScene` gives the running screen (gCurrentScene by default).
  Purchase(HostBridge& bridge, User& user, const ConfigTable& config, const engine::Clock& clock,
           PushService& push, SceneSource currentScene = {});

  // Registers nativeBuyDiamondSuccess with the bridge.
  void registerEntryPoint();

  // `PurchaseResultCode`: "1".."6" a diamond pack, "101".."104" a sale offer, "1000" a
  // video reward, "-1" a failed or cancelled purchase; any other text grants nothing.
  // `paying` is cleared in every case.
  void nativeBuyDiamondSuccess(const std::string& code);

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
  void grantPack(int pack);
  void grantSale(int offer);
  void addGold(int diamonds);
  void addMoneyPayed(double price);
  void finish(bool success);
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
};
