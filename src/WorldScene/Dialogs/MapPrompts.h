#pragma once

#include <memory>

#include "WorldScene/Dialogs/MapDialogNode.h"

// The map's three small prompts, each made once per map visit by the host (at z DLG_Z).

// The rating prompt: asked after the first pass of a rating level, with the engine paused
// (the host paused it); every way out resumes the engine first.
class RateDlg final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/RateDlg";
  static std::shared_ptr<RateDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  // Shown at once, without motion (the engine is paused).
  void show();
  void hide();
  bool isOpen() const { return open_; }

 private:
  void init();
  void close();
  void rate();

  bool open_ = false;
};

// The quit prompt of the back key and the settings' Quit.
class QuitGameDlg final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/QuitGameDlg";
  static std::shared_ptr<QuitGameDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  void show();
  void hide();
  bool isOpen() const { return open_; }

 private:
  void init();
  void quit();

  bool open_ = false;
};

// After the first pass of the last level.
class NoMoreLevelDlg final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/NoMoreLevelDlg";
  static std::shared_ptr<NoMoreLevelDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  void show();
  void hide();
  bool isOpen() const { return open_; }

 private:
  void init();

  bool open_ = false;
};
