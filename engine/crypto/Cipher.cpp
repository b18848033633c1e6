/*
 * Seals text with libsodium's secretbox under a key hashed from the key text, and opens it again.
 * encrypt puts nonce, tag and enciphered text into one string; decrypt splits it at the same
 * offsets and returns the text only if the tag matches. Both derive the key anew on each call.
 */
#include "engine/crypto/Cipher.h"

#include <sodium.h>

#include <array>

#include "engine/crypto/Sodium.h"

namespace engine::cipher {

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the derived key when it goes out of scope.
struct DerivedKey {
  Key bytes{};
  explicit DerivedKey(const std::string& keyText) {
    // Hashes key text of any length down to exactly the key size. A change here makes bytes sealed
    // earlier impossible to open.
    crypto_generichash(bytes.data(), bytes.size(),
                       reinterpret_cast<const unsigned char*>(keyText.data()), keyText.size(),
                       nullptr, 0);
  }
  ~DerivedKey() { sodium_memzero(bytes.data(), bytes.size()); }
  DerivedKey(const DerivedKey&) = delete;
  DerivedKey& operator=(const DerivedKey&) = delete;
};

}  // namespace

std::string encrypt(const std::string& text, const std::string& keyText) {
  crypto::ensureSodium();
  DerivedKey key(keyText);
  // Five bytes of text give 24 + 16 + 5 = 45 bytes.
  std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(out.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(text.data()), text.size(), nonce,
                        key.bytes.data());
  return out;
}

std::optional<std::string> decrypt(const std::string& bytes, const std::string& keyText) {
  crypto::ensureSodium();
  constexpr size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  // Checked before the subtraction below, which would wrap around for shorter input. Exactly the
  // overhead is allowed and stands for an empty text.
  if (bytes.size() < kOverhead) return std::nullopt;
  DerivedKey key(keyText);
  const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* boxed = nonce + crypto_secretbox_NONCEBYTES;
  std::string text(bytes.size() - kOverhead, '\0');
  // The length passed counts the tag as well as the text, so only the nonce is taken off.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()), boxed,
                                 bytes.size() - crypto_secretbox_NONCEBYTES, nonce,
                                 key.bytes.data()) != 0) {
    return std::nullopt;
  }
  return text;
}

}  // namespace engine::cipher
