#pragma once

#include <map>
#include <string>

// The story a share panel posts: which host share, its title, description and picture.
struct ShareStory {
  std::string method;  // "beatShare" or "passShare"
  std::string title;
  std::string description;
  std::string picture;
};

using ShareParams = std::map<std::string, std::string>;

// The passed-a-friend panel's story: "LEVEL_UP" beats the friend's high score on `level`,
// "LEVEL_PASS" passes the friend on the map at the level the friend stands at.
ShareStory levelUpStory(const ShareParams& params, int level);
// The new-record panel's story, naming the friend of its second row.
ShareStory newRecordStory(const ShareParams& params, int level);

// A parameter, or "" when absent.
std::string shareParam(const ShareParams& params, const std::string& key);
