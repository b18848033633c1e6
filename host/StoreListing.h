#pragma once

#include <optional>
#include <string>

namespace host {

// A product as the store lists it: the name and the price it shows the player.
struct StoreItem {
  std::string title;
  std::string price;
};

// The simulated store's own catalogue, as a store console would hold it: Android diamond
// packs 1..6 and sale offers 1..4, and the iOS products by id. Anything else is not for
// sale (nothing).
std::optional<StoreItem> diamondPackListing(int pack);
std::optional<StoreItem> saleOfferListing(int offer);
std::optional<StoreItem> iosProductListing(const std::string& productId);

}  // namespace host
