/*
 * Helpers shared by the screens: delayed calls, program exit, edge shifts for the no-border mode,
 * and sound sent to one installed output. With Config.SILENCE on or no output installed, a sound
 * call plays nothing, so callers need no test of their own.
 */
#include "Common/scenes/StageUtil.h"

#include <utility>

#include "Common/run/GameExit.h"
#include "Common/run/SceneGlobals.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "Lib/SoundOutput.h"
#include "engine/core/Node.h"
#include "engine/core/actions/CallFunc.h"
#include "engine/core/actions/DelayTime.h"
#include "engine/core/actions/Sequence.h"

namespace {

std::shared_ptr<SoundOutput>& soundOutput() {
  static std::shared_ptr<SoundOutput> output;
  return output;
}

}  // namespace

void setSoundOutput(std::shared_ptr<SoundOutput> output) {
  soundOutput() = std::move(output);
}

void PlayEffect(const std::string& file) {
  // Logged ahead of the silence test, so the log shows the effect even when nothing is heard.
  Log::d("Play Effect %s", file.c_str());
  if (Config.SILENCE) return;
  if (auto& out = soundOutput()) out->playEffect(file);
}

void PlayMusic(const std::string& file, bool loop) {
  if (Config.SILENCE) return;
  if (auto& out = soundOutput()) out->playMusic(file, loop);
}

void delayCall(float seconds, std::function<void()> func, engine::Node& node) {
  if (!func) return;
  node.runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                          engine::CallFunc::create(std::move(func))));
}

void gameExit() {
  endGame();
}

void AdjustNoBorderTopPosition(engine::Node& node) {
  // With an origin y of 50, a bar at 1200 moves to 1150. The shift is relative, so apply it once
  // per placement.
  node.setPositionY(node.getPositionY() - gVisibleOrigin.y);
}

void AdjustNoBorderBottomPosition(engine::Node& node) {
  node.setPositionY(node.getPositionY() + gVisibleOrigin.y);
}
