// Score server answers as a broken or hostile server might send them. The first byte
// picks the answer: a friends' ranking (parsed, ranked against a small friends list) or a
// progress record (parsed and restored into a player record, which a second start must
// then load unchanged).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/RunRecord.h"
#include "Common/progress/User.h"
#include "Common/services/MyServer.h"
#include "Conf/Config.h"
#include "Social/FriendRanking.h"
#include "engine/base/Clock.h"
#include "fuzz/FuzzInput.h"

namespace {

void ranking(const std::string& body) {
  static const std::map<std::string, User::FriendInfo> friends = {
      {"200", {"Ann", "a.png"}}, {"201", {"Bo", "b.png"}}, {"202", {"Cy", ""}}};
  FriendRanking answer;
  for (const RankRecord& r : parseRankAnswer(answerText(body))) {
    if (r.id.empty()) fuzz::fail();
    answer.emplace_back(r.id, r.score);
  }
  const FriendRanking ranked = rankFriends(answer, friends, "100", 500);
  for (size_t i = 0; i < ranked.size(); ++i) {
    const auto& [id, score] = ranked[i];
    if (id != "100" && !friends.count(id)) fuzz::fail();  // only friends and the player
    if (i > 0 && ranked[i - 1].second < score) fuzz::fail();
  }
  if (auto place = placeOf(ranked, "100")) {
    if (*place < 1 || *place > static_cast<int>(ranked.size())) fuzz::fail();
    (void)entryBehind(ranked, *place, 1);
    (void)entryBehind(ranked, *place, 2);
  }
}

std::string snapshot(const User& user, const std::map<std::string, std::string>& record) {
  std::string all;
  for (const auto& entry : record) all += entry.first + "=" + user.fieldText(entry.first) + "\n";
  return all;
}

void progress(const std::string& body) {
  auto record = parseProgressRecord(body);
  if (!record) return;
  static const ConfigTable config = [] {
    ConfigTable c = makeDefaultConfig();
    c.RESTORE_DATA = true;
    return c;
  }();
  const engine::Clock clock = engine::Clock::makeVirtual(1'700'000'000);
  RunRecord run(clock, {}, config);
  int currentLevel = 0;
  run.user->createNewSave(currentLevel);
  run.saver->flush();
  run.user->restoreData(*record);
  run.saver->flush();
  const std::string restored = snapshot(*run.user, *record);

  User& next = run.reopenUser();
  next.loadSave(currentLevel);
  if (snapshot(next, *record) != restored) fuzz::fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  if (size == 0) return 0;
  const std::string body = fuzz::text(data + 1, size - 1);
  if (data[0] & 1) {
    ranking(body);
  } else {
    progress(body);
  }
  return 0;
}
