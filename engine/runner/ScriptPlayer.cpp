/*
 * Plays a parsed script frame by frame. The constructor flattens the commands into small steps,
 * with time expressed as pauses counted in frames, and runFrame sends the steps to the sink until
 * a pause or the end stops it. next_ and pause_ hold the position between calls, so runFrame must
 * be called once per frame for the timing to hold.
 */
#include "engine/runner/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rounds up, so any wait longer than the tiny margin lasts at least one frame: 0.01 s at 60 fps is
// 0.6 and becomes 1.
int ScriptPlayer::framesFor(double seconds, int framesPerSecond) {
  if (seconds <= 0) return 0;
  // A hair under so 0.5 s at 60 fps is 30 frames, not 31 from rounding noise.
  return static_cast<int>(std::ceil(seconds * framesPerSecond - 1e-6));
}

ScriptPlayer::ScriptPlayer(const std::vector<ScriptCommand>& commands, int framesPerSecond) {
  using Kind = ScriptCommand::Kind;
  for (const auto& c : commands) {
    switch (c.kind) {
      case Kind::Wait:
        steps_.push_back({Op::Pause, {}, framesFor(c.seconds, framesPerSecond), {}, c.line});
        break;
      case Kind::Tap:
        steps_.push_back({Op::Down, c.from, 0, {}, c.line});
        // Keeps the press and the release in different frames, so the game gets a frame with the
        // finger down.
        steps_.push_back({Op::Pause, {}, 1, {}, c.line});
        steps_.push_back({Op::Up, c.from, 0, {}, c.line});
        break;
      case Kind::Down:
        steps_.push_back({Op::Down, c.from, 0, {}, c.line});
        break;
      case Kind::Move:
        steps_.push_back({Op::Move, c.from, 0, {}, c.line});
        break;
      case Kind::Up:
        steps_.push_back({Op::Up, c.from, 0, {}, c.line});
        break;
      case Kind::Drag: {
        // At least one frame, which also keeps the division by n below valid for a drag of 0
        // seconds.
        int n = std::max(1, framesFor(c.seconds, framesPerSecond));
        steps_.push_back({Op::Down, c.from, 0, {}, c.line});
        for (int i = 1; i <= n; ++i) {
          float t = static_cast<float>(i) / static_cast<float>(n);
          steps_.push_back({Op::Pause, {}, 1, {}, c.line});
          // With n = 4, t runs 0.25, 0.5, 0.75, 1, so the last move reaches the end point before
          // the release.
          steps_.push_back({Op::Move, c.from + (c.to - c.from) * t, 0, {}, c.line});
        }
        steps_.push_back({Op::Up, c.to, 0, {}, c.line});
        break;
      }
      case Kind::Back:
        steps_.push_back({Op::Back, {}, 0, {}, c.line});
        break;
      case Kind::Screenshot:
        steps_.push_back({Op::Screenshot, {}, 0, c.file, c.line});
        break;
      case Kind::Nodes:
        steps_.push_back({Op::Nodes, {}, 0, c.name, c.line});
        break;
      case Kind::Quit:
        steps_.push_back({Op::Quit, {}, 0, {}, c.line});
        break;
    }
  }
}

int ScriptPlayer::lineInProgress() const {
  // next_ has already moved past the pause being waited out, so its line is one step back.
  if (pause_ > 0 && next_ > 0) return steps_[next_ - 1].line;
  return next_ < steps_.size() ? steps_[next_].line : 0;
}

void ScriptPlayer::runFrame(ScriptSink& sink) {
  // A pause of 1 resumes on the next call; a pause of 2 skips one call and resumes on the one
  // after.
  if (pause_ > 0 && --pause_ > 0) return;
  while (next_ < steps_.size()) {
    const Step& s = steps_[next_++];
    switch (s.op) {
      case Op::Pause:
        if (s.frames > 0) {
          pause_ = s.frames;
          return;
        }
        break;
      case Op::Down:
        sink.touchDown(s.point);
        break;
      case Op::Move:
        sink.touchMove(s.point);
        break;
      case Op::Up:
        sink.touchUp(s.point);
        break;
      case Op::Back:
        sink.backKey();
        break;
      case Op::Screenshot:
        sink.screenshot(s.file);
        break;
      case Op::Nodes:
        // For this step the file field carries the node name.
        sink.countNodes(s.file);
        break;
      case Op::Quit:
        sink.quit();
        // Skips whatever follows, so later calls do nothing.
        next_ = steps_.size();
        return;
    }
  }
}

}  // namespace engine
