/*
 * Fills three rows with the player and up to two friends, without an animation. `show` stores the
 * parameters before it calls `fillRow`, which reads them from `params_`, as `story` does later.
 */
#include "Social/FBNewRecordShare.h"

#include "Lang/Language.h"

std::shared_ptr<FBNewRecordShare> FBNewRecordShare::create(Services services) {
  auto panel = std::make_shared<FBNewRecordShare>(std::move(services));
  panel->init();
  return panel;
}

void FBNewRecordShare::init() {
  setName("FBNewRecordShare");
  loadLayout(kLayout);
  // Blanks the texts of the layout, so a row without a friend shows none.
  for (const char* row : {"First", "Second", "Third"}) {
    setText(std::string(row) + "Name", "");
    setText(std::string(row) + "Score", "");
  }
}

void FBNewRecordShare::show(const ShareParams& params, int level) {
  if (running_) return;
  running_ = true;
  leaving_ = false;
  params_ = params;
  level_ = level;
  open("Music/new_record.mp3");
  showCachedPicture("FirstImageNode", shareParam(params, "myFacebookID"), 1.0f);
  setText("FirstName", langText("Me"));
  setText("FirstScore", shareParam(params, "myLevelScore"));
  fillRow("Second", "firstFriend");
  fillRow("Third", "secondFriend");
  // Everything is filled in within this call, so the panel is free for another `show` at once.
  running_ = false;
}

// `prefix` selects the parameters: "firstFriend" reads `firstFriendFacebookID`, `firstFriendName`
// and `firstFriendLevelScore` into the row.
void FBNewRecordShare::fillRow(const char* row, const std::string& prefix) {
  const std::string r = row;
  if (!params_.count(prefix + "FacebookID")) return;  // no friend: the row stays empty
  showCachedPicture(r + "ImageNode", shareParam(params_, prefix + "FacebookID"), 0.8f);
  setText(r + "Name", shareParam(params_, prefix + "Name"));
  setText(r + "Score", shareParam(params_, prefix + "LevelScore"));
}

ShareStory FBNewRecordShare::story() const {
  ShareParams shown = params_;
  // The story names the friend as the second row shows it.
  shown["firstFriendName"] = textOf("SecondName");
  return newRecordStory(shown, level_);
}
