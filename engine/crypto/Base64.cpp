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
  // libsodium is strict in this mode: no ignored characters, padding required, the unused
  // bits of the last group must be zero and the whole text must be consumed.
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
