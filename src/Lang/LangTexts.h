#pragma once

#include <cstdint>
#include <string>

// Texts the screens build from the table and a number or a name.

// "Level 12", or "(Hard) Level 12" for a hard level.
std::string levelTitleText(int level, bool hard);
// "Watch video to get 3 extra bubbles!"
std::string watchVideoText(int extraShots);
// "10 Extra bubbles": the title of the out-of-bubbles offer.
std::string failDlgTitleText();
// "Save 20%": the discount of a booster pack.
std::string packDiscountText(int percent);
// The friend's name followed directly by a request text (`AskYouForLife`, `GiveYouLife`,
// `NeedYouUnlock` or `HelpYouUnlock`).
std::string requestLineText(const std::string& friendName, const std::string& key);
// Time left of unlimited lives on the top bar: above a day "2 days" (rounded up), above an
// hour "5 hours" (rounded up), else "mm:ss". Negative times read as 0.
std::string unlimitedLivesLeftText(int64_t seconds);
// The same after the lives shop's caption.
std::string unlimitedLivesShopText(int64_t seconds);
