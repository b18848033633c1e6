#pragma once

#include <memory>
#include <string>

#include "Widgets/BoosterShopBase.h"

// The skill shop ("Common/BuyBoosterDlg"): one charge of a skill (Fire, Flash, Ice, Wind)
// for diamonds, inside a level. The first showing of the Fire offer in a play of level 7
// is free (the level's teaching of skills).
class BuyBoosterDlg final : public BoosterShopBase {
 public:
  // Charges the skill of that name at once (GameLogic::fillSkill in a level).
  using FillSkill = std::function<void(const std::string& name)>;

  static std::shared_ptr<BuyBoosterDlg> create(DlgHost& host, DialogServices services,
                                               FillSkill fillSkill);
  BuyBoosterDlg(DlgHost& host, DialogServices services, FillSkill fillSkill)
      : BoosterShopBase(host, services), fillSkill_(std::move(fillSkill)) {}

  // `level`: the level being played (gCurrentLevel).
  void show(const std::string& name, int level);
  // The up-out motion (0.35 s), then the host's processDlgOut.
  void hide();
  bool isFree() const { return free_; }

 private:
  void init();
  void buy();

  FillSkill fillSkill_;
  bool free_ = false;
};
