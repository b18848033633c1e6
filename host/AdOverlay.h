#pragma once

#include <memory>
#include <string>

#include "engine/core/EventListenerTouch.h"
#include "engine/core/Layer.h"
#include "host/OverlayKit.h"

namespace engine {
class ColorLayer;
class Label;
class LoadingBar;
}  // namespace engine

namespace host {

// A simulated ad over the whole screen: a dark cover that takes every touch, the caption
// ("Ad", "Video"), the seconds left and a bar that fills while it plays. It goes by itself
// when its time is up.
class AdOverlay final : public engine::Layer {
 public:
  static constexpr const char* kName = "HostAdOverlay";

  static std::shared_ptr<AdOverlay> create(const std::string& caption, double seconds,
                                           const OverlayFonts& fonts);
  AdOverlay() = default;

  // Whole seconds still to play, as the countdown shows them.
  int secondsLeft() const;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 private:
  void build(const std::string& caption, const OverlayFonts& fonts);
  void refresh();

  double seconds_ = 0;
  double played_ = 0;
  std::shared_ptr<engine::Label> countdown_;
  std::shared_ptr<engine::LoadingBar> bar_;
  std::shared_ptr<engine::ColorLayer> blockFill_;
  std::shared_ptr<engine::EventListenerTouch> cover_;
};

}  // namespace host
