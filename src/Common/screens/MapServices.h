#pragma once

#include <string>

#include "Common/dialogs/DlgHost.h"
#include "Common/scenes/ScreenLayer.h"

// What the foundation, the progress services and the board rules call on the world map
// (WorldScene) and its HUD (WorldSceneUI).

class WorldSceneUIApi : public DlgHost {
 public:
  // The side panel is out.
  bool sideDlgActive() const override = 0;
  virtual void disableSettingTouch() = 0;
  virtual void enableSettingTouch() = 0;

 protected:
  const char* hostName() const override { return "the map host"; }
};

class WorldSceneApi : public ScreenLayer {
 public:
  std::string name() const override { return "WorldScene"; }
  virtual void restoreProgress() = 0;
  // The once-a-second lives tick, and the credit of time away when the map opens.
  virtual void updateLife() = 0;
  virtual void initLife() = 0;
  // n may be negative; the result is held between 0 and the life cap.
  virtual void addUserLife(int n) = 0;
  // Hours may be fractional (a wheel gift of 30 minutes is 0.5).
  virtual void setUnlimitedLife(double hours) = 0;
  virtual WorldSceneUIApi* worldUi() = 0;
  DlgHost* ui() override { return worldUi(); }
};
