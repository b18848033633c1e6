// Feeds arbitrary bytes to the save store's decoding path: Base64 text that a player may
// have edited, then the decipher. Also checks the properties the save store relies on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Cipher.h"

namespace {
const std::string kKey = "fuzzing-save-key";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  const std::string input(reinterpret_cast<const char*>(data), size);

  // Strict decoding accepts only the one canonical text of some bytes.
  if (auto bytes = engine::base64::decode(input)) {
    if (engine::base64::encode(*bytes) != input) __builtin_trap();
    (void)engine::cipher::decrypt(*bytes, kKey);
  }
  (void)engine::cipher::decrypt(input, kKey);

  if (engine::base64::decode(engine::base64::encode(input)) != input) __builtin_trap();
  auto back = engine::cipher::decrypt(engine::cipher::encrypt(input, kKey), kKey);
  if (!back || *back != input) __builtin_trap();
  return 0;
}
