#pragma once

#include <functional>
#include <memory>

#include "engine/core/EventListenerKey.h"
#include "engine/core/EventListenerTouch.h"
#include "engine/core/Layer.h"
#include "host/OverlayKit.h"
#include "host/StoreListing.h"

namespace host {

// The simulated store's confirmation sheet, laid over the running scene: a dim cover that
// takes every touch, a panel with the product's name and price, and "Cancel" and
// "Confirm". Confirm answers true; Cancel, the back key, and the prompt leaving the screen
// any other way (its scene replaced) answer false. It answers once and then goes.
class StorePrompt final : public engine::Layer {
 public:
  using Answer = std::function<void(bool confirmed)>;
  static constexpr const char* kName = "HostStorePrompt";

  static std::shared_ptr<StorePrompt> create(const StoreItem& item, const OverlayFonts& fonts,
                                             Answer answer);
  StorePrompt() = default;

  void confirm() { close(true); }
  void cancel() { close(false); }
  // Takes the prompt away without an answer (the store itself is going away).
  void dismiss();

  void onEnter() override;
  void onExit() override;

 private:
  void build(const StoreItem& item, const OverlayFonts& fonts);
  // Goes from the screen, then answers.
  void close(bool confirmed);

  Answer answer_;
  std::shared_ptr<engine::EventListenerTouch> cover_;
  std::shared_ptr<engine::EventListenerKey> keys_;
};

}  // namespace host
