#pragma once

#include <string>

// The score server's copy of the player's progress, as the save store and the player
// record feed it. The score-server client implements it; requests are fired and forgotten.
class ProgressMirror {
 public:
  virtual ~ProgressMirror() = default;
  // One saved key with the plain text of its value.
  virtual void saveData(const std::string& id, const std::string& key, const std::string& val) = 0;
  // The whole record: a JSON object whose values are all texts.
  virtual void saveAllData(const std::string& id, const std::string& data) = 0;
};
