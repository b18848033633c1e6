/*
 * Gives User methods that hold no data: saves and reads do nothing, and queries answer with empty
 * values. Only the constructor stores anything.
 */
#include "Common/User.h"

#include "Common/GameSaver.h"
#include "Conf/Config.h"

User::User(GameSaver& saver, LevelList& levels, const engine::Clock& clock,
           const ConfigTable& config, std::vector<int> achievementLevels)
    : saver_(saver),
      levels_(levels),
      clock_(clock),
      config_(config),
      achievementLevels_(std::move(achievementLevels)) {}

// The value is dropped, so a later fieldText or hasField for the same name does not show it.
void User::saveBool(const std::string&, bool, SaveFlags) {}
void User::saveInt(const std::string&, int64_t, SaveFlags) {}
void User::saveFloat(const std::string&, double, SaveFlags) {}
void User::saveString(const std::string&, const std::string&, SaveFlags) {}
void User::readBool(const std::string&, bool) {}
void User::readInt(const std::string&, int64_t) {}
void User::readFloat(const std::string&, double) {}
void User::readString(const std::string&, const std::string&) {}
std::string User::fieldText(const std::string&) const {
  return {};
}
bool User::hasField(const std::string&) const {
  return false;
}
bool User::saveDataExists() {
  return false;
}
// The list is empty and the int argument is left as the caller set it; loadSteps does the same.
std::vector<std::function<void()>> User::firstRunSteps(int&) {
  return {};
}
std::vector<std::function<void()>> User::loadSteps(int&) {
  return {};
}
void User::createNewSave(int&) {}
void User::loadSave(int&) {}
// The function passed in is not called.
void User::restoreData(const std::map<std::string, std::string>&, const std::function<void()>&) {}
// An empty JSON object rather than an empty string, so the result still parses as JSON.
std::string User::uploadRecord() const {
  return "{}";
}
void User::uploadData() {}
int boosterInitNum(const ConfigTable&, const std::string&) {
  return 0;
}
