/*
 * Wraps five shop and purchase dialogs so the map host can treat them all as MapDialog.
 * Registration stores a factory per name and builds nothing; when the host asks for a dialog, the
 * factory makes it with the current run's services and puts it in a MapShop. From then on show
 * goes through a small per-dialog function that picks the arguments that dialog wants.
 */
#include "WorldScene/Dialogs/MapShopRegistry.h"

#include <functional>
#include <memory>
#include <utility>

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostServices.h"
#include "Widgets/BuyDiamondDlg.h"
#include "Widgets/BuyMultiBoosterDlg.h"
#include "Widgets/PurchaseDlg.h"
#include "WorldScene/Hud/MapDialog.h"
#include "WorldScene/Hud/WorldSceneUI.h"

namespace {

// One shop dialog as the map host sees it.
template <class D>
class MapShop final : public MapDialog {
 public:
  using Show = std::function<void(D&, const MapDialogArgs&)>;
  MapShop(std::shared_ptr<D> dialog, Show show)
      : dialog_(std::move(dialog)), show_(std::move(show)) {}
  std::shared_ptr<engine::Node> node() override { return dialog_; }
  void show(const MapDialogArgs& args) override { show_(*dialog_, args); }
  bool isShown() const override { return dialog_->isShown(); }
  void hide(std::function<void()> then) override {
    // Decided at compile time for each dialog type. One without a hide that takes a continuation
    // is made invisible at once, and the continuation runs straight after, so a waiting chain
    // still goes on.
    if constexpr (requires(D & d, std::function<void()> c) { d.hide(c); }) {
      dialog_->hide(std::move(then));
    } else {
      dialog_->setVisible(false);
      if (then) then();
    }
  }

 private:
  std::shared_ptr<D> dialog_;
  Show show_;
};

template <class D, class Make>
void add(const std::string& name, Make make, typename MapShop<D>::Show show) {
  // make and show are captured by copy, because the stored factory outlives this call.
  registerMapDialog(name, [make, show](WorldSceneUI& host) -> std::shared_ptr<MapDialog> {
    // The dialogs need the run's player record and host services.
    if (!gUser || !hasHostServices()) return nullptr;
    // The services are taken when the dialog is made, not at registration, when a player record
    // may not exist yet.
    return std::make_shared<MapShop<D>>(make(host, DialogServices::fromRun()), show);
  });
}

}  // namespace

void registerMapShopDialogs() {
  add<BuyDiamondDlg>(
      "BuyDiamondDlg",
      [](WorldSceneUI& h, DialogServices s) { return BuyDiamondDlg::create(h, s); },
      [](BuyDiamondDlg& d, const MapDialogArgs&) { d.show(); });
  add<BuyMultiBoosterDlg>(
      "BuyMultiBoosterDlg",
      [](WorldSceneUI& h, DialogServices s) { return BuyMultiBoosterDlg::create(h, s); },
      [](BuyMultiBoosterDlg& d, const MapDialogArgs& a) { d.show(a.text); });
  add<PurchaseConnectDlg>(
      "PurchaseConnectDlg",
      [](WorldSceneUI& h, DialogServices s) { return PurchaseConnectDlg::create(h, s); },
      [](PurchaseConnectDlg& d, const MapDialogArgs& a) { d.show(a.onClosed); });
  add<PurchaseSuccessDlg>(
      "PurchaseSuccessDlg",
      [](WorldSceneUI& h, DialogServices s) { return PurchaseSuccessDlg::create(h, s); },
      [](PurchaseSuccessDlg& d, const MapDialogArgs&) { d.show(); });
  add<PurchaseFailDlg>(
      "PurchaseFailDlg",
      [](WorldSceneUI& h, DialogServices s) { return PurchaseFailDlg::create(h, s); },
      [](PurchaseFailDlg& d, const MapDialogArgs&) { d.show(); });
}
