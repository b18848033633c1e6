#pragma once

#include <cstdint>

namespace engine {
class Random;
}

// The timed sale's cycle: a window of `saleLength` seconds, then a wait of `waitLength`
// before the next one, started only on an entry of the map from the title.
struct SaleState {
  int64_t startTM = -1;      // OnSaleStartTM: the running window, -1 none
  int64_t waitStartTM = -1;  // OnSaleWaitStartTM: the wait before the next, -1 none
};

enum class SaleAtEntry {
  Nothing,  // no sale shows (and none starts)
  Start,    // a new window starts now: save its start, end any wait, draw its kind
  Running,  // a window runs: show it
  Ended,    // the running window is over: hide it, the wait starts now
};

// The sale cases of a map entry, in the order they are tested. A wait that has exactly run
// out starts nothing yet: the next entry from the title does.
SaleAtEntry saleAtEntry(const SaleState& sale, int64_t now, bool fromTitle, int64_t saleLength,
                        int64_t waitLength);

// The kind of a new sale: 1 the very first time; otherwise drawn from 1 while the starter
// sale has not been bought, else from 2, up to `kinds`.
int drawSaleKind(bool firstTime, bool starterBought, int kinds, engine::Random& random);
