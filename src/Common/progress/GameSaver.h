#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Common/progress/SaveFlags.h"
#include "Common/progress/SaveValue.h"

namespace engine {
class KeyValueStore;
}

class ProgressMirror;

// The only road from the player's progress to permanent storage. Every value lives under
// its plain key as Base64(encrypt(text, save key)). No cache: every read goes to the store.
// An unreadable stored value (bad Base64, a failed decipher, a text of another type) reads
// as absent and is left as it is.
class GameSaver final {
 public:
  // `saveKey` is Config.TEA_KEY (from the settings); nothing else may supply it.
  GameSaver(engine::KeyValueStore& store, std::string saveKey);

  // The mirror target and the player's Facebook id (`FacebookID` of the player record;
  // empty = unknown). Either may be left unset: then no mirror is ever sent.
  void setMirror(ProgressMirror* mirror) { mirror_ = mirror; }
  void bindFacebookId(const std::string* id) { facebookId_ = id; }
  const std::string* boundFacebookId() const { return facebookId_; }
  ProgressMirror* mirror() const { return mirror_; }
  std::string facebookId() const { return facebookId_ ? *facebookId_ : std::string(); }

  // The four behave alike: each stores the text of whatever value it is given.
  void saveBool(const std::string& key, const SaveValue& value, SaveFlags flags = {});
  void saveInt(const std::string& key, const SaveValue& value, SaveFlags flags = {});
  void saveFloat(const std::string& key, const SaveValue& value, SaveFlags flags = {});
  void saveString(const std::string& key, const SaveValue& value, SaveFlags flags = {});
  void save(const std::string& key, const SaveValue& value, SaveFlags flags = {});

  // "true"/"false"; anything else is absent.
  std::optional<bool> readBool(const std::string& key) const;
  // Whatever decimal number the text spells (integral or not); "nil" and the like are absent.
  std::optional<double> readInt(const std::string& key) const;
  std::optional<double> readFloat(const std::string& key) const;
  // The text unchanged (a stored "nil" gives "nil").
  std::optional<std::string> readString(const std::string& key) const;

  // A non-empty text is stored under the key, readable or not.
  bool isStored(const std::string& key) const;

  void flush();

  // Told just before the store commits what is pending and just after: whatever a kill
  // between the two leaves, the save holds what it held before or everything written.
  enum class FlushStage { Starting, Done };
  void setFlushObserver(std::function<void(FlushStage)> observer) {
    flushObserver_ = std::move(observer);
  }

 private:
  std::optional<std::string> readText(const std::string& key) const;

  engine::KeyValueStore& store_;
  std::string saveKey_;
  ProgressMirror* mirror_ = nullptr;
  const std::string* facebookId_ = nullptr;
  std::function<void(FlushStage)> flushObserver_;
};

// The number a saved text spells: optional sign, fraction and exponent, blanks around it.
std::optional<double> parseSavedNumber(const std::string& text);
