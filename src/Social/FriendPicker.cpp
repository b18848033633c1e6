/*
 * Runs the three friend dialogs from one shared layout. create() wires the buttons on a hidden
 * dialog; show() slides it in and then fills it, from the user's friends list or by asking the
 * host. The ticks live in selection_: taps change it there, and mirror() copies the result to the
 * boxes and the Send button. buildRows() makes one node per row in the same order, so a 1-based k
 * finds both the row and its node. Answers can come late, so their callbacks hold a weak pointer,
 * and picture answers also carry the rebuild count they were asked under.
 */
#include "Social/FriendPicker.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/run/SceneGlobals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "Social/FacebookSends.h"
#include "Social/FriendRecords.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kTicked = "checkbox_on.png";
constexpr const char* kUnticked = "checkbox_off.png";

// How the three pickers differ.
struct Traits {
  // Both the node's name and the name put in the log.
  const char* dialogName;
  const char* titleKey;
  bool soundOnRelease;  // a row tap clicks again on release
  bool cachePictures;   // pictures go through the texture cache under the friend's id
};

// The traits are function statics, so the returned reference stays valid. Invite leaves the switch
// and takes the final return, which also gives the function a result for a value outside the enum.
const Traits& traitsOf(FriendPicker::Kind kind) {
  static const Traits askForLife{"FBAskForLifeDialog", "AskForLives", false, true};
  static const Traits askForUnlock{"FBAskForUnlockDialog", "AskForUnlock", true, true};
  static const Traits invite{"FBInviteFriendsDialog", "InviteFriends", true, false};
  switch (kind) {
    case FriendPicker::Kind::AskForLife:
      return askForLife;
    case FriendPicker::Kind::AskForUnlock:
      return askForUnlock;
    case FriendPicker::Kind::Invite:
      break;
  }
  return invite;
}

// Draws the tick on a sprite or on a button, whichever the layout uses. A null box or another kind
// of node is left alone, because the casts then give null.
void setTick(engine::Node* box, bool ticked) {
  if (auto* sprite = dynamic_cast<engine::Sprite*>(box)) {
    sprite->setSpriteFrame(ticked ? kTicked : kUnticked);
  } else if (auto* button = dynamic_cast<engine::Button*>(box)) {
    button->loadTextures(ticked ? kTicked : kUnticked, "", "", true);
  }
}

// Null both when no node has the name and when the node found is not a T, so callers need one
// test.
template <class T>
std::shared_ptr<T> childAs(const std::shared_ptr<engine::Node>& root, const char* name) {
  return std::dynamic_pointer_cast<T>(UILoader::seekNodeByName(root, name));
}

}  // namespace

const char* FriendPicker::dialogName(Kind kind) {
  return traitsOf(kind).dialogName;
}

std::shared_ptr<FriendPicker> FriendPicker::create(Kind kind, DlgHost& host,
                                                   DialogServices services,
                                                   Services pickerServices) {
  auto picker = std::make_shared<FriendPicker>(kind, host, services, std::move(pickerServices));
  // Runs after make_shared, not in the constructor: there weak_from_this() would still be empty,
  // and the select-all callback's lock() would fail for good.
  picker->init();
  return picker;
}

FriendPicker::FriendPicker(Kind kind, DlgHost& host, DialogServices services,
                           Services pickerServices)
    : HostedDialog(host, services), kind_(kind), pickerServices_(std::move(pickerServices)) {}

void FriendPicker::init() {
  setName(dialogName(kind_));
  loadLayout(kLayout);
  setText("Title", langText(traitsOf(kind_).titleKey));
  setText("LabelSendAll", langText("SendAll"));
  setText("LabelSelectAll", langText("SelectAll"));
  view_ = findAs<engine::ScrollView>("FriendView");
  send_ = button("BtnInviteFriends");
  selectAll_ = button("CheckBoxSelectAll");
  // This action runs on the button itself, so the dialog's own stopAllActions() calls are not
  // aimed at it.
  if (send_) send_->runAction(Action::getButtonStandbyAction());
  onButton("BtnInviteFriends", [this] { send(); });
  onButton("BtnCloseInviteFriendDlg", [this] { close(); });
  if (selectAll_) {
    std::weak_ptr<engine::Node> weak = weak_from_this();
    Action::onClickStatic(*selectAll_, [weak, this] {
      if (weak.lock()) tapSelectAll();
    });
  }
  // The panel starts hidden for all kinds; show() brings it out for the unlock picker alone.
  setShown("Panel", false);
  setVisible(false);
  setPosition(gUpDlgPos);
}

void FriendPicker::show() {
  if (kind_ == Kind::AskForUnlock) setShown("Panel", true);
  open_ = true;
  host_.addDlgNest();
  host_.addBlackMask();
  setVisible(true);
  setPosition(gUpDlgPos);
  // Reopening during a slide-out must cancel it, or its callback would hide the dialog just shown
  // and hand control back to the host.
  stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  runAction(Action::getUpDlgInAction([weak, this] {
    if (!weak.lock()) return;
    if (kind_ == Kind::Invite) {
      askInvitableFriends();
    } else {
      fillGameFriends();
    }
  }));
}

void FriendPicker::fillGameFriends() {
  // Every opening starts again from the friends list of now, every friend ticked.
  selection_.clear();
  const User& user = services_.user;
  std::vector<PickerRow> rows;
  for (const auto& [id, info] : user.friendsList) rows.push_back({id, info.name, info.url, true});
  // Without a list (no friends answer yet) the picker opens empty and its boxes stay as
  // they were; with a list but nobody in it, the select-all box goes grey.
  if (!rows.empty() || user.numberOfFriends > 0) selection_.fill(std::move(rows));
  // Also run with no rows, so that the nodes of the previous opening are removed.
  buildRows();
}

// Asks the host just when there are no rows for the present account. Until an answer has filled
// them, each opening asks again, so two answers may be on their way at once and the first that
// yields rows is kept.
void FriendPicker::askInvitableFriends() {
  // A copy, not a reference: the answer compares it with whoever is logged in by then.
  const std::string account = services_.user.FacebookID;
  // Another account has logged in since the rows came: they are not its friends.
  if (!selection_.rows().empty() && rowsFor_ != account) {
    selection_.clear();
    buildRows();
  }
  // Once filled, the rows and the player's ticks stay for the screen's life.
  if (!selection_.rows().empty()) return;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  const bool asked = FacebookSends::getInvitableFriends(
      services_.host.bridge, [weak, this, account](const std::string& answer) {
        if (!weak.lock()) return;                // the picker's screen has gone
        if (!selection_.rows().empty()) return;  // an earlier opening's answer filled them
        if (services_.user.FacebookID != account) {
          Log::i("invite picker: invitable friends of an account that has gone, dropped");
          return;
        }
        // The answer may arrive after close(); the rows are then built while hidden and are ready
        // for the next opening.
        rowsFor_ = account;
        fillInvitableFriends(answer);
      });
  if (!asked) Log::w("****** FBInviteFriendsDialog: fails to get invitable friends ******");
}

// An answer without a usable record leaves the rows empty, so the next opening asks the host
// again.
void FriendPicker::fillInvitableFriends(const std::string& answer) {
  std::vector<PickerRow> rows;
  for (const auto& record : parseFriendRecordList(answer)) {
    rows.push_back({record.id, record.name, record.url, true});
  }
  selection_.fill(std::move(rows));
  buildRows();
}

// Replaces all row nodes with new ones made from selection_. Call it after each change of the row
// list; a change of ticks needs mirror() alone.
void FriendPicker::buildRows() {
  // Raised before anything is rebuilt, so that a picture asked for under the old rows cannot land
  // on a new row with the same number.
  ++rowsBuilt_;
  if (view_) view_->getInnerContainer()->removeAllChildren();
  rowNodes_.clear();
  const auto& rows = selection_.rows();
  const engine::Size viewSize = view_ ? view_->getContentSize() : engine::Size{};
  const float height = pickerContentHeight(static_cast<int>(rows.size()), viewSize.height);
  if (view_) {
    view_->setInnerContainerSize({viewSize.width, height});
    // Scrolls to the top. With a view 400 high and content of 480, y is -80, which brings the two
    // top edges together; content as high as the view gives 0.
    view_->setInnerContainerPosition({0, viewSize.height - height});
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    auto row = loadGameLayout(kRowLayout).root;
    // An empty node stands in for a row layout that did not load, keeping rowNodes_ in step with
    // the rows.
    if (!row) row = engine::Node::create();
    row->setPosition(pickerRowPlace(k, viewSize.width, height));
    if (auto name = childAs<engine::Label>(row, "Name")) name->setString(rows[i].name);
    if (auto tap = childAs<engine::Button>(row, "FriendBtn")) {
      tap->setSwallowTouches(false);
      std::weak_ptr<engine::Node> weak = weak_from_this();
      const bool again = traitsOf(kind_).soundOnRelease;
      // Capturing the number k is enough: the buttons are remade whenever the rows are.
      Action::onClickStatic(*tap, [weak, this, k, again] {
        if (!weak.lock()) return;
        if (again) PlayEffect(Res::CLICK_EFFECT);
        tapRow(k);
      });
    }
    if (view_) view_->getInnerContainer()->addChild(row);
    // Must come before showPicture(), which looks the node up as rowNodes_[k - 1].
    rowNodes_.push_back(row);
    showPicture(k, rows[i]);
  }
  // The new nodes still have the layout's look; this gives them the real ticks.
  mirror();
}

// Looks in the texture cache first for the kinds that use it, then downloads. A row without an
// address, or a run without a downloader, keeps what the layout shows.
void FriendPicker::showPicture(int k, const PickerRow& row) {
  const bool cache = traitsOf(kind_).cachePictures;
  if (cache) {
    if (auto picture = FriendPictures::cached(row.id)) {
      if (auto holder = UILoader::seekNodeByName(rowNodes_[k - 1], "ImageNode")) {
        FriendPictures::show(*holder, picture, kRowPictureScale);
      }
      return;
    }
  }
  if (!pickerServices_.pictures.download || row.url.empty()) return;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  const int built = rowsBuilt_;
  // Copied because `row` points into selection_, whose rows may have been replaced when the answer
  // comes.
  const std::string id = row.id;
  pickerServices_.pictures.download(
      row.url, k, [weak, this, built, id, cache](int status, int tag, const std::string& bytes) {
        if (status != 200) return;
        // Stored even when the row has gone: the next opening finds it in the cache.
        auto picture = cache ? FriendPictures::store(id, bytes) : nullptr;
        // The lock is tested first, since rowsBuilt_ belongs to a picker that may no longer exist.
        if (!weak.lock() || built != rowsBuilt_) return;
        if (tag < 1 || tag > static_cast<int>(rowNodes_.size())) return;
        // Uncached pictures are decoded this late so that no work is spent on a row that has gone.
        // Bytes that do not decode give null, and show() then empties the holder.
        if (!cache) picture = FriendPictures::decode(bytes);
        if (auto holder = UILoader::seekNodeByName(rowNodes_[tag - 1], "ImageNode")) {
          FriendPictures::show(*holder, picture, kRowPictureScale);
        }
      });
}

void FriendPicker::tapRow(int k) {
  selection_.tapRow(k);
  mirror();
}

// Toggles from the stored state of the box, not from the rows. With 5 friends ticked and one then
// unticked, the box is still ticked, so this tap unticks the other 4.
void FriendPicker::tapSelectAll() {
  selection_.setSelectAll(!selection_.selectAllTicked());
  mirror();
}

// Copies selection_ to the screen and changes nothing in it, so it can be repeated freely. The
// select-all box and Send may be missing from the layout.
void FriendPicker::mirror() {
  const auto& rows = selection_.rows();
  for (size_t i = 0; i < rows.size() && i < rowNodes_.size(); ++i) {
    setTick(UILoader::seekNodeByName(rowNodes_[i], "ProfileCheckBox").get(), rows[i].selected);
  }
  if (selectAll_) {
    setTick(selectAll_.get(), selection_.selectAllTicked());
    selectAll_->setEnabled(selection_.selectAllEnabled());
  }
  if (send_) send_->setEnabled(selection_.sendEnabled());
}

// Checks the lock before the ticks, then makes one host call for all ticked friends. The result of
// that call is not used, and the rows keep their ticks.
void FriendPicker::send() {
  const User& user = services_.user;
  if (kind_ == Kind::AskForUnlock && user.CurrentLock == -1) return;
  const std::vector<std::string> ids = selection_.tickedIds();
  std::string objectId;
  if (kind_ == Kind::AskForUnlock) {
    const auto& records = services_.config.UnlockOpenGraphObject;
    // Locks count from 1: lock 3 reads records[2]. The range is tested before indexing, so 0 or a
    // lock past the last record is logged and nothing is sent.
    const int lock = user.CurrentLock;
    if (lock < 1 || lock > static_cast<int>(records.size()) ||
        records[lock - 1].OBJECT_ID.empty()) {
      Log::w("unlock object id nil");
      return;
    }
    objectId = records[lock - 1].OBJECT_ID;
  }
  if (ids.empty()) {
    // Nothing ticked: the host has nobody to ask.
    Log::i("%s: no friend ticked, nothing sent", dialogName(kind_));
    return;
  }
  HostBridge& bridge = services_.host.bridge;
  switch (kind_) {
    case Kind::AskForLife:
      FacebookSends::askForLife(bridge, ids, services_.config.LifeGraphObjectID);
      break;
    case Kind::AskForUnlock:
      FacebookSends::askForUnlock(bridge, ids, objectId);
      break;
    case Kind::Invite:
      // Recorded before the host is asked, so it counts attempts, including those where the bridge
      // call fails.
      services_.host.analytics.recInvite();
      FacebookSends::inviteFriends(bridge, ids);
      break;
  }
}

// A second tap during the slide-out returns at once, because open_ is already false.
void FriendPicker::close() {
  if (!open_) return;
  // Leaving the level skips the slide-out and the host's restoring of dialogs.
  if (pickerServices_.leaveLevel) {
    open_ = false;
    pickerServices_.leaveLevel();
    return;
  }
  open_ = false;
  // Also cancels a slide-in still running, so its callback cannot fill a picker that is closing.
  stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  runAction(Action::getUpDlgOutAction([weak, this] {
    if (!weak.lock()) return;
    setVisible(false);
    // Exactly one of the two host calls is made, once the dialog is hidden.
    if (host_.restoreCount() > 0) {
      host_.restoreDlg();
    } else {
      host_.processDlgOut();
    }
  }));
}
