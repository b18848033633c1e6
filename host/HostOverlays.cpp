/*
 * Puts the purchase prompt and the ads on the running scene. The scene keeps the overlays alive
 * and this class holds weak pointers, so an overlay that has gone simply reads as null.
 */
#include "host/HostOverlays.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "host/AdOverlay.h"
#include "host/StorePrompt.h"

namespace host {

HostOverlays::HostOverlays(bool window, DesktopHostSettings::StorePrompt mode, OverlayFonts fonts)
    : window_(window), mode_(mode), fonts_(std::move(fonts)) {}

HostOverlays::~HostOverlays() {
  if (auto p = prompt_.lock()) p->dismiss();
  for (auto& weak : ads_) {
    // An ad may have left its scene and still be held elsewhere, so the parent is checked too.
    if (auto ad = weak.lock(); ad && ad->getParent()) ad->removeFromParent();
  }
}

bool HostOverlays::promptsInThisRun() const {
  switch (mode_) {
    case DesktopHostSettings::StorePrompt::Window:
      return window_;
    case DesktopHostSettings::StorePrompt::Always:
      return true;
    case DesktopHostSettings::StorePrompt::Never:
      return false;
  }
  return false;
}

// `answer` is handed to the prompt only when the result is Shown; after Unavailable or Busy it is
// never called, and the caller has to settle the purchase itself.
PromptOutcome HostOverlays::promptPurchase(const StoreItem& item,
                                           std::function<void(bool confirmed)> answer) {
  if (!promptsInThisRun()) return PromptOutcome::Unavailable;
  if (prompt_.lock()) return PromptOutcome::Busy;
  auto scene = engine::director().getRunningScene();
  if (!scene) {
    ENGINE_LOG_W("host: no scene to show the store's prompt on; the store answers itself");
    return PromptOutcome::Unavailable;
  }
  auto prompt = StorePrompt::create(item, fonts_, std::move(answer));
  prompt_ = prompt;
  scene->addChild(prompt, overlaykit::kOverlayZ);
  return PromptOutcome::Shown;
}

void HostOverlays::showAd(const std::string& caption, double seconds) {
  auto scene = engine::director().getRunningScene();
  if (!scene) return;
  // Forgets the ads that have gone, so the list does not grow with each ad shown.
  ads_.erase(std::remove_if(ads_.begin(), ads_.end(), [](const auto& w) { return w.expired(); }),
             ads_.end());
  auto ad = AdOverlay::create(caption, seconds, fonts_);
  ads_.push_back(ad);
  // Over a store prompt too: a phone's ad covers the whole app.
  scene->addChild(ad, overlaykit::kOverlayZ + 1);
}

}  // namespace host
