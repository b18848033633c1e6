#pragma once

#include <memory>

#include "Common/DialogHost.h"
#include "Common/DlgHost.h"

// The loading screen's dialog host, for the one message it can show: that the loading
// failed. When that message box closes nothing can go on, so the game ends.
class SplashDlgHost final : public DialogHost<DlgHost> {
 public:
  static constexpr int kMaskZ = 50;

  static std::shared_ptr<SplashDlgHost> create(ScreenLayer& scene);
  explicit SplashDlgHost(ScreenLayer& scene);

  void processDlgOut() override;

 protected:
  const char* hostName() const override { return "the loading screen"; }
};
