#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/DesktopHostSettings.h"
#include "host/OverlayKit.h"
#include "host/PurchasePrompt.h"

namespace host {

class AdOverlay;
class StorePrompt;

// What the desktop host draws over the game: the store's confirmation prompt and the
// simulated ads. Both go on the director's running scene above everything in it; nothing
// is drawn while no scene runs. When the host goes, its overlays go without answering.
class HostOverlays final {
 public:
  // `window`: the run has a window (the prompt's "window" mode shows it only then).
  HostOverlays(bool window, DesktopHostSettings::StorePrompt mode, OverlayFonts fonts);
  ~HostOverlays();
  HostOverlays(const HostOverlays&) = delete;
  HostOverlays& operator=(const HostOverlays&) = delete;

  PromptOutcome promptPurchase(const StoreItem& item, std::function<void(bool confirmed)> answer);
  // An ad of `seconds` with its caption; it goes by itself when the time is up.
  void showAd(const std::string& caption, double seconds);

  // The prompt on screen, or null.
  std::shared_ptr<StorePrompt> prompt() const { return prompt_.lock(); }

 private:
  bool promptsInThisRun() const;

  bool window_;
  DesktopHostSettings::StorePrompt mode_;
  OverlayFonts fonts_;
  std::weak_ptr<StorePrompt> prompt_;
  std::vector<std::weak_ptr<AdOverlay>> ads_;
};

}  // namespace host
