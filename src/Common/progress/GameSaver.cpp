/*
 * Turns a value into text, enciphers it, encodes it as Base64 and puts it in the key-value store;
 * a read takes the same steps backwards. The typed saves all end in save, while the typed reads
 * start from readText and differ in how they interpret the text. A failure at any step of a read
 * comes out as an empty optional, which leaves the fallback to the caller.
 */
#include "Common/progress/GameSaver.h"

#include <charconv>
#include <cmath>

#include "Common/progress/ProgressMirror.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Cipher.h"
#include "engine/storage/KeyValueStore.h"

// The store is held by reference and must outlive the saver; the key is the saver's own copy.
GameSaver::GameSaver(engine::KeyValueStore& store, std::string saveKey)
    : store_(store), saveKey_(std::move(saveKey)) {}

void GameSaver::save(const std::string& key, const SaveValue& value, SaveFlags flags) {
  const std::string text = value.text();
  // The mirror goes out before the local write, with the plain text.
  if (flags.upload && mirror_ != nullptr) {
    const std::string id = facebookId();
    // Without an id the upload is skipped, and the local write below still takes place.
    if (!id.empty()) mirror_->saveData(id, key, text);
  }
  // The cipher yields raw bytes, so they are encoded to be kept as plain text. Reads must undo the
  // two steps in the opposite order with the same key.
  store_.set(key, engine::base64::encode(engine::cipher::encrypt(text, saveKey_)));
  // A caller with many keys can pass noFlush for each of them and call flush once at the end.
  if (!flags.noFlush) flush();
}

void GameSaver::saveBool(const std::string& key, const SaveValue& value, SaveFlags flags) {
  save(key, value, flags);
}

void GameSaver::saveInt(const std::string& key, const SaveValue& value, SaveFlags flags) {
  save(key, value, flags);
}

void GameSaver::saveFloat(const std::string& key, const SaveValue& value, SaveFlags flags) {
  save(key, value, flags);
}

void GameSaver::saveString(const std::string& key, const SaveValue& value, SaveFlags flags) {
  save(key, value, flags);
}

std::optional<std::string> GameSaver::readText(const std::string& key) const {
  const std::string stored = store_.get(key);
  if (stored.empty()) return std::nullopt;
  auto bytes = engine::base64::decode(stored);
  if (!bytes) return std::nullopt;
  return engine::cipher::decrypt(*bytes, saveKey_);
}

std::optional<bool> GameSaver::readBool(const std::string& key) const {
  auto text = readText(key);
  if (!text) return std::nullopt;
  // The match is exact: "True" or "1" reads as absent, not as a value.
  if (*text == "true") return true;
  if (*text == "false") return false;
  return std::nullopt;
}

std::optional<double> GameSaver::readInt(const std::string& key) const {
  auto text = readText(key);
  if (!text) return std::nullopt;
  // Nothing is rounded: a stored "2.5" comes back as 2.5, and narrowing it to an int is the
  // caller's job.
  return parseSavedNumber(*text);
}

std::optional<double> GameSaver::readFloat(const std::string& key) const {
  return readInt(key);
}

std::optional<std::string> GameSaver::readString(const std::string& key) const {
  return readText(key);
}

bool GameSaver::isStored(const std::string& key) const {
  return !store_.get(key).empty();
}

void GameSaver::flush() {
  if (flushObserver_) flushObserver_(FlushStage::Starting);
  store_.flush();
  if (flushObserver_) flushObserver_(FlushStage::Done);
}

std::optional<double> parseSavedNumber(const std::string& text) {
  auto isBlank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  // from_chars accepts a leading minus but no plus, so the plus is stepped over by hand: "+12"
  // gives 12.
  if (begin < end && text[begin] == '+') {
    ++begin;
    // "+-1" and a lone "+" spell no number.
    if (begin == end || text[begin] == '-') return std::nullopt;
  }
  if (begin == end) return std::nullopt;
  double value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  // from_chars ignores the locale, so the decimal point is a dot on every phone; the general
  // format takes "1.5" and "2e3" but no hex.
  auto result = std::from_chars(first, last, value, std::chars_format::general);
  // The number must fill the whole trimmed text: "12abc" stops at the a and is refused, as is "1
  // 2". A value too large for a double, such as "1e999", fails through ec.
  if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
  // from_chars also reads "inf" and "nan", which are not decimal numbers.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}
