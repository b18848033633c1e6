/*
 * Decides from the two saved start times what a map entry does with the sale, leaving the saving
 * to the caller, and picks a new sale's kind.
 */
#include "WorldScene/Timers/SaleCycle.h"

#include "engine/base/Random.h"

SaleAtEntry saleAtEntry(const SaleState& sale, int64_t now, bool fromTitle, int64_t saleLength,
                        int64_t waitLength) {
  if (sale.startTM == -1 && sale.waitStartTM == -1) {
    return fromTitle ? SaleAtEntry::Start : SaleAtEntry::Nothing;
  }
  if (sale.startTM > 0) {
    return saleLength - (now - sale.startTM) <= 0 ? SaleAtEntry::Ended : SaleAtEntry::Running;
  }
  // A wait of 3600 begun at 1000 leaves 0 at 4600, which is not enough; at 4601 it leaves -1 and a
  // sale starts.
  if (sale.startTM == -1 && sale.waitStartTM > 0 && fromTitle &&
      waitLength - (now - sale.waitStartTM) < 0) {
    return SaleAtEntry::Start;
  }
  return SaleAtEntry::Nothing;
}

int drawSaleKind(bool firstTime, bool starterBought, int kinds, engine::Random& random) {
  if (firstTime) return 1;
  return static_cast<int>(random.range(starterBought ? 2 : 1, kinds));
}
