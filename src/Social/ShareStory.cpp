/*
 * Builds the title, text and picture a share panel posts from a map of string parameters. Both
 * builders read through shareParam, so an absent parameter becomes an empty string and a story
 * always results. The level comes from the caller, except in a pass story, which prefers the one
 * on the friend's card.
 */
#include "Social/ShareStory.h"

namespace {

std::string beatText(const std::string& name, int level) {
  return "I beat " + name + "'s high score on level " + std::to_string(level) +
         " in Plinkora! Come claim the top spot for yourself!";
}

// The level number after "Level: " on the friend's card; `fallback` when the text has none.
std::string levelOnCard(const std::string& cardText, int fallback) {
  const std::string prefix = "Level: ";
  // rfind from position 0 matches only at the very start of the text. "Level: 12" gives "12",
  // while "Level: " alone or "12" gives the fallback. What follows the prefix is not checked to be
  // a number.
  if (cardText.rfind(prefix, 0) == 0 && cardText.size() > prefix.size()) {
    return cardText.substr(prefix.size());
  }
  return std::to_string(fallback);
}

}  // namespace

std::string shareParam(const ShareParams& params, const std::string& key) {
  auto it = params.find(key);
  return it == params.end() ? std::string() : it->second;
}

ShareStory levelUpStory(const ShareParams& params, int level) {
  const std::string name = shareParam(params, "friendName");
  const std::string picture = shareParam(params, "friendPicture");
  // Any other share type, an absent one included, takes the beat story below.
  if (shareParam(params, "shareType") == "LEVEL_PASS") {
    const std::string at = levelOnCard(shareParam(params, "friendLevelScore"), level);
    return {"passShare", name,
            "I surpassed " + name + " on level " + at +
                " in Plinkora! There's still time to catch me, come play!",
            picture};
  }
  return {"beatShare", name, beatText(name, level), picture};
}

ShareStory newRecordStory(const ShareParams& params, int level) {
  const std::string name = shareParam(params, "firstFriendName");
  return {"beatShare", name, beatText(name, level), shareParam(params, "firstFriendPicture")};
}
