#pragma once

#include <string>

class User;

// The shops' plain rules.

// The price of a pack: the largest whole number not above (unit price × units) ×
// (1 − discount / 100), worked in double in that order (90 at 30 % off costs 62).
int packPrice(int unitPrice, int units, int discountPercent);

// "Save 20%": the saving label of packs 2 to 4.
std::string savingLabel(int discountPercent);

// The stock field of a booster that has one (ColorBall, GuideLine, ThreeBall, DragonEgg,
// Add5Ball, GoldBall); nullptr for a skill or an unknown name.
int* boosterStock(User& user, const std::string& name);
// The `<name>Unlocked` flag of a booster or skill; nullptr for an unknown name.
bool* boosterUnlockedFlag(User& user, const std::string& name);
// The `<name>Selected` flag of a start booster (Add5Ball, GoldBall); nullptr otherwise.
bool* startBoosterSelected(User& user, const std::string& name);
