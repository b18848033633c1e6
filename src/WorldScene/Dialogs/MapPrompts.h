#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WorldScene/Dialogs/MapDialogNode.h"

// The map's three small prompts, each made once per map visit by the host (at z DLG_Z).
// They are one piece: a layout with its texts over the dim mask, counted as an open
// dialog. A drop-in prompt falls from above the screen and rises back out, and its host
// closes the chain; the rating prompt shows at once, because the engine is paused under it.
class MapPrompt : public MapDialogNode {
 public:
  using MapDialogNode::MapDialogNode;

  void show();
  // A drop-in prompt rises out and its host closes the chain; the at-once prompt is only
  // hidden (its own buttons close it).
  void hide();
  bool isOpen() const { return open_; }

 protected:
  struct Look {
    const char* name;
    const char* layout;
    std::vector<std::pair<const char*, const char*>> texts;  // label node, text key
    bool dropsIn = true;                                     // false: shown at once, without motion
    const char* standbyButton = nullptr;  // a button that breathes while the prompt is up
  };
  void build(const Look& look);
  // The at-once prompt's way out: the count and the mask taken back, the engine resumed.
  void closeAndResume();

 private:
  bool open_ = false;
  bool dropsIn_ = true;
  std::string standbyButton_;
};

// The rating prompt: asked after the first pass of a rating level, with the engine paused
// (the host paused it); every way out resumes the engine first.
class RateDlg final : public MapPrompt {
 public:
  static constexpr const char* kLayout = "WorldScene/RateDlg";
  static std::shared_ptr<RateDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapPrompt::MapPrompt;

 private:
  void rate();
};

// The quit prompt of the back key and the settings' Quit.
class QuitGameDlg final : public MapPrompt {
 public:
  static constexpr const char* kLayout = "WorldScene/QuitGameDlg";
  static std::shared_ptr<QuitGameDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapPrompt::MapPrompt;

 private:
  void quit();
};

// After the first pass of the last level.
class NoMoreLevelDlg final : public MapPrompt {
 public:
  static constexpr const char* kLayout = "WorldScene/NoMoreLevelDlg";
  static std::shared_ptr<NoMoreLevelDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapPrompt::MapPrompt;
};
