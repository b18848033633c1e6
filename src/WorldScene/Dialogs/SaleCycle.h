#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Random;
}

class User;
struct ConfigTable;

// The timed sale's plain rules: when a window starts, ends and pauses, and which kind
// it offers. Times are wall-clock seconds; -1 means none.

struct SaleTimes {
  int windowSeconds = 21600;  // ONSALE_TM
  int waitSeconds = 86400;    // ONSALE_WAIT_TM
};

struct SaleCycleState {
  int64_t startTM = -1;      // OnSaleStartTM
  int64_t waitStartTM = -1;  // OnSaleWaitStartTM
};

enum class SaleStep {
  Nothing,  // no window, and none starts at this entry
  Start,    // a new window starts now (a kind is to be drawn)
  Running,  // the window runs: show the button
  End,      // the window is over: the pause starts now
};

// What an ordinary map entry does with the cycle. A window ends when its time left
// (window - (now - start)) is 0 or less, seen from any entry; a window starts only from
// the title, when none was ever recorded or when the pause is strictly over
// (wait - (now - waitStart) < 0: a wait of exactly one pause starts nothing yet).
SaleStep saleStepAtEntry(const SaleCycleState& state, int64_t now, bool fromTitle,
                         const SaleTimes& times);

// The state after a step taken at `now`.
SaleCycleState saleStateAfter(const SaleCycleState& state, SaleStep step, int64_t now);

// Seconds left in the running window.
int64_t saleTimeLeft(int64_t now, int64_t startTM, int windowSeconds);

// The kind of a new window: the starter sale (1) the first time ever; then 1..maxType
// while the starter sale is not bought, else 2..maxType, with equal chances.
int drawSaleType(bool firstTimeShow, bool starterBought, int maxType, engine::Random& random);

// "%.2d:%.2d:%.2d" of the hours (not reduced by days), minutes and seconds: 21599 gives
// "05:59:59"; below 0 gives "00:00:00".
std::string saleClockText(int64_t seconds);

// What the entry should show of the sale.
struct SaleEntryResult {
  bool showButton = false;  // the window runs: the top bar shows the sale button
  bool openDialog = false;  // and, from the title, the dialog opens 0.6 s later
};

// Applies the entry's step to the player record (times, kind and the first-time flag are
// saved) and says what to show. The caller checks the platform and the level.
SaleEntryResult applySaleAtEntry(User& user, const ConfigTable& config, int64_t now, bool fromTitle,
                                 engine::Random& random);
