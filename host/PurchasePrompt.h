#pragma once

#include <functional>

#include "host/StoreListing.h"

namespace host {

enum class PromptOutcome {
  Shown,        // the player is asked; the answer comes once they choose
  Busy,         // another purchase is waiting for the player
  Unavailable,  // no prompt in this run (headless, switched off, no scene): the store answers
};

// Asks the player to confirm a purchase of `item`. `answer` gets true for confirm and false
// for cancel, once, on the game thread; it is never called unless the outcome is Shown.
using PurchasePrompt =
    std::function<PromptOutcome(const StoreItem& item, std::function<void(bool confirmed)> answer)>;

}  // namespace host
