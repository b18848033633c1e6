#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/runner/Script.h"

namespace engine {

// What a running script does to the game.
class ScriptSink {
 public:
  virtual ~ScriptSink() = default;
  virtual void touchDown(Vec2 designPoint) = 0;
  virtual void touchMove(Vec2 designPoint) = 0;
  virtual void touchUp(Vec2 designPoint) = 0;
  virtual void backKey() = 0;
  virtual void screenshot(const std::string& file) = 0;
  // Reports the shown nodes of the running scene named `pattern` ("Name", or "Name*" for
  // every name that starts with "Name").
  virtual void countNodes(const std::string& pattern) = 0;
  virtual void quit() = 0;
};

// Plays a parsed script frame by frame at a fixed frame rate. A tap is a touch down and,
// one frame later, a touch up; a drag is a touch down, one move a frame for its duration
// (at least one), the last at the end point, and a touch up there.
class ScriptPlayer final {
 public:
  ScriptPlayer(const std::vector<ScriptCommand>& commands, int framesPerSecond = 60);

  // Runs what is due in this frame; call once a frame before the frame's update.
  void runFrame(ScriptSink& sink);
  bool finished() const { return next_ >= steps_.size() && pause_ == 0; }
  // The script line that is running or runs next; 0 once the script is finished.
  int lineInProgress() const;

  static int framesFor(double seconds, int framesPerSecond);

 private:
  enum class Op { Pause, Down, Move, Up, Back, Screenshot, Nodes, Quit };
  struct Step {
    Op op;
    Vec2 point;
    int frames = 0;
    std::string file;  // screenshot: the file; nodes: the name prefix
    int line = 0;      // of the command the step belongs to
  };
  std::vector<Step> steps_;
  size_t next_ = 0;
  int pause_ = 0;
};

}  // namespace engine
