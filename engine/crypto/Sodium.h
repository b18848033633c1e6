#pragma once

namespace engine::crypto {

// Starts libsodium once for the whole process; safe to call from anywhere, any number of
// times. False only when the library could not start (logged once).
bool ensureSodium();

}  // namespace engine::crypto
