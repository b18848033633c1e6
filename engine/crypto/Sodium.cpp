#include "engine/crypto/Sodium.h"

#include <sodium.h>

#include "engine/base/Log.h"

namespace engine::crypto {

bool ensureSodium() {
  // A function-local static is initialised exactly once, even with several threads.
  static const bool ready = [] {
    if (sodium_init() < 0) {
      ENGINE_LOG_E("crypto: libsodium could not start");
      return false;
    }
    return true;
  }();
  return ready;
}

}  // namespace engine::crypto
