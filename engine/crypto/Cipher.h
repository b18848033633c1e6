#pragma once

#include <optional>
#include <string>

namespace engine::cipher {

// Authenticated encryption of saved values. The key is derived from the save-key text
// (16 characters in the game) by a generic hash; a fresh random nonce leads the bytes.
std::string encrypt(const std::string& text, const std::string& keyText);
// nullopt for damaged bytes or another key.
std::optional<std::string> decrypt(const std::string& bytes, const std::string& keyText);

}  // namespace engine::cipher
