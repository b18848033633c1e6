/*
 * Checks what GameSaver writes, sends and reads back, and when a write becomes durable. A value
 * becomes plain text, goes to the mirror if an id is known and upload is allowed, and is then
 * enciphered, put into Base64 and written to the store; a flush follows unless noFlush is set.
 * Reads undo those steps and give an empty optional when one of them fails. The fixture's store
 * keeps pending and committed values apart, which lets the tests see each stage.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Common/progress/SaveDigest.h"
#include "ProgressFixture.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Cipher.h"

namespace progress_test {
namespace {

using GameSaverTest = ProgressTest;

// asBool and asNumber are what the typed reads must give for the saved text, and an empty optional
// means that the read refuses it. "0" is a number but not false, and "true" is not a number.
struct RoundTrip {
  const char* name;
  SaveValue value;
  std::string text;  // the plain text the value is saved as
  std::optional<bool> asBool;
  std::optional<double> asNumber;
};

TEST_F(GameSaverTest, EveryKindOfValueComesBackByTheReadOfItsText) {
  const RoundTrip cases[] = {
      {"true", true, "true", true, std::nullopt},
      {"false", false, "false", false, std::nullopt},
      {"minus one", -1, "-1", std::nullopt, -1},
      {"zero", 0, "0", std::nullopt, 0},
      {"epoch seconds", int64_t{1'700'000'123}, "1700000123", std::nullopt, 1'700'000'123},
      {"whole double", 30.0, "30", std::nullopt, 30},
      {"fraction", 0.5, "0.5", std::nullopt, 0.5},
      {"negative fraction", -12.25, "-12.25", std::nullopt, -12.25},
      {"map offset", 123.456, "123.456", std::nullopt, 123.456},
      {"nothing", SaveValue(), "nil", std::nullopt, std::nullopt},
      {"text", "2024-5-17,3", "2024-5-17,3", std::nullopt, std::nullopt},
      {"empty text", "", "", std::nullopt, std::nullopt},
      {"text true", "true", "true", true, std::nullopt},
      {"number text", " 42 ", " 42 ", std::nullopt, 42},
      {"exponent", "1e3", "1e3", std::nullopt, 1000},
      {"plus sign", "+5", "+5", std::nullopt, 5},
      {"hex is no decimal", "0x10", "0x10", std::nullopt, std::nullopt},
      {"inf is no decimal", "inf", "inf", std::nullopt, std::nullopt},
      {"trailing junk", "12abc", "12abc", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mirror.calls.clear();
    // With an id set, the mirror receives the value, which shows its plain text before it is
    // enciphered.
    user->FacebookID = "42";
    // The operation's name converts nothing: all four store the value's own text.
    saver.saveInt("K", c.value);
    ASSERT_EQ(mirror.calls.size(), 1u);
    EXPECT_EQ(mirror.calls[0].val, c.text);
    EXPECT_EQ(saver.readString("K"), c.text);
    EXPECT_EQ(saver.readBool("K"), c.asBool);
    // readInt() does not cut off fractions: "-12.25" comes back as -12.25 from both number reads.
    EXPECT_EQ(saver.readInt("K"), c.asNumber);
    EXPECT_EQ(saver.readFloat("K"), c.asNumber);
  }
}

TEST_F(GameSaverTest, KeyIsPlainAndValueIsBase64OfTheCipherText) {
  saver.saveString("Gold", "30");
  const std::string stored = store.pending().at("Gold");
  EXPECT_NE(stored, "30");
  auto bytes = engine::base64::decode(stored);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(engine::cipher::decrypt(*bytes, config.TEA_KEY), "30");
}

TEST_F(GameSaverTest, UnreadableStoredTextsReadAsAbsentAndStayUntouched) {
  // Well-formed cipher text under a different key; it must be refused rather than returned as
  // garbage.
  const std::string otherKeyValue =
      engine::base64::encode(engine::cipher::encrypt("30", "another-key-1234"));
  const std::pair<const char*, std::string> damaged[] = {
      {"outside the alphabet", "AAAA!AAA"},
      {"bad padding", "QQ="},
      {"valid Base64 of no cipher text", engine::base64::encode("hello there, not enciphered")},
      {"enciphered with another key", otherKeyValue},
  };
  for (const auto& [name, raw] : damaged) {
    SCOPED_TRACE(name);
    // poke() bypasses the list of writes, so the count below would grow only if the saver itself
    // rewrote the damaged value.
    store.poke("Gold", raw);
    const size_t writes = store.writes.size();
    EXPECT_EQ(saver.readString("Gold"), std::nullopt);
    EXPECT_EQ(saver.readInt("Gold"), std::nullopt);
    EXPECT_EQ(saver.readBool("Gold"), std::nullopt);
    // isStored() asks only whether the key exists, which is how a damaged value differs from one
    // never saved.
    EXPECT_TRUE(saver.isStored("Gold"));
    EXPECT_EQ(store.pending().at("Gold"), raw);
    EXPECT_EQ(store.writes.size(), writes);
  }
  EXPECT_EQ(saver.readInt("NeverSet"), std::nullopt);
  EXPECT_FALSE(saver.isStored("NeverSet"));
}

TEST_F(GameSaverTest, NoFlushWritesWaitForTheNextFlushByAnyone) {
  saver.saveInt("A", 1, {.noFlush = true});
  saver.saveInt("B", 2, {.noFlush = true});
  EXPECT_TRUE(store.committed.empty());
  EXPECT_EQ(saver.readInt("A"), 1);  // pending writes already read back
  saver.saveInt("C", 3);
  // The save of C flushes the whole store, so A and B become durable with it in that one flush.
  EXPECT_EQ(store.committed.size(), 3u);
  EXPECT_EQ(store.flushes, 1);

  saver.saveInt("D", 4, {.upload = false, .noFlush = true});
  EXPECT_EQ(store.committed.count("D"), 0u);
  saver.flush();
  EXPECT_EQ(store.committed.count("D"), 1u);
}

// The kill soak relies on it: the observer hears of every commit, its own flush or a
// save's, just before it (nothing of the pending writes committed yet) and just after.
TEST_F(GameSaverTest, TheFlushObserverBracketsEveryCommit) {
  std::vector<std::string> heard;
  saver.setFlushObserver([&](GameSaver::FlushStage stage) {
    const bool starting = stage == GameSaver::FlushStage::Starting;
    // Each note holds the number of committed keys at that moment. Saving A makes none; B's flush
    // goes from 0 to 2; the explicit flush finds nothing new and is still reported, with 2 before
    // and after.
    heard.push_back(std::string(starting ? "starting " : "done ") +
                    std::to_string(store.committed.size()));
  });
  saver.saveInt("A", 1, {.noFlush = true});
  saver.saveInt("B", 2);
  saver.flush();
  EXPECT_EQ(heard, (std::vector<std::string>{"starting 0", "done 2", "starting 2", "done 2"}));
  EXPECT_EQ(saveDigest(saver, 2).rfind("SAVE_DATA_EXIST=- Level=-", 0), 0u);
  saver.saveInt("Level", 3);
  saver.saveInt("L1Star", 2);
  const std::string digest = saveDigest(saver, 2);
  EXPECT_NE(digest.find(" Level=3 "), std::string::npos) << digest;
  // The list shows 2 for level 1 and a dash for level 2, which has no star saved.
  EXPECT_NE(digest.find(" stars=2,-"), std::string::npos) << digest;
}

TEST_F(GameSaverTest, MirrorGoesOutOnlyWithAnIdAndUploadAllowedBeforeTheLocalWrite) {
  saver.saveInt("Gold", 10);
  EXPECT_TRUE(mirror.calls.empty()) << "no id known: nothing is sent";

  user->FacebookID = "1000123";
  saver.saveInt("Gold", 11, {.upload = false});
  EXPECT_TRUE(mirror.calls.empty()) << "upload false: local only";

  saver.saveInt("Gold", 12);
  saver.saveBool("Music", false, {.upload = true, .noFlush = true});
  ASSERT_EQ(mirror.calls.size(), 2u);
  EXPECT_EQ(mirror.calls[0].id, "1000123");
  EXPECT_EQ(mirror.calls[0].key, "Gold");
  EXPECT_EQ(mirror.calls[0].val, "12");
  EXPECT_EQ(mirror.calls[1].val, "false");
  // Only a key's first save can show this order: Gold was stored by the earlier saves, while Music
  // was not.
  EXPECT_FALSE(mirror.calls[1].keyWasStored) << "the mirror precedes the local write";

  saver.setMirror(nullptr);
  saver.saveInt("Gold", 13);
  EXPECT_EQ(mirror.calls.size(), 2u);
  EXPECT_EQ(saver.readInt("Gold"), 13);
}

// The whole text must be one finite decimal number, with white space allowed around it. A lone
// sign, two signs or anything left over gives nothing, and so does "1e999", which is too large for
// a double.
TEST(SavedNumberTest, ParsesDecimalNumbersOnly) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"7", 7},
      {"-7", -7},
      {" \t3.5\n", 3.5},
      {".5", 0.5},
      {"5.", 5},
      {"-1.5e2", -150},
      {"+0", 0},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"nil", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(parseSavedNumber(text), expected) << "\"" << text << "\"";
  }
}

}  // namespace
}  // namespace progress_test
