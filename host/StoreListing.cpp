/*
 * Looks products up in fixed price tables, with the iOS ids leading to the same rows as the
 * Android packs.
 */
#include "host/StoreListing.h"

#include <array>

namespace host {
namespace {

struct Row {
  int diamonds;
  const char* price;
};

// Row order is the pack number less one, so moving a row changes what a pack number buys, on iOS
// as well.
constexpr std::array<Row, 6> kPacks{{
    {10, "$0.99"},
    {32, "$2.99"},
    {68, "$4.99"},
    {120, "$9.99"},
    {250, "$19.99"},
    {650, "$49.99"},
}};

constexpr std::array<Row, 4> kSales{{
    {50, "$0.99"},
    {150, "$4.99"},
    {300, "$9.99"},
    {600, "$19.99"},
}};

constexpr const char* kIosPrefix = "com.quorvel.game.orbly.Diamond";

}  // namespace

std::optional<StoreItem> diamondPackListing(int pack) {
  // The range check must come before the index: pack 0 would otherwise become a huge size_t.
  if (pack < 1 || pack > static_cast<int>(kPacks.size())) return std::nullopt;
  const Row& r = kPacks[static_cast<size_t>(pack - 1)];
  return StoreItem{std::to_string(r.diamonds) + " Diamonds", r.price};
}

std::optional<StoreItem> saleOfferListing(int offer) {
  if (offer < 1 || offer > static_cast<int>(kSales.size())) return std::nullopt;
  const Row& r = kSales[static_cast<size_t>(offer - 1)];
  return StoreItem{"Sale: " + std::to_string(r.diamonds) + " Diamonds", r.price};
}

std::optional<StoreItem> iosProductListing(const std::string& productId) {
  const std::string prefix = kIosPrefix;
  // Exactly one character may follow the prefix, so an id ending in "Diamond12" is refused.
  if (productId.size() != prefix.size() + 1 || productId.compare(0, prefix.size(), prefix) != 0) {
    return std::nullopt;
  }
  const char n = productId.back();
  if (n < '1' || n > '6') return std::nullopt;
  // '3' - '0' is 3, which lists 68 Diamonds at $4.99.
  return diamondPackListing(n - '0');
}

}  // namespace host
