#pragma once

#include <optional>
#include <string>

namespace engine::cipher {

// Authenticated encryption of saved values. The key is derived from the save-key text
// (16 characters in the game) by a generic hash; a fresh random nonce leads the bytes. The
// nonce comes from the system's secure random source, not engine::Random: it is no game
// chance, and a seeded one would repeat nonces under one key. Every text works, the empty
// one included. Bytes: nonce (24), tag (16), then the enciphered text.
std::string encrypt(const std::string& text, const std::string& keyText);
// nullopt for damaged or short bytes and for another key; never throws.
std::optional<std::string> decrypt(const std::string& bytes, const std::string& keyText);

}  // namespace engine::cipher
