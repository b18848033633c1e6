#pragma once

#include <functional>
#include <string>
#include <vector>

class HostBridge;

// The player's invitations, requests and gifts, sent through the Android host (a plain table
// of functions). No call is made off Android, nor with an id list that names no friend: the
// host's dialogs have nothing to show for one. Each returns whether the host was asked; a
// failed bridge call is logged ("callback <method> error") and asks nothing.
class FacebookSends final {
 public:
  using Answer = std::function<void(const std::string& text)>;

  FacebookSends() = delete;

  // "a,b,c": the ids with one comma between each two.
  static std::string joinIds(const std::vector<std::string>& ids);
  // ",a,b,c": each id preceded by a comma (the gift of a life to several friends).
  static std::string joinIdsEachPrefixed(const std::vector<std::string>& ids);

  static bool inviteFriends(HostBridge& bridge, const std::vector<std::string>& ids);
  static bool askForLife(HostBridge& bridge, const std::vector<std::string>& ids,
                         const std::string& objectId);
  static bool askForUnlock(HostBridge& bridge, const std::vector<std::string>& ids,
                           const std::string& objectId);
  // The friends who can be invited, as friend records; `answer` runs once with the text.
  static bool getInvitableFriends(HostBridge& bridge, Answer answer);
  // `idText` as the caller joins it (one id, or ids each preceded by a comma); `answer` gets
  // "success" once the lives went out.
  static bool sendLife(HostBridge& bridge, const std::string& idText, const std::string& objectId,
                       Answer answer);
  static bool sendUnlock(HostBridge& bridge, const std::string& id, const std::string& objectId,
                         const std::string& name, Answer answer);

  // Whether a joined id text names at least one friend.
  static bool namesAnyone(const std::string& idText);
};
