#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Lang/Language.h"
#include "engine/base/Log.h"

namespace {

// Only the texts whose shape other code relies on; the rest of the table is the table itself.
TEST(LanguageTest, TextsWhoseShapeTheCodeReliesOn) {
  // The level number follows the hard title directly.
  EXPECT_EQ(gLanguage.at("HardLevel").back(), ' ');
  // The episode end shows two lines.
  EXPECT_NE(gLanguage.at("ContinueRescue").find('\n'), std::string::npos);
  // Request lines follow the friend's name directly, so they open with a blank.
  for (const char* key : {"AskYouForLife", "GiveYouLife", "NeedYouUnlock", "HelpYouUnlock"}) {
    EXPECT_EQ(gLanguage.at(key).front(), ' ') << key;
  }
}

TEST(LanguageTest, EveryKeyOfTheScreensHasAText) {
  const char* keys[] = {
      "Achievements",
      "AdNotReady",
      "AllLevelPassed",
      "AskForLives",
      "AskForLivesInfo",
      "AskForUnlock",
      "AskYouForLife",
      "CatName",
      "Days",
      "DragonName",
      "EnjoyNewGame",
      "EpisodeUnlockInfo",
      "FacebookDisconnected",
      "FacebookLogOut",
      "FacebookLoginCancelled",
      "FacebookLoginError",
      "FailTip1",
      "FailTip2",
      "FlashSale",
      "Free",
      "Friends",
      "Full",
      "GameMode1Tip",
      "GameMode2Tip",
      "GetEnoughHelp",
      "GiveYouLife",
      "HelpYouUnlock",
      "HighScore",
      "Hours",
      "ILoveIt",
      "LifeFull",
      "LifeFullComeLater",
      "MaybeLater",
      "Me",
      "Message",
      "Minutes",
      "NeedYouUnlock",
      "NetworkNotConnected",
      "NewSkill",
      "NewSkillUnlockInfo",
      "NoMessages",
      "NoRank",
      "Play",
      "PlayOn",
      "QuitGame",
      "RateInfo",
      "ReceiveDiamond",
      "SelectAll",
      "Spin",
      "SpinInfo",
      "Spinner",
      "UnlimiteTMRemain",
      "Unlock",
      "UnlockNow",
      "YouHave",
      "YouHaveUnlimitedLives",
  };
  for (const char* key : keys) {
    auto it = gLanguage.find(key);
    ASSERT_NE(it, gLanguage.end()) << key;
    EXPECT_FALSE(it->second.empty()) << key;
  }
}

TEST(LanguageTest, MissingKeyIsLoggedOnceAndShownAsItself) {
  std::vector<std::string> lines;
  engine::setLogSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(langText("NoSuchKeyAnywhere"), "NoSuchKeyAnywhere");
  EXPECT_EQ(langText("NoSuchKeyAnywhere"), "NoSuchKeyAnywhere");
  EXPECT_EQ(langText("Start"), "Start");
  engine::resetLogSink();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("NoSuchKeyAnywhere"), std::string::npos);
}

// Every key the game's code asks for by name exists, so no label shows a bare key.
TEST(LanguageTest, EveryKeyTheCodeUsesExists) {
  namespace fs = std::filesystem;
  const std::regex use(R"re((?:langText|gLanguage\.at|gLanguage\.find)\(\s*"([A-Za-z0-9_]+)")re");
  std::set<std::string> missing;
  int uses = 0;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(PLINKORA_SOURCE_DIR) / "src")) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), use), end; it != end; ++it) {
      ++uses;
      if (!gLanguage.count((*it)[1]))
        missing.insert((*it)[1].str() + " in " + entry.path().string());
    }
  }
  for (const auto& m : missing) ADD_FAILURE() << "no text for " << m;
  // A scan that matches nothing proves nothing: the pattern no longer fits the code.
  EXPECT_GT(uses, 0) << "no text-key use found under src/";
}

}  // namespace
