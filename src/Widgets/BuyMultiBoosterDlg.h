#pragma once

#include <array>
#include <memory>
#include <string>

#include "Widgets/BoosterShopBase.h"

// The booster pack shop ("Common/BuyMultiBoosterDlg"): one booster in four pack sizes at a
// discount that grows with the size. Opened by the level's booster buttons, the retry
// dialog's trays and the map's level entry.
class BuyMultiBoosterDlg final : public BoosterShopBase {
 public:
  struct Pack {
    int units = 0;
    int price = 0;
  };

  static std::shared_ptr<BuyMultiBoosterDlg> create(DlgHost& host, DialogServices services);
  BuyMultiBoosterDlg(DlgHost& host, DialogServices services) : BoosterShopBase(host, services) {}

  void show(const std::string& name);
  // The up-out motion; then, with a name on the restore stack, `then` (or restoreDlg), else
  // processDlgOut.
  void hide(Callback then);
  // Pack 1..4 as worked out at the last showing.
  const Pack& pack(int i) const { return packs_[static_cast<size_t>(i - 1)]; }
  void buy(int pack);

 private:
  void init();

  std::array<Pack, 4> packs_{};
};
