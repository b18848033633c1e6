/*
 * Checks that encrypted text comes back unchanged with the right key and that decrypt() returns
 * nullopt for altered, cut or extended bytes and for a wrong key. The tests build on the size of
 * the output, which is the text plus a fixed overhead.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include "engine/crypto/Cipher.h"

namespace {

const std::string kKey = "0123456789abcdef";
// 24 bytes of nonce plus 16 of authentication tag, so even an empty text gives 40 bytes.
constexpr size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;

TEST(Cipher, RoundTripsEveryKindOfText) {
  const std::string texts[] = {
      "",
      "nil",
      "1700000000",
      "Grüße, 小猫 🐱",
      std::string("zero\0inside", 11),
      std::string(100000, 'L'),
  };
  for (const auto& text : texts) {
    std::string bytes = engine::cipher::encrypt(text, kKey);
    EXPECT_EQ(bytes.size(), text.size() + kOverhead);
    EXPECT_EQ(engine::cipher::decrypt(bytes, kKey), text);
  }
}

TEST(Cipher, TheSameTextEnciphersDifferentlyEachTime) {
  // Equal input must not give equal output: a nonce used twice under one key would reveal how two
  // texts relate.
  EXPECT_NE(engine::cipher::encrypt("true", kKey), engine::cipher::encrypt("true", kKey));
}

TEST(Cipher, AnyFlippedByteIsRefused) {
  const std::string bytes = engine::cipher::encrypt("Gold=30", kKey);
  // The 7 characters give 47 bytes, and flipping one bit in each in turn covers nonce, tag and
  // text wherever they lie.
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
    EXPECT_EQ(engine::cipher::decrypt(damaged, kKey), std::nullopt) << "byte " << i;
  }
}

TEST(Cipher, AnotherKeyIsRefused) {
  const std::string bytes = engine::cipher::encrypt("Gold=30", kKey);
  EXPECT_EQ(engine::cipher::decrypt(bytes, "0123456789abcdeF"), std::nullopt);
  EXPECT_EQ(engine::cipher::decrypt(bytes, ""), std::nullopt);
  // The empty key is a key like any other.
  EXPECT_EQ(engine::cipher::decrypt(engine::cipher::encrypt("x", ""), ""), "x");
}

TEST(Cipher, ShortOrTruncatedBytesAreRefused) {
  const std::string bytes = engine::cipher::encrypt("", kKey);
  ASSERT_EQ(bytes.size(), kOverhead);
  for (size_t n = 0; n < kOverhead; ++n) {
    EXPECT_EQ(engine::cipher::decrypt(bytes.substr(0, n), kKey), std::nullopt) << n;
  }
  const std::string longer = engine::cipher::encrypt("some text", kKey);
  // 48 of 49 bytes remain, more than the minimum, so a length check alone would not catch this.
  EXPECT_EQ(engine::cipher::decrypt(longer.substr(0, longer.size() - 1), kKey), std::nullopt);
  EXPECT_EQ(engine::cipher::decrypt(longer + "x", kKey), std::nullopt);
}

}  // namespace
