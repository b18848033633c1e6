/*
 * Works out pack prices and saving labels, and maps booster names to fields of the player record
 * so that shops can work by name. The lookups match names exactly, including case, and the
 * pointers they return lead into the given User, so they are good only as long as it lives.
 */
#include "Widgets/ShopRules.h"

#include <cmath>

#include "Common/progress/User.h"
#include "Lang/Language.h"

int packPrice(int unitPrice, int units, int discountPercent) {
  const double whole = static_cast<double>(unitPrice) * static_cast<double>(units);
  // The order matters to the result: 90 at 30 % off is 63 on paper, but 0.7 has no exact double,
  // the product lands just below 63 and floor gives 62.
  return static_cast<int>(std::floor(whole * (1.0 - discountPercent / 100.0)));
}

std::string savingLabel(int discountPercent) {
  std::string text = langText("Save");
  text += " ";
  text += std::to_string(discountPercent);
  text += "%";
  return text;
}

int* boosterStock(User& user, const std::string& name) {
  if (name == "ColorBall") return &user.ColorBall;
  if (name == "GuideLine") return &user.GuideLine;
  if (name == "ThreeBall") return &user.ThreeBall;
  if (name == "DragonEgg") return &user.DragonEgg;
  if (name == "Add5Ball") return &user.Add5Ball;
  if (name == "GoldBall") return &user.GoldBall;
  // Callers must test for null before reading or adding stock.
  return nullptr;
}

// Knows four names more than boosterStock: Fire, Flash, Ice and Wind can be unlocked but have no
// stock.
bool* boosterUnlockedFlag(User& user, const std::string& name) {
  if (name == "ColorBall") return &user.ColorBallUnlocked;
  if (name == "GuideLine") return &user.GuideLineUnlocked;
  if (name == "ThreeBall") return &user.ThreeBallUnlocked;
  if (name == "DragonEgg") return &user.DragonEggUnlocked;
  if (name == "Add5Ball") return &user.Add5BallUnlocked;
  if (name == "GoldBall") return &user.GoldBallUnlocked;
  if (name == "Fire") return &user.FireUnlocked;
  if (name == "Flash") return &user.FlashUnlocked;
  if (name == "Ice") return &user.IceUnlocked;
  if (name == "Wind") return &user.WindUnlocked;
  return nullptr;
}

bool* startBoosterSelected(User& user, const std::string& name) {
  if (name == "Add5Ball") return &user.Add5BallSelected;
  if (name == "GoldBall") return &user.GoldBallSelected;
  return nullptr;
}
