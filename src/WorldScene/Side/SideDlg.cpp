/*
 * Runs the map's side panel, which slides in from the edge and shows messages, friends or
 * achievements. build looks up the layout's nodes, binds the buttons and parks the panel at its
 * closed position. From then on selectTab opens the panel, changes its tab or closes it, and hide
 * closes it from outside. Opening registers a dialog and a mask with host_, and the end of
 * slideOut takes them back through processDlgOut. Handlers and host answers are wrapped so that
 * they do nothing once the panel is gone.
 */
#include "WorldScene/Side/SideDlg.h"

#include "Common/progress/User.h"
#include "Common/run/GameTrace.h"
#include "Common/run/SceneGlobals.h"
#include "Common/services/HostBridge.h"
#include "Common/services/HostQueries.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "WorldScene/Dialogs/MapDialogHost.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr engine::Color3B kBright{255, 255, 255};
constexpr engine::Color3B kDim{176, 170, 190};
constexpr int kTabFrontZ = 20;
constexpr int kTabBehindZ = 1;
constexpr int kPanelBodyZ = 10;

// Null or a node of another type gives null, so a missing node and a wrongly typed one are handled
// by the same check.
template <class T>
std::shared_ptr<T> as(const std::shared_ptr<engine::Node>& node) {
  return std::dynamic_pointer_cast<T>(node);
}

void setLabel(const std::shared_ptr<engine::Node>& node, const std::string& text) {
  if (auto label = as<engine::Label>(node)) label->setString(text);
}

}  // namespace

SideDlg::SideDlg(MapDialogHost& host, SideDlgServices services)
    : host_(host), services_(std::move(services)) {}

SideDlg::~SideDlg() = default;

std::shared_ptr<SideDlg> SideDlg::create(MapDialogHost& host, SideDlgServices services) {
  auto panel = std::make_shared<SideDlg>(host, std::move(services));
  panel->build();
  return panel;
}

std::shared_ptr<engine::Node> SideDlg::find(const std::string& name) const {
  return UILoader::seekNodeByName(layout_, name);
}

void SideDlg::build() {
  setName("SideDlg");
  layout_ = loadGameLayout(kLayout).root;
  if (!layout_) {
    Log::e("%s did not load: the map has no side panel", kLayout);
    // An empty node takes the layout's place, so find still has a tree to search and the panel
    // simply comes up without content.
    layout_ = engine::Node::create();
  }
  addChild(layout_);
  title_ = find("Title");
  connectFacebook_ = find("ConnectFacebook");
  btnConnectFacebook_ = as<engine::Button>(find("BtnConnectFacebook"));
  messageView_ = as<engine::ScrollView>(find("MessageView"));
  socialView_ = as<engine::ScrollView>(find("SocialView"));
  achievementView_ = as<engine::ScrollView>(find("AchievementView"));
  sideDlgPanel_ = find("SideDlgPanel");
  emptyPanel_ = find("EmptyPanel");
  sendAllFriendsLifeBtn_ = as<engine::Button>(find("SendAllFriendsLifeBtn"));
  messageBtn_ = as<engine::Button>(find("MessageBtn"));
  socialBtn_ = as<engine::Button>(find("SocialBtn"));
  achievementBtn_ = as<engine::Button>(find("AchievementBtn"));
  // A missing node is logged and the build goes on, so code that uses these fields has to test
  // them for null.
  if (!title_ || !connectFacebook_ || !btnConnectFacebook_ || !messageView_ || !socialView_ ||
      !achievementView_ || !sideDlgPanel_ || !emptyPanel_ || !sendAllFriendsLifeBtn_ ||
      !messageBtn_ || !socialBtn_ || !achievementBtn_) {
    Log::e("%s lacks one of its nodes", kLayout);
  }
  if (sideDlgPanel_) sideDlgPanel_->setLocalZOrder(kPanelBodyZ);
  for (auto* view : {messageView_.get(), socialView_.get(), achievementView_.get()}) {
    // With the inner container as large as the view there is nothing to scroll until content sets
    // a larger size.
    if (view) view->setInnerContainerSize(view->getContentSize());
  }
  setLabel(find("ConnectLabel"), langText("Connect"));
  setLabel(find("SendAllLabel"), langText("SendAll"));
  setBadge(messageBtn_, 0);
  setBadge(achievementBtn_, 0);
  if (sendAllFriendsLifeBtn_) {
    sendAllFriendsLifeBtn_->setVisible(false);
    sendAllFriendsLifeBtn_->runAction(Action::getButtonStandbyAction());
  }
  if (connectFacebook_) connectFacebook_->setVisible(false);
  if (emptyPanel_) emptyPanel_->setVisible(false);
  bindButtons();
  // Remembers whose data the panel shows; forgetIfAnotherAccount compares it with the current id.
  shownFor_ = services_.user.FacebookID;
  sideDlgNodeOriginX_ = kClosedX;
  // Both slides count from this stored origin and not from the current position, so a slide cut
  // short doesn't shift the panel. A visible origin of 40 gives y = 640.
  sideDlgNodeOriginY_ = 680 - gVisibleOrigin.y;
  setPosition(sideDlgNodeOriginX_, sideDlgNodeOriginY_);
}

// The wrapper holds alive_ weakly and tests it before calling, so work may capture a bare this:
// once the token is gone, the call does nothing.
std::function<void()> SideDlg::whileAlive(std::function<void()> work) {
  std::weak_ptr<int> alive = alive_;
  return [alive, work = std::move(work)] {
    if (alive.lock()) work();
  };
}

void SideDlg::bindButtons() {
  const auto bind = [this](const std::shared_ptr<engine::Button>& button, std::function<void()> f) {
    if (button) Action::onClick(*button, whileAlive(std::move(f)));
  };
  bind(messageBtn_, [this] { selectTab(Tab::Message); });
  bind(socialBtn_, [this] { selectTab(Tab::Social); });
  bind(achievementBtn_, [this] { selectTab(Tab::Achievement); });
  bind(btnConnectFacebook_, [this] { connectFacebook(); });
  bind(sendAllFriendsLifeBtn_, [this] { sendAllFriendsLifeBtnClicked(); });
}

void SideDlg::setTabsTouch(bool on) {
  for (auto* button : {messageBtn_.get(), socialBtn_.get(), achievementBtn_.get()}) {
    if (button) button->setEnabled(on);
  }
}

// Clears the last account's data before shownFor_ takes the new id, then redraws the chosen tab
// from the emptied lists. Before the first selection there is no tab to redraw.
void SideDlg::forgetAccount() {
  clearMessages();
  ++scoresGeneration_;  // a scores answer still on its way belongs to the last account
  clearFriends();
  shownFor_ = services_.user.FacebookID;
  if (selected_ != Tab::None) setTabContent(selected_);
}

void SideDlg::forgetIfAnotherAccount() {
  if (services_.user.FacebookID != shownFor_) forgetAccount();
}

bool SideDlg::android() const {
  return services_.bridge.isAndroid();
}

// No answer from the host counts as offline.
bool SideDlg::networkUp() {
  return isNetworkConnected(services_.bridge).value_or(false);
}

// ---- Tabs ----

void SideDlg::setBright(engine::Button& button, bool bright) {
  button.setColor(bright ? kBright : kDim);
}

// A count of 0 hides the badge and 3 shows it with "3". Tabs without a badge in the layout are
// passed over.
void SideDlg::setBadge(const std::shared_ptr<engine::Node>& tabButton, int count) {
  if (!tabButton) return;
  auto bg = UILoader::seekNodeByName(tabButton, "MessageNumBg");
  if (!bg) return;
  bg->setVisible(count > 0);
  setLabel(UILoader::seekNodeByName(tabButton, "MessageNum"), std::to_string(count));
}

void SideDlg::setNotice(bool shown, const char* tip2Key) {
  if (!emptyPanel_) return;
  emptyPanel_->setVisible(shown);
  // The texts are set just for a visible notice, so tip2Key has no effect when shown is false.
  if (!shown) return;
  setLabel(find("Tip1"), langText("YouHave"));
  setLabel(find("Tip2"), langText(tip2Key));
}

// Sets what is visible from the account and the list sizes, so it can be repeated whenever one of
// them changes. In the friends tab an empty id shows the connect group and the notice, while a
// known id with rankNum_ at 4 hides both and offers the send-all button.
void SideDlg::setTabContent(Tab tab) {
  if (messageView_) messageView_->setVisible(tab == Tab::Message);
  if (socialView_) socialView_->setVisible(tab == Tab::Social);
  if (achievementView_) achievementView_->setVisible(tab == Tab::Achievement);
  const char* titleKey =
      tab == Tab::Message ? "Message" : (tab == Tab::Social ? "Friends" : "Achievements");
  setLabel(title_, langText(titleKey));
  const bool noId = services_.user.FacebookID.empty();
  const auto showConnect = [this](bool on) {
    if (connectFacebook_) connectFacebook_->setVisible(on);
  };
  const auto showSendAll = [this](bool on) {
    if (sendAllFriendsLifeBtn_) sendAllFriendsLifeBtn_->setVisible(on);
  };
  switch (tab) {
    case Tab::Message:
      showConnect(noId);
      setNotice(noId || messageNum_ == 0, "NoMessages");
      showSendAll(false);
      break;
    case Tab::Social:
      showConnect(noId);
      setNotice(noId || rankNum_ == 0, "NoRank");
      showSendAll(!noId && rankNum_ > 0);
      break;
    case Tab::Achievement:
    case Tab::None:
      showConnect(false);
      setNotice(false, "NoMessages");
      showSendAll(false);
      break;
  }
}

void SideDlg::setTabLook(Tab tab) {
  const std::pair<Tab, engine::Button*> tabs[] = {{Tab::Message, messageBtn_.get()},
                                                  {Tab::Social, socialBtn_.get()},
                                                  {Tab::Achievement, achievementBtn_.get()}};
  for (const auto& [t, button] : tabs) {
    if (!button) continue;
    // The chosen tab is the dimmed one. It lies at 20, in front of the panel body at 10, and the
    // others at 1 behind it.
    setBright(*button, t != tab);
    button->setLocalZOrder(t == tab ? kTabFrontZ : kTabBehindZ);
  }
}

void SideDlg::selectTab(Tab tab) {
  // Done before the content is set, so that the tab isn't filled with the previous account's
  // lists.
  forgetIfAnotherAccount();
  setTabContent(tab);
  // sideDlgActive_ stays true until a slide out has finished, so addDlgNest runs once for each
  // processDlgOut even if a tap comes during the slide.
  if (!sideDlgActive_) {
    traceDialog("SideDlg");
    host_.addDlgNest();
    host_.addBlackMask(true);
    sideDlgActive_ = true;
    selected_ = tab;
    if (tab == Tab::Achievement) initAchievement();
    // Only the selected tab changes its look on the way in: the others keep theirs.
    engine::Button* button = tab == Tab::Message  ? messageBtn_.get()
                             : tab == Tab::Social ? socialBtn_.get()
                                                  : achievementBtn_.get();
    if (button) {
      setBright(*button, false);
      button->setLocalZOrder(kTabFrontZ);
    }
    setLocalZOrder(kOpenZ);
    slideIn();
    return;
  }
  // A tap on the tab already shown closes the panel.
  if (tab == selected_) {
    slideOut();
    return;
  }
  selected_ = tab;
  if (tab == Tab::Achievement) initAchievement();
  setTabLook(tab);
}

void SideDlg::hide() {
  if (!sideDlgActive_) return;
  // Tells slideOut that no tab button closed the panel; slideOut reads the flag once and clears
  // it.
  hidingByMask_ = true;
  slideOut();
}

void SideDlg::slideIn() {
  if (slide_) stopAction(slide_);
  // Makes the end callback of an earlier slideOut out of date, so it can't close a panel that is
  // opening again.
  ++slideGeneration_;
  // The panel moves left by its body's width: 600 wide, it stops 600 points left of the closed
  // position. Without a body it stays where it is.
  const float width = sideDlgPanel_ ? sideDlgPanel_->getContentSize().width : 0;
  slide_ = runAction(
      engine::MoveTo::create(kSlideSeconds, {sideDlgNodeOriginX_ - width, sideDlgNodeOriginY_}));
}

void SideDlg::slideOut() {
  if (slide_) stopAction(slide_);
  const int generation = ++slideGeneration_;
  // The tab whose own button closes the panel, or none for the mask.
  const Tab closingTab = selected_;
  const bool byTab = !hidingByMask_;
  hidingByMask_ = false;
  slide_ = runAction(engine::Sequence::create(
      engine::MoveTo::create(kSlideSeconds, {sideDlgNodeOriginX_, sideDlgNodeOriginY_}),
      engine::CallFunc::create(whileAlive([this, generation, closingTab, byTab] {
        // A newer slide has raised the number, so this end belongs to a movement that no longer
        // counts and must not report the dialog as closed.
        if (generation != slideGeneration_) return;
        slide_.reset();
        host_.processDlgOut();
        sideDlgActive_ = false;
        for (auto* button : {messageBtn_.get(), socialBtn_.get(), achievementBtn_.get()}) {
          if (button) setBright(*button, true);
        }
        setLocalZOrder(kClosedZ);
        // Closed through the mask, the tabs keep their drawing order; closed by its own button,
        // the tab goes back behind the panel body.
        if (!byTab) return;
        engine::Button* own = closingTab == Tab::Message  ? messageBtn_.get()
                              : closingTab == Tab::Social ? socialBtn_.get()
                                                          : achievementBtn_.get();
        if (own) own->setLocalZOrder(kTabBehindZ);
        if (closingTab == Tab::Message && achievementBtn_) {
          achievementBtn_->setLocalZOrder(kTabBehindZ);
        }
      }))));
}

// The same guard as whileAlive, for picture answers that carry a status and a texture.
SideDlgServices::PictureDone SideDlg::whileAliveTexture(SideDlgServices::PictureDone done) {
  std::weak_ptr<int> alive = alive_;
  return [alive, done = std::move(done)](int status, std::shared_ptr<engine::Texture> texture) {
    if (alive.lock()) done(status, std::move(texture));
  };
}

// Returns the number the bridge assigns to the callback, for passing to a host call. The answer
// may come late, so it is guarded in the same way.
int SideDlg::hostCallback(std::function<void(const std::string&)> answer) {
  std::weak_ptr<int> alive = alive_;
  return services_.bridge.makeCallback([alive, answer = std::move(answer)](const std::string& t) {
    if (alive.lock()) answer(t);
  });
}

// ---- Connect ----

void SideDlg::hideConnectGroup() {
  if (connectFacebook_) connectFacebook_->setVisible(false);
}

void SideDlg::connectFacebook() {
  if (!android()) return;
  if (!networkUp()) {
    host_.showInfoDlg(langText("NetworkNotConnected"));
    return;
  }
  FacebookHelperApi* facebook = services_.facebook ? services_.facebook() : nullptr;
  // Only a definite yes ends here; a missing helper or an unknown login state goes on to ask for a
  // login.
  if (facebook && facebook->isFacebookLoggedIn().value_or(false)) return;
  if (connectFacebook_) connectFacebook_->setVisible(false);
  host_.facebookLogin();
}
