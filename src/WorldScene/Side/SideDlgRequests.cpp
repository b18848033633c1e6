// The messages tab: the inbox of the friends' game requests and their answers.
#include <algorithm>

#include "Common/progress/GameSaver.h"
#include "Common/progress/User.h"
#include "Common/services/HostBridge.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "Social/HelpSlots.h"
#include "WorldScene/Dialogs/MapDialogHost.h"
#include "WorldScene/Side/SideDlg.h"
#include "engine/core/Director.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

// Shows the friends' requests as inbox rows and carries out the player's answer to each. A refresh
// empties the inbox, asks the host, sorts the reply into rows and requests to delete, and then
// fills in the pictures. Giving a life or help goes through the host, and the row leaves only when
// that succeeds; accepting either changes the player's own progress directly. All answers end in
// the same row removal, which closes the gap, deletes the request at the host and lowers the
// badge. Late replies are dropped by a generation number, late pictures and answers by looking the
// row up in the list again.
constexpr const char* kString = "Ljava/lang/String;";

// What differs between the kinds of row: the layout file, the name of the button node inside it,
// and the language keys for the message and the button's caption.
struct RowLook {
  const char* layout;
  const char* button;
  const char* textKey;
  const char* buttonKey;
};

RowLook lookOf(RequestKind kind) {
  switch (kind) {
    case RequestKind::AskForLife:
      return {"WorldScene/MessageProfileSend", "sendBtn", "AskYouForLife", "Send"};
    case RequestKind::GiveLife:
      return {"WorldScene/MessageProfileReceive", "receiveBtn", "GiveYouLife", "Accept"};
    case RequestKind::AskForHelp:
      return {"WorldScene/MessageProfileLock", "unlockBtn", "NeedYouUnlock", "Help"};
    case RequestKind::GiveHelp:
      return {"WorldScene/MessageProfileUnlock", "receiveBtn", "HelpYouUnlock", "Accept"};
  }
  // Reached only by a value outside the enum; it then looks like a request for a life.
  return {"WorldScene/MessageProfileSend", "sendBtn", "AskYouForLife", "Send"};
}

}  // namespace

// Moving the generation on is what cuts off inbox answers still awaited: their number no longer
// matches when they arrive.
void SideDlg::clearMessages() {
  ++requestsGeneration_;
  if (messageView_) messageView_->getInnerContainer()->removeAllChildren();
  requestList_.clear();
  messageNum_ = 0;
  setBadge(messageBtn_, 0);
}

// The inbox is emptied before the checks, so off Android or without friends it ends up empty with
// a badge of 0 rather than showing old rows.
void SideDlg::getAllRequests() {
  forgetIfAnotherAccount();
  clearMessages();
  if (!android() || services_.user.friendsList.empty()) return;
  // Only read here, because clearMessages has just advanced it for this refresh.
  const int generation = requestsGeneration_;
  const int handle = hostCallback([this, generation](const std::string& text) {
    // A newer refresh has emptied the inbox since: this answer belongs to no rows.
    if (generation == requestsGeneration_) onRequests(text);
  });
  if (!services_.bridge.callStaticMethod("getAllRequests", nlohmann::json::array({handle}), "(I)V")
           .ok) {
    // The host will not answer a call that failed, so the callback is released by hand.
    services_.bridge.releaseCallback(handle);
    Log::w("failed to call getAllRequests");
  }
}

// Tells whether the object belongs to a lock the player has already opened. Locks are numbered
// from 1 and the config list from 0, so entry 2 is matched against lock 3. A lock missing from the
// player's map counts as closed.
bool SideDlg::aboutOpenLock(const std::string& objectId) const {
  const auto& locks = services_.config.UnlockOpenGraphObject;
  for (size_t i = 0; i < locks.size(); ++i) {
    const int lock = static_cast<int>(i) + 1;
    auto open = services_.user.MapLockUnlocked.find(lock);
    if (open != services_.user.MapLockUnlocked.end() && open->second &&
        locks[i].OBJECT_ID == objectId) {
      return true;
    }
  }
  return false;
}

// The order matters: the height comes before the rows that are placed from it, and the pictures
// come last because they are fetched for the rows in the list.
void SideDlg::onRequests(const std::string& text) {
  const int64_t now = services_.user.clock().epochSeconds();
  const SortedRequests sorted =
      sortRequests(text, now, [this](const std::string& id) { return aboutOpenLock(id); });
  if (messageView_) {
    // Sized by the sort's record count, not by the number of rows: 6 records give 828, unless the
    // view itself is higher.
    const float height = std::max(messageView_->getContentSize().height,
                                  kRowPitch * static_cast<float>(sorted.recordCount));
    messageContentHeight_ = height;
    messageView_->setInnerContainerSize({messageView_->getContentSize().width, height});
    messageView_->scrollToTop(0);
  }
  // Rebuilt from this answer alone. A key is sender, action and object joined, so two requests
  // alike in all three leave one entry.
  services_.user.RequestIdOidSet.clear();
  for (const RequestRecord& record : sorted.rows) {
    services_.user.RequestIdOidSet.insert(record.from_id + record.action_type + record.object_id);
    addMessageRow(record);
  }
  // The sort only names these requests; they are deleted at the host here, without touching the
  // rows or the badge.
  for (const std::string& id : sorted.toDelete) deleteFacebookRequest(id);
  messageNum_ = static_cast<int>(requestList_.size());
  setBadge(messageBtn_, messageNum_);
  if (selected_ == Tab::Message) setNotice(messageNum_ == 0, "NoMessages");
  getRequestImage();
}

void SideDlg::addMessageRow(const RequestRecord& record) {
  auto row = std::make_shared<MessageRow>();
  row->record = record;
  row->kind = requestKind(record, services_.config.LifeGraphObjectID);
  const RowLook look = lookOf(row->kind);
  row->node = loadGameLayout(look.layout).root;
  // Without its layout the row is an empty node: it still takes a place and counts in the badge.
  if (!row->node) row->node = engine::Node::create();
  row->imageNode = UILoader::seekNodeByName(row->node, "ImageNode");
  row->btn =
      std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(row->node, look.button));
  if (auto label = std::dynamic_pointer_cast<engine::Label>(
          UILoader::seekNodeByName(row->node, "MessageLabel"))) {
    label->setString(record.from_name + langText(look.textKey));
  }
  if (auto caption = std::dynamic_pointer_cast<engine::Label>(
          UILoader::seekNodeByName(row->node, "BtnLabel"))) {
    caption->setString(langText(look.buttonKey));
  }
  // Taken before the row joins the list, so the first row gets 1. With a content height of 828 it
  // sits at 695 and the second at 557.
  const int position = static_cast<int>(requestList_.size()) + 1;
  if (row->btn) {
    row->btn->setTag(position);
    // The row owns the button, so the button's handler keeps only a weak pointer to avoid a cycle.
    std::weak_ptr<MessageRow> weak = row;
    Action::onClick(*row->btn, whileAlive([this, weak] {
      if (auto r = weak.lock()) answerRequest(r);
    }));
  }
  row->node->setPosition(0, messageContentHeight_ - kRowPitch * static_cast<float>(position) + 5);
  if (messageView_) messageView_->getInnerContainer()->addChild(row->node);
  requestList_.push_back(row);
}

// Handles the count, the badge and the notice only; the row itself is taken out by removeRow. The
// count stops at 0.
void SideDlg::removeMessage() {
  messageNum_ = std::max(0, messageNum_ - 1);
  setBadge(messageBtn_, messageNum_);
  if (messageNum_ == 0 && selected_ == Tab::Message) setNotice(true, "NoMessages");
}

void SideDlg::deleteFacebookRequest(const std::string& requestId) {
  // No callback is passed, so nothing is learnt of the outcome. A call that fails is only logged,
  // and the row being removed still goes.
  if (!services_.bridge
           .callStaticMethod("deleteRequest", nlohmann::json::array({requestId}),
                             std::string("(") + kString + ")V")
           .ok) {
    Log::w("failed to call deleteRequest");
  }
}

// ---- Answers ----

void SideDlg::answerRequest(const std::shared_ptr<MessageRow>& row) {
  if (!android()) return;
  // Checked for accepting as well as for sending, since accepting also ends with deleting the
  // request at the host.
  if (!networkUp()) {
    host_.showInfoDlg(langText("NetworkNotConnected"));
    return;
  }
  switch (row->kind) {
    case RequestKind::AskForLife:
      return sendLifeBack(row);
    case RequestKind::GiveLife:
      return acceptLife(row);
    case RequestKind::AskForHelp:
      return sendHelp(row);
    case RequestKind::GiveHelp:
      return acceptHelp(row);
  }
}

void SideDlg::sendLifeBack(const std::shared_ptr<MessageRow>& row) {
  const RequestRecord& rec = row->record;
  // The signature names one int more than the arguments listed here: sendAnswer appends the
  // callback handle. The same holds for sendHelp.
  sendAnswer(row, "sendLife",
             nlohmann::json::array({rec.from_id, services_.config.LifeGraphObjectID}),
             std::string("(") + kString + kString + "I)V");
}

void SideDlg::sendHelp(const std::shared_ptr<MessageRow>& row) {
  const RequestRecord& rec = row->record;
  sendAnswer(row, "sendUnlock", nlohmann::json::array({rec.from_id, rec.object_id, rec.from_name}),
             std::string("(") + kString + kString + kString + "I)V");
}

// The row stays in place, button included, until the answer arrives; any answer but "success"
// leaves it there for another try.
void SideDlg::sendAnswer(const std::shared_ptr<MessageRow>& row, const char* method,
                         nlohmann::json arguments, const std::string& signature) {
  std::weak_ptr<MessageRow> weak = row;
  // The method name is captured as a bare pointer and read when the answer comes, so callers must
  // pass text that lives on, as the string literals here do.
  const int handle = hostCallback([this, weak, method](const std::string& answer) {
    auto r = weak.lock();
    if (!r || answer != "success") return;
    // Sent twice before the first answer came: the row has gone already.
    if (std::find(requestList_.begin(), requestList_.end(), r) == requestList_.end()) {
      Log::i("inbox: %s answered for a row that has gone", method);
      return;
    }
    removeRow(r, kMessageSlide);
  });
  // The handle goes in last, which is why the callers' signatures end their parameters with I.
  arguments.push_back(handle);
  if (!services_.bridge.callStaticMethod(method, std::move(arguments), signature).ok) {
    services_.bridge.releaseCallback(handle);
    Log::w("failed to call %s", method);
  }
}

void SideDlg::acceptLife(const std::shared_ptr<MessageRow>& row) {
  User& user = services_.user;
  // With full lives the row and its request are kept, so the gift can be accepted later.
  if (user.Life >= user.LifeTotal) {
    host_.showInfoDlg(langText("LifeFullComeLater"));
    return;
  }
  // The host adds the life first, because the next two lines save and show user.Life as it stands
  // afterwards.
  host_.addUserLife(1);
  user.saveInt("Life", user.Life);
  host_.setLife(user.Life);
  removeRow(row, kMessageSlide);
}

// Unlike a life, help is used up whatever comes of it: the row leaves and the request is deleted
// even when there was enough help already or no lock was waiting.
void SideDlg::acceptHelp(const std::shared_ptr<MessageRow>& row) {
  User& user = services_.user;
  Helper sender{row->record.from_id, row->record.from_name, ""};
  // A known friend is saved as the friends list knows them; anyone else by the request's
  // own name and without a picture.
  if (auto it = user.friendsList.find(sender.id); it != user.friendsList.end()) {
    sender.name = it->second.name;
    sender.url = it->second.url;
  }
  // A CurrentLock of -1 stands for no lock waiting, so the second argument is false in that case.
  switch (acceptUnlockHelp(user.saver(), user.CurrentLock != -1, sender)) {
    case HelpAccepted::Enough:
      host_.showInfoDlg(langText("GetEnoughHelp"));
      break;
    case HelpAccepted::NoLockWaiting:
      Log::i("inbox: help from %s came with no lock waiting", sender.id.c_str());
      break;
    case HelpAccepted::Stored:
    case HelpAccepted::AlreadyHelped:
      break;
  }
  removeRow(row, kHelpSlide);
}

// Safe to call again for a row that has left: it is no longer found, so the request is not deleted
// twice and the badge does not drop twice.
void SideDlg::removeRow(const std::shared_ptr<MessageRow>& row, float slide) {
  auto at = std::find(requestList_.begin(), requestList_.end(), row);
  if (at == requestList_.end()) return;
  // The node holds the action that runs this callback, so a strong pointer here would make the
  // node keep itself alive.
  std::weak_ptr<engine::Node> node = row->node;
  row->node->runAction(engine::Sequence::create(engine::MoveBy::create(kRowOutSeconds, {slide, 0}),
                                                engine::CallFunc::create([node] {
                                                  if (auto n = node.lock())
                                                    n->removeFromParent();  // delSelf
                                                })));
  // When row 2 of 4 leaves, rows 3 and 4 wait for its slide, move up by one pitch and take tags 2
  // and 3.
  for (auto below = at + 1; below != requestList_.end(); ++below) {
    (*below)->node->runAction(
        engine::Sequence::create(engine::DelayTime::create(kRowOutSeconds),
                                 engine::MoveBy::create(kRowOutSeconds, {0, kRowPitch})));
    if ((*below)->btn) (*below)->btn->setTag((*below)->btn->getTag() - 1);
  }
  deleteFacebookRequest(row->record.request_id);
  // The loop changed the rows but not the list, so the iterator still holds. The node stays on
  // screen until its slide ends, as the container still has it.
  requestList_.erase(at);
  removeMessage();
}

// ---- Pictures ----

void SideDlg::getRequestImage() {
  const User& user = services_.user;
  // Without any friends even cached pictures are not shown.
  if (user.friendsList.empty()) return;
  for (const auto& row : requestList_) {
    const std::string id = row->record.from_id;
    // A cached picture is shown whether or not the sender is a known friend; only fetching needs
    // the friends list, for the address.
    if (auto cached = services_.cachedPicture ? services_.cachedPicture(id) : nullptr) {
      showPicture(row->imageNode, cached);
      continue;
    }
    auto known = user.friendsList.find(id);
    // A sender who is not in the list has no address to fetch from, so the row keeps the look of
    // its layout.
    if (known == user.friendsList.end() || !services_.fetchPicture) continue;
    std::weak_ptr<MessageRow> weak = row;
    services_.fetchPicture(
        known->second.url, id,
        whileAliveTexture([this, weak](int status, std::shared_ptr<engine::Texture> texture) {
          // The row may have been answered or the inbox refreshed during the fetch. A leaving row
          // can still be alive for a moment, hence the second check against the list.
          auto r = weak.lock();
          if (!r || status != 200 || !texture) return;
          if (std::find(requestList_.begin(), requestList_.end(), r) == requestList_.end()) return;
          showPicture(r->imageNode, texture);
        }));
  }
}
