// What the player sends through the simulated Facebook: invitations, requests for lives and
// unlock help, gifts and stories. Nothing reaches anyone; every send that goes out is
// written to the sends log and handed to the sent hook, where the friends' replies start.
#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "host/GameEntry.h"
#include "host/SimulatedFacebook.h"

namespace host {
namespace {

// "a,b", ",a,b" or "a": every id between commas, empty pieces dropped.
std::vector<std::string> splitIds(const std::string& ids) {
  // The loop ends because the last piece sets start to size + 1. For ",a,b" the comma at 0 gives
  // an empty piece, then "a" and "b" are kept. A trailing comma runs one more turn with start
  // equal to size and adds nothing, and an empty string gives an empty list.
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= ids.size()) {
    size_t comma = ids.find(',', start);
    if (comma == std::string::npos) comma = ids.size();
    if (comma > start) out.push_back(ids.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// Gives "id#name#picture" records with '$' between them and none at the ends, so two friends read
// "1#Ann#p1$2#Bob#p2". An empty list gives an empty text. The fields go in as they are, without
// escaping.
std::string joinRecords(const std::vector<SimulatedFacebook::Friend>& friends) {
  std::string text;
  for (const auto& f : friends) {
    if (!text.empty()) text += '$';
    text += f.id + '#' + f.name + '#' + f.picture;
  }
  return text;
}

// Whether a send with this answer went out to the friends (once, whatever its answer).
bool goesOut(SimulatedFacebook::Answer answer) {
  using A = SimulatedFacebook::Answer;
  // An answer not listed here, such as Error or Empty, leaves no record in the log and starts no
  // reply from the friends.
  return answer == A::Normal || answer == A::Late || answer == A::OutOfOrder ||
         answer == A::Malformed || answer == A::Twice;
}

}  // namespace

// Only the clock's address is kept, so the clock must outlive this object. Until it is set,
// records carry no time.
void SimulatedFacebook::recordSendsTo(std::string path, const engine::Clock& clock) {
  sendsLog_ = JsonLineFile(std::move(path));
  clock_ = &clock;
}

// The single place where a send takes effect, reached by sendOnce, sendLife and sendUnlock once
// goesOut agrees. Optional fields are left out of the record when empty, so a reader of the log
// must test for them.
void SimulatedFacebook::sent(const Sent& s) {
  nlohmann::json record = {{"kind", s.kind}, {"ids", s.ids}};
  if (clock_) record["time"] = clock_->epochSeconds();
  if (!s.objectId.empty()) record["objectId"] = s.objectId;
  if (!s.name.empty()) record["name"] = s.name;
  // Either text marks the send as a story, and then all four keys are written, even those that are
  // empty.
  if (!s.title.empty() || !s.description.empty()) {
    record["title"] = s.title;
    record["description"] = s.description;
    record["picture"] = s.picture;
    record["link"] = s.link;
  }
  sendsLog_.append(record);
  ENGINE_LOG_I("host: Facebook %s to %zu friend(s)", s.kind.c_str(), s.ids.size());
  // The hook runs last, so the send is already logged before any reply it starts.
  if (sentHook_) sentHook_(s);
}

// The path for sends that have no callback handle: the caller learns only whether the call failed.
// The Fail answer is tested first, so it fails the call even when logged out. Being logged out or
// naming no friend still counts as done, with nothing logged as sent.
HostAnswer SimulatedFacebook::sendOnce(Sent s) {
  const Answer answer = config_.answerFor(s.kind);
  if (answer == Answer::Fail) return HostAnswer::failed();
  if (!loggedIn_) {
    ENGINE_LOG_I("host: %s: not logged in to Facebook", s.kind.c_str());
    return HostAnswer::done();
  }
  // Stories are addressed to nobody, so their empty id list must not stop them at the check below.
  const bool isStory = s.kind == "beatShare" || s.kind == "passShare";
  if (!isStory && s.ids.empty()) {
    ENGINE_LOG_W("host: %s with no friend: nothing sent", s.kind.c_str());
    return HostAnswer::done();
  }
  if (goesOut(answer)) sent(s);
  return HostAnswer::done();
}

HostAnswer SimulatedFacebook::invitableFriends(int handle) {
  const std::string method = "getInvitableFriends";
  // Logged out, the configured answer is not consulted: the callback gets the Empty answer.
  if (!loggedIn_) return answerCallback(handle, Answer::Empty, {});
  return answerCallback(handle, config_.answerFor(method), joinRecords(config_.invitable));
}

HostAnswer SimulatedFacebook::inviteFriends(const std::string& ids) {
  // The braces fill Sent by position: kind, ids, objectId, name, title, description, picture,
  // link. A field added in the middle of Sent would shift the values in each of these calls.
  return sendOnce({"inviteFriends", splitIds(ids), {}, {}, {}, {}, {}, {}});
}

HostAnswer SimulatedFacebook::askForLife(const std::string& ids, const std::string& objectId) {
  return sendOnce({"askForLife", splitIds(ids), objectId, {}, {}, {}, {}, {}});
}

HostAnswer SimulatedFacebook::askForUnlock(const std::string& ids, const std::string& objectId) {
  return sendOnce({"askForUnlock", splitIds(ids), objectId, {}, {}, {}, {}, {}});
}

HostAnswer SimulatedFacebook::share(const std::string& kind, const std::string& title,
                                    const std::string& description, const std::string& picture,
                                    const std::string& link) {
  // The kind also picks the configured answer. With no ids here, a kind other than the two story
  // kinds sendOnce knows ends there as a send with no friend.
  return sendOnce({kind, {}, {}, {}, title, description, picture, link});
}

HostAnswer SimulatedFacebook::sendLife(const std::string& ids, const std::string& objectId,
                                       int handle) {
  // Unlike sendOnce, this reports through the handle, so logged out or without a friend the game
  // is told Error whatever the settings say. The send is recorded before the answer is given.
  Sent s{"sendLife", splitIds(ids), objectId, {}, {}, {}, {}, {}};
  const Answer answer = config_.answerFor(s.kind);
  if (!loggedIn_ || s.ids.empty()) {
    ENGINE_LOG_W("host: sendLife %s: nothing sent", loggedIn_ ? "with no friend" : "logged out");
    return answerCallback(handle, Answer::Error, {});
  }
  if (goesOut(answer)) sent(s);
  return answerCallback(handle, answer, "success");
}

HostAnswer SimulatedFacebook::sendUnlock(const std::string& id, const std::string& objectId,
                                         const std::string& name, int handle) {
  // The id is split like a list, so an empty one gives no friends and takes the Error path below.
  // The name goes in the fourth place of Sent and reaches the log.
  Sent s{"sendUnlock", splitIds(id), objectId, name, {}, {}, {}, {}};
  const Answer answer = config_.answerFor(s.kind);
  if (!loggedIn_ || s.ids.empty()) {
    ENGINE_LOG_W("host: sendUnlock %s: nothing sent", loggedIn_ ? "with no friend" : "logged out");
    return answerCallback(handle, Answer::Error, {});
  }
  if (goesOut(answer)) sent(s);
  return answerCallback(handle, answer, "success");
}

}  // namespace host
