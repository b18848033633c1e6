/*
 * Decides and records where the player is in the sale's cycle of window and pause. The first
 * functions are pure: state and clock go in, a step or a new state comes out. applySaleAtEntry
 * joins them: it reads the player record, gets the step, derives the next state, saves what
 * changed and returns what the map should show.
 */
#include "WorldScene/Dialogs/SaleCycle.h"

#include <cstdio>

#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "engine/base/Random.h"

SaleStep saleStepAtEntry(const SaleCycleState& state, int64_t now, bool fromTitle,
                         const SaleTimes& times) {
  if (state.startTM == -1 && state.waitStartTM == -1) {
    return fromTitle ? SaleStep::Start : SaleStep::Nothing;
  }
  if (state.startTM > 0) {
    // With a window of 21600 s begun at 1000, an entry at 22599 has 1 s left and is Running; at
    // 22600 nothing is left and it is End.
    return saleTimeLeft(now, state.startTM, times.windowSeconds) <= 0 ? SaleStep::End
                                                                      : SaleStep::Running;
  }
  if (state.startTM == -1 && state.waitStartTM > 0 && fromTitle &&
      times.waitSeconds - (now - state.waitStartTM) < 0) {
    return SaleStep::Start;
  }
  return SaleStep::Nothing;
}

SaleCycleState saleStateAfter(const SaleCycleState& state, SaleStep step, int64_t now) {
  switch (step) {
    case SaleStep::Start:
      // One of the two times is reset to -1 whenever the other is set, so a window and a pause
      // never run together.
      return {now, -1};
    case SaleStep::End:
      return {-1, now};
    case SaleStep::Running:
    case SaleStep::Nothing:
      break;
  }
  return state;
}

int64_t saleTimeLeft(int64_t now, int64_t startTM, int windowSeconds) {
  return windowSeconds - (now - startTM);
}

int drawSaleType(bool firstTimeShow, bool starterBought, int maxType, engine::Random& random) {
  if (firstTimeShow) return 1;
  const int lowest = starterBought ? 2 : 1;
  // The upper bound is raised to the lower one when needed: with the starter bought and maxType 1
  // the range becomes 2..2, not an inverted 2..1.
  return static_cast<int>(random.range(lowest, maxType < lowest ? lowest : maxType));
}

std::string saleClockText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[40];
  // Hours are not wrapped: 90061 s gives "25:01:01".
  std::snprintf(buf, sizeof buf, "%.2d:%.2d:%.2d", static_cast<int>(seconds / 3600),
                static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60));
  return buf;
}

SaleEntryResult applySaleAtEntry(User& user, const ConfigTable& config, int64_t now, bool fromTitle,
                                 engine::Random& random) {
  const SaleCycleState state{user.OnSaleStartTM, user.OnSaleWaitStartTM};
  const SaleTimes times{config.ONSALE_TM, config.ONSALE_WAIT_TM};
  const SaleStep step = saleStepAtEntry(state, now, fromTitle, times);
  const SaleCycleState next = saleStateAfter(state, step, now);
  switch (step) {
    case SaleStep::Start: {
      user.saveInt("OnSaleStartTM", next.startTM);
      if (state.waitStartTM != -1) user.saveInt("OnSaleWaitStartTM", -1);
      // The kind is drawn while the first-time flag still holds; clearing the flag first could
      // lose the guaranteed starter sale.
      const int type = drawSaleType(user.FristTimeShowSuperSale, user.FreshManSalePurchased,
                                    config.OnSaleType, random);
      if (user.FristTimeShowSuperSale) user.saveBool("FristTimeShowSuperSale", false);
      user.saveInt("OnSaleType", type);
      // Start comes only from a title entry, so the dialog opens here as well.
      return {true, fromTitle};
    }
    case SaleStep::Running:
      return {true, fromTitle};
    case SaleStep::End:
      user.saveInt("OnSaleWaitStartTM", next.waitStartTM);
      user.saveInt("OnSaleStartTM", -1);
      return {};
    case SaleStep::Nothing:
      break;
  }
  return {};
}
