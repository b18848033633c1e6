#include "engine/crypto/Base64.h"

#include <sodium.h>

#include <vector>

#include "engine/crypto/Sodium.h"

namespace engine::base64 {

namespace {
constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
}

std::string encode(const std::string& bytes) {
  crypto::ensureSodium();
  // The encoded length counts the terminating zero that libsodium writes.
  std::vector<char> out(sodium_base64_ENCODED_LEN(bytes.size(), kVariant));
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), kVariant);
  return std::string(out.data());
}

std::optional<std::string> decode(const std::string& text) {
  crypto::ensureSodium();
  // libsodium 1.0.18 reads bytes of 0x80 and above as letters of the alphabet, so the
  // alphabet is checked here first.
  for (unsigned char c : text) {
    bool inAlphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '+' || c == '/' || c == '=';
    if (!inAlphabet) return std::nullopt;
  }
  // The rest libsodium checks strictly in this mode: padding required, the unused bits of
  // the last group zero, nothing ignored and the whole text consumed.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t written = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), nullptr, &written, nullptr, kVariant) != 0) {
    return std::nullopt;
  }
  out.resize(written);
  return out;
}

}  // namespace engine::base64
