/*
 * Sends invitations, requests and gifts to Facebook friends through the Android host. Each send
 * passes a check of the platform and the ids, then makes one bridge call whose signature must
 * match its arguments; calls that expect an answer also register a one-shot callback. The
 * functions keep no state between calls, and their result says whether the host was asked, not
 * what became of the request.
 */
#include "Social/FacebookSends.h"

#include <nlohmann/json.hpp>

#include "Common/services/HostBridge.h"
#include "Lib/Log.h"

namespace {

const std::string kText = "Ljava/lang/String;";

// The signature is a JNI one, so its parameters must agree with `args` in number, order and type.
bool call(HostBridge& bridge, const char* method, nlohmann::json args,
          const std::string& signature) {
  if (!bridge.callStaticMethod(method, std::move(args), signature).ok) {
    Log::w("callback %s error", method);
    return false;
  }
  return true;
}

// A one-shot callback for `answer`, released again when the call fails.
bool callWithAnswer(HostBridge& bridge, const char* method, nlohmann::json args,
                    const std::string& signature, FacebookSends::Answer answer) {
  const int handle = bridge.makeCallback(std::move(answer));
  // The handle goes in as the last argument, which is why the signatures passed here end their
  // parameters with `I`. For sendLife the array becomes id text, object id, handle.
  args.push_back(handle);
  if (call(bridge, method, std::move(args), signature)) return true;
  bridge.releaseCallback(handle);
  return false;
}

// Runs before a callback is made, so a refused send has nothing to release and its answer is not
// called.
bool sendable(HostBridge& bridge, const char* method, const std::string& idText) {
  if (!bridge.isAndroid()) return false;
  if (!FacebookSends::namesAnyone(idText)) {
    Log::i("%s: no friend chosen, nothing asked", method);
    return false;
  }
  return true;
}

}  // namespace

// The ids "12" and "34" give "12,34", and an empty list gives an empty text. The comma depends on
// the text so far, so empty ids at the front leave no comma behind.
std::string FacebookSends::joinIds(const std::vector<std::string>& ids) {
  std::string text;
  for (const auto& id : ids) {
    if (!text.empty()) text += ',';
    text += id;
  }
  return text;
}

// Here the first id gets a comma too: "12" and "34" give ",12,34". An empty list still gives an
// empty text.
std::string FacebookSends::joinIdsEachPrefixed(const std::vector<std::string>& ids) {
  std::string text;
  for (const auto& id : ids) text += ',' + id;
  return text;
}

// Looks for one character that is neither a comma nor a space, so ", ," names no one while ",12"
// does. Texts from both joins can be tested this way.
bool FacebookSends::namesAnyone(const std::string& idText) {
  return idText.find_first_not_of(", ") != std::string::npos;
}

bool FacebookSends::inviteFriends(HostBridge& bridge, const std::vector<std::string>& ids) {
  const std::string text = joinIds(ids);
  if (!sendable(bridge, "inviteFriends", text)) return false;
  return call(bridge, "inviteFriends", {text}, "(" + kText + ")V");
}

bool FacebookSends::askForLife(HostBridge& bridge, const std::vector<std::string>& ids,
                               const std::string& objectId) {
  const std::string text = joinIds(ids);
  if (!sendable(bridge, "askForLife", text)) return false;
  return call(bridge, "askForLife", {text, objectId}, "(" + kText + kText + ")V");
}

bool FacebookSends::askForUnlock(HostBridge& bridge, const std::vector<std::string>& ids,
                                 const std::string& objectId) {
  const std::string text = joinIds(ids);
  if (!sendable(bridge, "askForUnlock", text)) return false;
  return call(bridge, "askForUnlock", {text, objectId}, "(" + kText + kText + ")V");
}

// There are no ids to check here, so the platform test stands alone and the handle is the sole
// argument.
bool FacebookSends::getInvitableFriends(HostBridge& bridge, Answer answer) {
  if (!bridge.isAndroid()) return false;
  return callWithAnswer(bridge, "getInvitableFriends", nlohmann::json::array(), "(I)V",
                        std::move(answer));
}

bool FacebookSends::sendLife(HostBridge& bridge, const std::string& idText,
                             const std::string& objectId, Answer answer) {
  if (!sendable(bridge, "sendLife", idText)) return false;
  return callWithAnswer(bridge, "sendLife", {idText, objectId}, "(" + kText + kText + "I)V",
                        std::move(answer));
}

// Takes a single `id` where sendLife takes a joined text, and adds the name as a third string
// before the handle.
bool FacebookSends::sendUnlock(HostBridge& bridge, const std::string& id,
                               const std::string& objectId, const std::string& name,
                               Answer answer) {
  if (!sendable(bridge, "sendUnlock", id)) return false;
  return callWithAnswer(bridge, "sendUnlock", {id, objectId, name},
                        "(" + kText + kText + kText + "I)V", std::move(answer));
}
