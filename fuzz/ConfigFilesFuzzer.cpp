// The run's configuration texts as a broken download or a hand edit might leave them (the
// first byte picks which): the remote configuration, read and saved into a player record;
// the desktop host's simulated Facebook account file; and a runner script. None may fault,
// and a remote configuration saved once must read back the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/RunRecord.h"
#include "Common/progress/User.h"
#include "Common/services/RemoteConfigData.h"
#include "Conf/Config.h"
#include "engine/base/Clock.h"
#include "engine/runner/Script.h"
#include "fuzz/FuzzInput.h"
#include "host/SimulatedFacebook.h"

namespace {

void remoteConfig(const std::string& text) {
  auto remote = RemoteConfigData::parse(text);
  if (!remote) return;
  (void)remote->logLines();
  static const ConfigTable config = makeDefaultConfig();
  const engine::Clock clock = engine::Clock::makeVirtual(1'700'000'000);
  RunRecord record(clock, {}, config);
  GameSaver& saver = *record.saver;
  User& user = *record.user;
  int currentLevel = 0;
  user.createNewSave(currentLevel);
  remote->applyTo(user);
  saver.flush();
  // The same configuration again changes nothing.
  auto saved = [&] {
    std::string all;
    for (const char* key : {"AdStartLevel", "EnterGamePromotionProbability", "DisableGame"}) {
      all += saver.readString(key).value_or("-") + "|";
    }
    return all;
  };
  const std::string before = saved();
  remote->applyTo(user);
  if (saved() != before) fuzz::fail();
}

void facebookAccount(const std::string& text) {
  const auto base = host::SimulatedFacebook::Config::defaults();
  const auto parsed = host::SimulatedFacebook::Config::parse(text, base);
  for (const auto& f : parsed.friends) (void)f.id.size();
}

void script(const std::string& text) {
  std::vector<engine::ScriptCommand> commands;
  std::string error;
  if (!engine::parseScript(text, "fuzz.txt", commands, error)) {
    if (error.rfind("script fuzz.txt:", 0) != 0) fuzz::fail();  // a refusal says where
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  if (size == 0) return 0;
  const std::string text = fuzz::text(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      remoteConfig(text);
      break;
    case 1:
      facebookAccount(text);
      break;
    default:
      script(text);
      break;
  }
  return 0;
}
