#pragma once

#include <memory>

#include "Common/dialogs/DlgHost.h"
#include "Common/dialogs/ScreenDlgHost.h"

// The loading screen's dialog host, for the one message it can show: that the loading
// failed. When that message box closes nothing can go on, so the game ends.
class LoadingFailureDlgHost final : public ScreenDlgHost<DlgHost> {
 public:
  static constexpr int kMaskZ = 50;

  static std::shared_ptr<LoadingFailureDlgHost> create(ScreenLayer& scene);
  explicit LoadingFailureDlgHost(ScreenLayer& scene);

  void processDlgOut() override;

 protected:
  const char* hostName() const override { return "the loading screen"; }
};
