#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"

namespace {

struct Vector {
  std::string bytes;
  std::string text;
};

TEST(Base64, MatchesTheStandardVectorsBothWays) {
  const Vector vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xfb\xff\xbf", 3), "+/+/"},  // the two last letters of the alphabet
      {std::string("\0\0", 2), "AAA="},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(engine::base64::encode(v.bytes), v.text);
    EXPECT_EQ(engine::base64::decode(v.text), v.bytes) << v.text;
  }
}

TEST(Base64, EveryByteValueRoundTripsWithoutLineBreaks) {
  std::string bytes;
  for (int round = 0; round < 4; ++round) {
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  }
  std::string text = engine::base64::encode(bytes);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
  EXPECT_EQ(engine::base64::decode(text), bytes);
}

TEST(Base64, RejectsAnythingButStrictStandardText) {
  const std::string bad[] = {
      "Zg",                     // padding missing
      "Zg=",                    // padding short
      "Zg===",                  // padding too long
      "Zh==",                   // unused bits set
      "Zm9=",                   // unused bits set, one pad
      "=Zg=",                   // padding first
      "Zg==Zg==",               // padding inside
      "Zm9v\n",                 // line break
      "Zm9v\r\nYmFy",           // line break inside
      "Zm 9v",                  // blank
      " Zm9v",                  // leading blank
      "Zm9v-_8=",               // URL-safe alphabet
      "Zm9v*A==",               // outside any alphabet
      std::string("Zm\0v", 4),  // zero byte
      "Zm9vé===",               // a letter outside ASCII
      "\xbc\x98\xbd\x98",       // bytes above 0x7F, which libsodium alone lets through
      "Zm9v\x80\x80\x80\x80",
      "Z",  // a lone character
  };
  for (const auto& text : bad) EXPECT_EQ(engine::base64::decode(text), std::nullopt) << text;
}

}  // namespace
