#pragma once

#include <string>

class DlgHost;

// What the game needs of the running screen layer (title, map or level): its name, its
// dialog host and its back-key switch.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  // "WorldScene", "GameScene", or empty for the title.
  virtual std::string name() const = 0;
  // The screen's dialog host; nullptr before the screen has built it.
  virtual DlgHost* ui() = 0;
  virtual void enableKeyboard() = 0;
  virtual void disableKeyboard() = 0;
  virtual bool keyboardEnabled() const = 0;
};

// The running screen's dialog host (gCurrentScene's), or nullptr when no screen is running.
DlgHost* currentDlgHost();
