#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Social/ShareStory.h"
#include "engine/core/Node.h"

// The common ground of the two share panels after a won level: the layout, Share and Close,
// and what both end with. Each panel's Share posts its story; Share and Close alike lead to
// the interstitial chance with the win odds and the switch to the map. Sharing gives nothing.
class SharePanel : public engine::Node {
 public:
  struct Services {
    // Posts a story through the host (beatShare or passShare with the game's store link).
    std::function<void(const ShareStory& story)> post;
    // The interstitial chance with the win odds, then the world map.
    std::function<void()> toMap;
    std::function<void(const std::string& music)> playMusic;

    // The run's Facebook session and music; `toMap` stays the caller's.
    static Services fromRun(std::function<void()> toMap);
  };

  explicit SharePanel(Services services) : services_(std::move(services)) {}

  // The players' controls, as their buttons call them.
  void share();
  void closePanel();

  bool running() const { return running_; }
  // A label's text, "" without one (tests and scripts).
  std::string textOf(const std::string& name) const;
  // The holder's picture child, or null.
  bool hasPicture(const std::string& holder) const;

 protected:
  void loadLayout(const char* name);
  std::shared_ptr<engine::Node> find(const std::string& name) const;
  void setText(const std::string& name, const std::string& text) const;
  // The cached picture under `id` into the holder, or an empty holder.
  void showCachedPicture(const std::string& holder, const std::string& id, float scale) const;
  // Placed at the centre of the design surface, shown, with its music.
  void open(const char* music);
  virtual ShareStory story() const = 0;

  Services services_;
  std::shared_ptr<engine::Node> layout_;
  std::string layoutName_;
  ShareParams params_;
  int level_ = 0;
  bool running_ = false;
  bool leaving_ = false;
};
