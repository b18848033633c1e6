#pragma once

#include <memory>
#include <string>

#include "Common/dialogs/DlgHost.h"
#include "Common/dialogs/ScreenDlgHost.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class FacebookConnectDlg;
class FacebookConnectDlgApi;
class MainScene;
class UpdateDialog;

// The title's dialog host in its smallest form: the open-dialog counter that turns the back
// key off, one shared dim mask, the message box and the update dialog. No restore stack,
// no diamond count, no purchase popups.
class MainSceneUI final : public ScreenDlgHost<DlgHost> {
 public:
  static constexpr int kMaskZ = 50;
  static constexpr int kUpdateDlgZ = 1020;
  static constexpr const char* kLayout = "MainScene/MainLayer";

  // Builds the host for the title layer (its parent) and adds the main layout to it.
  static std::shared_ptr<MainSceneUI> create(MainScene& scene);
  explicit MainSceneUI(MainScene& scene);
  ~MainSceneUI() override;

  void showUpdateGameDlg();
  // Both buttons show and breathe.
  void showStartGameBtn();
  // "Logout" while logged in to Facebook, "Connect" otherwise.
  void setFacebookLabel(bool loggedIn);

  // DlgHost: the title's Facebook connect dialog.
  FacebookConnectDlgApi* facebookConnectDlg() override;

  // For tests and scripts.
  const std::shared_ptr<engine::Node>& mainLayout() const { return mainLayout_; }
  const std::shared_ptr<engine::Button>& startButton() const { return btnStart_; }
  const std::shared_ptr<engine::Button>& facebookButton() const { return btnFacebook_; }
  const std::shared_ptr<engine::Label>& facebookLabel() const { return facebookLabel_; }
  const std::shared_ptr<UpdateDialog>& updateDialog() const { return updateDlg_; }
  FacebookConnectDlg* connectDlg() const { return facebookConnectDlg_.get(); }

 protected:
  const char* hostName() const override { return "the title host"; }

 private:
  void init();
  void buildLayout();
  void onStart();
  void onFacebook();

  MainScene& scene_;  // the parent: it outlives the host
  std::shared_ptr<engine::Node> mainLayout_;
  std::shared_ptr<engine::Button> btnStart_;
  std::shared_ptr<engine::Button> btnFacebook_;
  std::shared_ptr<engine::Label> startLabel_;
  std::shared_ptr<engine::Label> facebookLabel_;
  std::shared_ptr<UpdateDialog> updateDlg_;
  std::shared_ptr<FacebookConnectDlg> facebookConnectDlg_;
};
